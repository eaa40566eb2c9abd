/*
 * Shows and closes a full-screen advert overlay on the host's root display, on request or after a
 * spell without input. Once setup has joined the root, setHouchi attaches listeners there: taps
 * and mouse moves zero a frame counter, and each frame houchiCheck raises it until the limit calls
 * show. Opening mutes the sound, hides the other ads and reports a start; close undoes these steps
 * and reports the end. The frame limit is 0 until setup or setHouchi gives one, so setup belongs
 * before the idle trigger is switched on.
 */
#include "lib/BaseInterAdMC.h"

#include "lib/SoundMaster.h"
#include "platform/display/Event.h"
#include "platform/display/MouseEvent.h"
#include "system/AdManager.h"
#include "system/BaseClass.h"
#include "system/IFAdHost.h"

namespace tovinka::lib {

namespace {
constexpr const char* kTag = "BaseInterAdMC";
}

BaseInterAdMC::BaseInterAdMC(system::IFAdHost& host, system::AdManager& ads)
    : host(host), ads(ads), rootAlive(host.adRoot().weak_from_this()) {
    setVisible(false);
    gotoAndStop(1);
}

BaseInterAdMC::~BaseInterAdMC() {
    // Removal goes through the root display itself, so it may run only while that object still
    // exists.
    if (!rootAlive.expired()) removeIdleHandlers();
}

void BaseInterAdMC::setup(std::shared_ptr<platform::DisplayObject> dummy,
                          std::shared_ptr<platform::MovieClip> button, int defaultHouchiSec) {
    // The overlay stands for a full-screen advert: nothing of the game behind it takes a tap.
    if (auto back = getChildByName("back")) back->setModalCover(true);
    adDummy = std::move(dummy);
    closeButton = std::move(button);
    // The limit is kept in frames at the rate the host reports now: 60 seconds at 30 frames per
    // second give 1800.
    houchiFrameLimit = defaultHouchiSec * host.playFrameRate();
    if (closeButton) {
        closeButton->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onCloseButton(); });
    }
    // shared_from_this needs an owning shared_ptr, which does not exist yet in the constructor;
    // joining the root therefore waits for this call.
    host.adRoot().addChildAt(shared_from_this(), 0);
}

bool BaseInterAdMC::isReadyAd() const {
    return ads.isReadyInterAdRectan();
}

void BaseInterAdMC::show(const std::string& interAdType) {
    // A repeated request only mutes again, so one showing reports one start and leaves the type of
    // the first request in force.
    if (_isShown) {
        host.adSound().sm.mute(true);
        return;
    }
    _isShown = true;
    system::BaseClass::logInfo(kTag, "show() @ " + interAdType);
    ads.callInterAdStartCallback(false, interAdType);
    changeDispType(interAdType);
    ads._stop_jishaWall();
    ads._stop_jishaZengamen();
    host.adSound().sm.mute(true);
    ads.hideAllAds();
    ads.showInterAdRectan(adDummy.get());
    setVisible(true);
    keepTop();
}

void BaseInterAdMC::close() {
    if (!_isShown) return;
    // Cleared before the callbacks, so that a nested close() returns at once and isShown() already
    // answers false.
    _isShown = false;
    system::BaseClass::logInfo(kTag, "close()");
    setVisible(false);
    platform::DisplayObjectContainer& root = host.adRoot();
    if (parent() == &root) root.setChildIndex(this, 0);
    host.adSound().sm.unMute(true);
    ads.closeInterAdRectan();
    ads.unHideAllAds();
    ads.callInterAdEndCallback();
    ads.resetRectanAdCondition();
}

void BaseInterAdMC::setHouchi(bool on, int sec) {
    // This records the wish even when the ad modes below keep the listeners off, so
    // isEnabledHouchi() can be true with no idle count running.
    _isEnabledHouchi = on;
    houchiFrameCount = 0;
    if (sec != -1) {
        houchiFrameLimit = sec * host.playFrameRate();
        system::BaseClass::logInfo(kTag, "setHouchi() @ 放置秒数: " + std::to_string(sec));
    }
    if (on && !ads.isSinsaMode() && !ads.isNoAdMode()) {
        system::BaseClass::logInfo(kTag, "setHouchi() @ 放置判定ON");
        registerIdleHandlers();
    } else {
        system::BaseClass::logInfo(kTag, "setHouchi() @ 放置判定OFF");
        removeIdleHandlers();
    }
}

void BaseInterAdMC::keepTop() {
    platform::DisplayObjectContainer& root = host.adRoot();
    // The top is the last index: with 5 children the overlay moves to index 4. An overlay that is
    // not on the root is left where it is.
    if (parent() == &root) root.setChildIndex(this, static_cast<int>(root.numChildren()) - 1);
}

void BaseInterAdMC::changeDispType(const std::string&) {}

void BaseInterAdMC::onCloseButton() {
    close();
}

void BaseInterAdMC::registerIdleHandlers() {
    // The frame listener's id stands for all three, with 0 meaning none attached; switching on
    // twice thus adds no second set, which would count each frame double.
    if (frameListener != 0) return;
    platform::DisplayObjectContainer& root = host.adRoot();
    tapListener =
        root.addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { resetHouchiTime(); });
    moveListener = root.addEventListener(platform::MouseEvent::MOUSE_MOVE,
                                         [this](platform::Event&) { resetHouchiTime(); });
    frameListener =
        root.addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { houchiCheck(); });
}

void BaseInterAdMC::removeIdleHandlers() {
    if (frameListener == 0) return;
    platform::DisplayObjectContainer& root = host.adRoot();
    root.removeEventListener(tapListener);
    root.removeEventListener(moveListener);
    root.removeEventListener(frameListener);
    tapListener = moveListener = frameListener = 0;
}

void BaseInterAdMC::houchiCheck() {
    // These conditions pause the count without clearing it, so it goes on from the same value when
    // they end.
    if (_isShown || host.isSuspended() || !isReadyAd() || ads._is_disp_jishaZengamen()) return;
    ++houchiFrameCount;
    if (houchiFrameCount >= houchiFrameLimit) {
        // Zeroed before showing; the count then rests while the overlay is up, and a full idle
        // interval has to pass after it closes.
        houchiFrameCount = 0;
        show("Houchi");
    }
}

}  // namespace tovinka::lib
