/*
 * Clears the mouse flag on the object itself and, when a runtime cast shows it to be a container,
 * on its children too.
 */
#include "scenes/MainGame/Field/TapSwitch.h"

#include "platform/display/DisplayObjectContainer.h"

namespace tovinka::scenes::MainGame::Field {

void TapSwitch::off(platform::DisplayObject* object) {
    if (!object) return;
    object->setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(object)) container->setMouseChildren(false);
}

}  // namespace tovinka::scenes::MainGame::Field
