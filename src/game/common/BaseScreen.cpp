#include "common/BaseScreen.h"

#include <typeinfo>

#include "Main.h"
#include "common/TypeName.h"
#include "lib/SoundMaster.h"
#include "platform/core/Log.h"
#include "system/AdManager.h"

namespace tovinka::common {

BaseScreen::BaseScreen() : main(Main::getInstance()) {
    setMouseEnabled(false);
}

std::string BaseScreen::logName() const {
    return common::TypeName::of(typeid(*this));
}

void BaseScreen::showFooterAd() {
    platform::Log::write(logName() + ".showFooterAd() > UNUSED");
}

void BaseScreen::hideFooterAd() {
    platform::Log::write(logName() + ".hideFooterAd() > UNUSED");
}

void BaseScreen::setRectan600(std::shared_ptr<platform::DisplayObject> obj) {
    rectan600Frame = std::move(obj);
}

void BaseScreen::startRectan() {
    platform::Log::write(logName() + " *** レクタン開始");
    shouldShowRectan600 = true;
    shouldHideRectan600 = false;
}

void BaseScreen::stopRectan() {
    platform::Log::write(logName() + " *** レクタン停止");
    shouldHideRectan600 = true;
    shouldShowRectan600 = false;
}

void BaseScreen::startRectanNow() {
    if (!main || !main->adManager || main->adManager->isSinsaMode() || !rectan600Frame) return;
    main->adManager->showRectan(rectan600Frame.get());
    shouldShowRectan600 = shouldHideRectan600 = false;
}

void BaseScreen::stopRectanNow() {
    if (!main || !main->adManager || main->adManager->isSinsaMode()) return;
    main->adManager->closeRectan();
    shouldShowRectan600 = shouldHideRectan600 = false;
}

void BaseScreen::rectanPlayLoop() {
    if (!main || !main->adManager || main->adManager->isSinsaMode()) return;
    if (shouldShowRectan600) {
        if (rectan600Frame) main->adManager->showRectan(rectan600Frame.get());
        shouldShowRectan600 = false;
    }
    if (shouldHideRectan600) {
        main->adManager->closeRectan();
        shouldHideRectan600 = false;
    }
}

void BaseScreen::playSE(const std::string& name) const {
    if (main && main->soundMaster) main->soundMaster->playSE(name);
}

}  // namespace tovinka::common
