#include "scenes/Common/SharePop.h"

#include "Main.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "system/MyClickManager.h"
#include "system/SysUtil.h"

namespace tovinka::scenes::Common {

SharePop::SharePop() {
    platform::ArtLibrary::instance().buildInto(*this, "SharePop");
    setX(320);
    setY(560);
    shareButton = getChildAs<platform::MovieClip>("shareButton");
    instagramButton = getChildAs<platform::MovieClip>("instagramButton");
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    registerButtons({shareButton, instagramButton, closeButton});
    if (!main || !main->myClickManager) return;
    auto& taps = *main->myClickManager;
    auto sound = [this] {
        if (main && main->soundMaster) main->soundMaster->playSE("BUTTON");
    };
    taps.addEventListener(shareButton, [this, sound](platform::MouseEvent&) {
        sound();
        system::SysUtil::openShare(shareMessage, shareImage, system::SysUtil::storeRedirectUrl());
    });
    taps.addEventListener(instagramButton, [sound](platform::MouseEvent&) {
        sound();
        system::SysUtil::openInstagramFriend();
    });
    taps.addEventListener(closeButton, [this, sound](platform::MouseEvent&) {
        sound();
        close();
    });
}

void SharePop::initializeForApp() {
    shareImage = platform::ArtLibrary::instance().getBitmapData("MC_SHARE_TITLE");
    shareMessage = "Raise sheep, shear wool and build your wool empire in " + (main ? main->appName : "") +
                   "! " + system::SysUtil::storeRedirectUrl();
}

void SharePop::initializeForED1() {
    initializeForEnding("MC_SHARE_ED1", " \u2605I've rounded up 100 kinds of sheep!\u2605");
}

void SharePop::initializeForED2() {
    initializeForEnding("MC_SHARE_ED2", " \u2605I've rounded up every single kind of sheep!\u2605");
}

void SharePop::initializeForEnding(const std::string& symbol, const std::string& line) {
    shareImage = platform::ArtLibrary::instance().getBitmapData(symbol);
    shareMessage = "Baarloo\n" + line + "\n #Baarloo";
}

void SharePop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
