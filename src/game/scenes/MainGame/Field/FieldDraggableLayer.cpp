/*
 * Builds the clip's children from the art library and takes the placed child `field` by name and
 * type; a missing or differently typed child leaves it null, with a log line.
 */
#include "scenes/MainGame/Field/FieldDraggableLayer.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/MainGame/Field/Field.h"

namespace tovinka::scenes::MainGame::Field {

FieldDraggableLayer::FieldDraggableLayer() {
    setName("fieldDraggableLayer");
    platform::ArtLibrary::instance().buildInto(*this, "FieldDraggableLayer");
    field = std::dynamic_pointer_cast<Field>(getChildByName("field"));
    if (!field) platform::Log::write("FieldDraggableLayer @ field がありません。");
    addToDisposeBag({field});
}

}  // namespace tovinka::scenes::MainGame::Field
