/*
 * Ties a button to its popup, so that a tap plays the sound and then closes it.
 */
#include "scenes/Gacha/CloseButton.h"

#include "common/Services.h"
#include "lib/PopUp/BasePopUp.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Gacha {

void CloseButton::attach(const common::Services& services, lib::PopUp::BasePopUp& pop,
                         const std::shared_ptr<platform::MovieClip>& button) {
    pop.registerButtons({button});
    // The handler keeps references, so the popup and the sound must outlive it.
    services.clickManager.addEventListener(button, [&pop, &sound = services.sound](platform::MouseEvent&) {
        if (pop.shouldClose()) return;
        sound.playSE("BUTTON");
        pop.close();
    });
}

}  // namespace tovinka::scenes::Gacha
