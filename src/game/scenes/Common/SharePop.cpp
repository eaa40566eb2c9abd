#include "scenes/Common/SharePop.h"

#include "Main.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "platform/time/LocalDate.h"
#include "scenes/MixRoom/SheepBall.h"
#include "system/MyClickManager.h"
#include "system/SysUtil.h"
#include "utilities/MyUtil.h"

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
    // The picture is the ending's clip with the day written on it.
    auto picture = platform::ArtLibrary::instance().createClip(symbol);
    if (auto date = picture->getChildAs<platform::TextField>("dateText")) {
        date->setText(platform::LocalDate::formatPattern(platform::LocalDate::nowMs(), "yyyy/MM/dd"));
    }
    shareImage = utilities::MyUtil::clipToBitmapData(picture.get(), -ENDING_PICTURE_SIZE / 2, -ENDING_PICTURE_SIZE / 2,
                                                     ENDING_PICTURE_SIZE, ENDING_PICTURE_SIZE, 1);
    shareMessage = "Baarloo\n" + line + "\n #Baarloo";
}

void SharePop::initializeForMix(uint32_t resultSheepNo, const std::vector<data::SheepData>& usedSheepList) {
    auto picture = platform::ArtLibrary::instance().createClip("MC_SHARE_MIX");
    const auto* master = main && main->master ? main->master->sheep.get() : nullptr;
    auto ball = std::make_shared<MixRoom::SheepBall>();
    if (auto place = picture->getChildByName("sheepBall")) {
        ball->setX(place->x());
        ball->setY(place->y());
        picture->removeChild(place.get());
    }
    picture->addChild(ball);
    ball->update(&usedSheepList);
    const std::string name = master ? master->name(resultSheepNo) : "";
    if (auto sheep = picture->getChildAs<platform::MovieClip>("resultSheep"); sheep && master) {
        sheep->gotoAndStop(master->variety(resultSheepNo));
    }
    shareImage = utilities::MyUtil::clipToBitmapData(picture.get(), -116, -95, 232, 190, 2);
    ball->dispose();
    const std::string app = main ? main->appName : "";
    shareMessage = app + "\n ★I mixed a " + name + "!★\n #" + app;
}

void SharePop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
