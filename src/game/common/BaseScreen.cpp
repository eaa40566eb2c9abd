/*
 * Gives screens two ways to drive the rectangle advert: startRectan and stopRectan leave a request
 * for rectanPlayLoop, while the Now variants act at once and clear both requests. All the paths
 * that reach the advert service do nothing when there are no services or isSinsaMode is true.
 */
#include "common/BaseScreen.h"

#include <typeinfo>

#include "common/TypeName.h"
#include "lib/SoundMaster.h"
#include "platform/core/Log.h"
#include "system/AdManager.h"

namespace tovinka::common {

BaseScreen::BaseScreen(const Services& services) : services(&services) {
    setMouseEnabled(false);
}

system::AdManager* BaseScreen::screenAds() const {
    return services ? &services->ads : nullptr;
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
    system::AdManager* ads = screenAds();
    // Returning here leaves pending requests untouched, so a show asked for earlier still waits
    // for rectanPlayLoop.
    if (!ads || ads->isSinsaMode() || !rectan600Frame) return;
    ads->showRectan(rectan600Frame.get());
    shouldShowRectan600 = shouldHideRectan600 = false;
}

void BaseScreen::stopRectanNow() {
    system::AdManager* ads = screenAds();
    if (!ads || ads->isSinsaMode()) return;
    ads->closeRectan();
    shouldShowRectan600 = shouldHideRectan600 = false;
}

void BaseScreen::rectanPlayLoop() {
    system::AdManager* ads = screenAds();
    // Requests stay pending through this return and are carried out by the first later call that
    // gets past it.
    if (!ads || ads->isSinsaMode()) return;
    if (shouldShowRectan600) {
        // Without a frame there is nowhere to place the advert, so the show request is dropped
        // rather than kept waiting.
        if (rectan600Frame) ads->showRectan(rectan600Frame.get());
        shouldShowRectan600 = false;
    }
    if (shouldHideRectan600) {
        ads->closeRectan();
        shouldHideRectan600 = false;
    }
}

void BaseScreen::playSE(const std::string& name) const {
    if (services) services->sound.playSE(name);
}

}  // namespace tovinka::common
