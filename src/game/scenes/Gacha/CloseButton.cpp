#include "scenes/Gacha/CloseButton.h"

#include "Main.h"
#include "lib/PopUp/BasePopUp.h"
#include "scenes/Common/RewardRoad.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Gacha {

void CloseButton::attach(lib::PopUp::BasePopUp& pop, const std::shared_ptr<platform::MovieClip>& button) {
    pop.registerButtons({button});
    Main* root = Main::getInstance();
    if (!root || !root->myClickManager) return;
    root->myClickManager->addEventListener(button, [&pop](platform::MouseEvent&) {
        if (pop.shouldClose()) return;
        Common::RewardRoad::playSE("BUTTON");
        pop.close();
    });
}

}  // namespace tovinka::scenes::Gacha
