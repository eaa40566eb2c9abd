#include "scenes/Common/ReviewPop.h"

#include "Main.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "system/MyClickManager.h"
#include "system/SysUtil.h"

namespace tovinka::scenes::Common {

ReviewPop::ReviewPop() {
    platform::ArtLibrary::instance().buildInto(*this, "ReviewPop");
    setX(320);
    setY(560);
    yesButton = getChildAs<platform::MovieClip>("yesButton");
    noButton = getChildAs<platform::MovieClip>("noButton");
    takeBackgrounds();
    registerButtons({yesButton, noButton});
    if (!main || !main->myClickManager) return;
    auto sound = [this] {
        if (main && main->soundMaster) main->soundMaster->playSE("BUTTON");
    };
    main->myClickManager->addEventListener(yesButton, [this, sound](platform::MouseEvent&) {
        sound();
        system::SysUtil::openReview();
        close();
    });
    main->myClickManager->addEventListener(noButton, [this, sound](platform::MouseEvent&) {
        sound();
        close();
    });
}

void ReviewPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
