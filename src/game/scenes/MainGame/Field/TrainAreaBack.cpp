/*
 * Looks up the tractor field among the built children once and steps it from playLoop. If the
 * child is absent or of another type, the pointer stays null and playLoop does nothing.
 */
#include "scenes/MainGame/Field/TrainAreaBack.h"

#include "scenes/MainGame/Field/TractorAndField.h"
#include "scenes/MainGame/Field/WoolFactoryBack.h"

namespace tovinka::scenes::MainGame::Field {

TrainAreaBack::TrainAreaBack(const Pro* pro) : AreaBack("TrainAreaBack", pro) {
    tractorAndField = std::dynamic_pointer_cast<TractorAndField>(getChildByName("tractorAndField"));
    addToDisposeBag({woolFactory});
}

void TrainAreaBack::playLoop() {
    if (tractorAndField && tractorAndField->visible()) tractorAndField->playLoop();
}

}  // namespace tovinka::scenes::MainGame::Field
