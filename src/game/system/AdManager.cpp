/*
 * Gives the app one front for its ads: videos, banner and MRec through the SDK adapter, and its
 * own full-screen promotion, app wall and static overlay. Starting the promotion or the wall stops
 * the other own screens and hides the MRec. The page and the overlay each have a slot for the one
 * MRec view, and closing one slot hands the view to the other if that is still shown. A video
 * request goes to the adapter, which calls back before play and at the end, where the app is
 * resumed and the requester gets the result.
 */
#include "system/AdManager.h"

#include <cassert>
#include "Appjisha.h"
#include "Zengamen.h"
#include "common/AdAppJisha.h"
#include "common/AdZengamen.h"
#include "lib/InterAdMC.h"

#include "platform/display/DisplayObject.h"
#include "platform/time/LocalDate.h"
#include "system/Ad/AppLovinMax.h"
#include "system/Ad/VideoAdResult.h"
#include "system/IFAdHost.h"
#include "system/MainShori.h"
#include "system/MyAnalytics.h"

namespace tovinka::system {

namespace {

int64_t nowSec() {
    return platform::LocalDate::nowMs() / 1000;
}

double nowMs() {
    return static_cast<double>(platform::LocalDate::nowMs());
}

}  // namespace

AdManager::AdManager(IFAdHost* host, bool enableDebugLog) : BaseClass("AdManager"), host_(host) {
    // The three times start at now, so the elapsed-seconds getters count from construction as if
    // an ad had just ended.
    lastCMTime = nowSec();
    lastInterVideoAdTime = nowMs();
    lastRewardedVideoAdTime = lastInterVideoAdTime;
    maxAd = std::make_unique<Ad::AppLovinMax>(*this);
}

// Defined here, where the adapter's type is complete, because destroying its unique_ptr needs
// that.
AdManager::~AdManager() = default;

void AdManager::onActivate() {
    BaseClass::onActivate();
    maxAd->onActivate();
}

void AdManager::reset() {
    zengamenCnt = 0;
    resetRectanAdCondition();
}

bool AdManager::isNoAdMode() const {
    // A missing record reads as 0, so ads are on by default.
    return getFromDB("noad", SaveValue(0)).toInt() == 1;
}

void AdManager::setIDFA(const std::optional<std::string>& newIdfa) {
    // The adapter builds a new bridge when it is given an id, so an unchanged one is not passed
    // on.
    if (newIdfa == idfa) return;
    idfa = newIdfa;
    maxAd->setIDFA(idfa);
}

// The slots keep their shown flags, from which unHideAllAds puts the MRec back.
void AdManager::hideAllAds() {
    logDebug("hideAllAds()");
    maxAd->hideMRec();
}

void AdManager::unHideAllAds() {
    logDebug("unHideAllAds()");
    // The overlay's slot wins: while it is shown, neither the banner nor the page's MRec is
    // brought back.
    if (interAdMRec.shown) {
        showMRecAt(interAdMRec);
        return;
    }
    if (_isShownFooter) maxAd->showBanner();
    if (pageMRec.shown) showMRecAt(pageMRec);
}

void AdManager::closeAllAdsAndJisha() {
    logDebug("closeAllAdsAndJisha()");
    _stop_jishaZengamen();
    _stop_jishaWall();
    // The overlay is stopped before closeRectan, which puts the MRec back at the overlay's slot
    // whenever that slot is still marked shown.
    _stop_interAdMC();
    closeRectan();
}

int32_t AdManager::getLastInterSec() const {
    return static_cast<int32_t>(nowSec() - lastCMTime);
}

void AdManager::addSceneChangeCnt() {
    ++sceneChangeCount;
    logDebug("addSceneChangeCnt() @ シーン遷移回数: " + std::to_string(sceneChangeCount));
}

// Restarts the scene count and the overlay's idle time but leaves lastCMTime alone;
// resetInterAdCondition does restart that time and leaves the idle time.
void AdManager::resetRectanAdCondition() {
    logInfo("resetRectanAdCondition() @ インステ条件をリセットしました。");
    sceneChangeCount = 0;
    if (interAdMC_) interAdMC_->resetHouchiTime();
}

void AdManager::resetInterAdCondition() {
    logInfo("resetInterAdCondition() @ インステ条件をリセットしました。");
    sceneChangeCount = 0;
    lastCMTime = nowSec();
}

void AdManager::useJishaZengamen(double haikeiAlpha) {
    isUseJishaZengamen = true;
    jishaZengamenHaikeiAlpha = haikeiAlpha;
    makeZengamen();
}

// Also called by _start_jishaZengamen, since a stop drops the screen. The alpha is kept in a
// member so that the new screen gets the same one.
void AdManager::makeZengamen() {
    assert(host_ && "the own promotion needs a host");
    const IFAdHost::HouseApp app = host_->houseApp();
    zengamen_ = std::make_shared<Zengamen>(*host_, *this, app.domain, app.appID, app.appPrefix, 1);
    zengamen_->set_alpha(jishaZengamenHaikeiAlpha);
}

bool AdManager::_is_disp_jishaZengamen() const {
    return zengamen_ && zengamen_->loader().startFlg == 1;
}

void AdManager::_start_jishaZengamen() {
    logDebug("_start_jishaZengamen()");
    if (!isUseJishaZengamen) {
        logInfo("_start_jishaZengamen() @ 自社全画面は有効化されていません。");
        return;
    }
    if (!zengamen_) makeZengamen();
    // The overlay is stopped before hideAllAds, because closing the overlay's slot can bring the
    // page's MRec back.
    _stop_interAdMC();
    _stop_jishaWall();
    hideAllAds();
    ++zengamenCnt;
    zengamen_->_start();
}

void AdManager::_stop_jishaZengamen() {
    if (!zengamen_) return;
    logDebug("_stop_jishaZengamen()");
    // Held until the end: the stop's report may reach back here.
    const auto screen = zengamen_;
    if (screen->loader().startFlg == 1) screen->call_zengamen_stop(0);
    screen->_remove();
    screen->loader()._deleteWebView();
    // If the stop's report led to a new screen being made, the member no longer matches and the
    // new one is kept.
    if (zengamen_ == screen) zengamen_.reset();
}

void AdManager::useJishaWall(const std::string& haikei, const std::string& closeButton, const std::string& title) {
    isUseJishaWall = true;
    jishaHaikei = haikei;
    jishaCloseButton = closeButton;
    jishaTitle = title;
}

bool AdManager::_is_disp_jishaWall() const {
    return appjisha_ && appjisha_->loader().startFlg == 1;
}

void AdManager::_start_jishaWall() {
    logDebug("_start_jishaWall()");
    if (!isUseJishaWall) {
        logInfo("_start_jishaWall() @ 自社ウォールは作成されていません。");
        return;
    }
    assert(host_ && "the app wall needs a host");
    // Built on the first start and again after each stop, from the texts useJishaWall stored.
    if (!appjisha_) appjisha_ = Appjisha::create(*host_, *this, jishaHaikei, jishaCloseButton, jishaTitle);
    _stop_interAdMC();
    _stop_jishaZengamen();
    hideAllAds();
    appjisha_->_start();
}

void AdManager::_stop_jishaWall() {
    if (!appjisha_) return;
    logDebug("_stop_jishaWall()");
    // Held and compared as in _stop_jishaZengamen, so a panel made during the stop survives it.
    const auto panel = appjisha_;
    if (panel->loader().startFlg == 1) panel->call_stop(0);
    panel->_remove();
    panel->loader()._deleteWebView();
    if (appjisha_ == panel) appjisha_.reset();
}

void AdManager::useInterAdMC(InterAdCallback startCallback, InterAdCallback endCallback) {
    interAdStartCallback = std::move(startCallback);
    interAdEndCallback = std::move(endCallback);
    assert(host_ && "the static overlay needs a host");
    // A second call swaps the hooks but keeps the overlay and its settings.
    if (!interAdMC_) interAdMC_ = lib::InterAdMC::create(*host_, *this);
    logDebug("useInterAdMC() @ 放置判定フレーム数: " + std::to_string(interAdMC_->houchiLimit()));
}

bool AdManager::_is_disp_interAdMC() const {
    return interAdMC_ && interAdMC_->isShown();
}

bool AdManager::_start_interAdMC(const std::string& kubun) {
    if (isSinsaMode() || isNoAdMode() || !interAdMC_) {
        logInfo("_start_interAdMC() @ 静止インステは表示できません。 区分: " + kubun);
        return false;
    }
    interAdMC_->show(kubun);
    return true;
}

void AdManager::_stop_interAdMC() {
    logDebug("_stop_interAdMC()");
    if (_is_disp_interAdMC()) interAdMC_->close();
}

void AdManager::interAdKeepTop() {
    if (interAdMC_) interAdMC_->keepTop();
}

// Without an overlay the setting is dropped, not remembered, so useInterAdMC has to come first.
// The same goes for setChudanFukkiOn.
void AdManager::setHouchiOn(bool on, int sec) {
    logDebug(std::string("setHouchiOn() @ ") + (on ? "ON" : "OFF"));
    if (interAdMC_) interAdMC_->setHouchi(on, sec);
}

bool AdManager::getHouchiOn() const {
    return interAdMC_ && interAdMC_->isEnabledHouchi();
}

void AdManager::setChudanFukkiOn(bool on) {
    logDebug(std::string("setChudanFukkiOn() @ ") + (on ? "ON" : "OFF"));
    if (interAdMC_) interAdMC_->setChudanFukki(on);
}

bool AdManager::getChudanFukkiOn() const {
    return interAdMC_ && interAdMC_->isEnabledChudanFukki();
}

int AdManager::houchiLimitFrames() const {
    return interAdMC_ ? interAdMC_->houchiLimit() : 0;
}

// Returning early leaves the slot unmarked, so unHideAllAds won't show it later. Without a target
// the slot's last place is used again.
void AdManager::showSlot(Slot& slot, const platform::DisplayObject* targetObj) {
    if (isSinsaMode() || isNoAdMode()) return;
    if (targetObj) {
        // The centre assumes the target's own origin is its top left corner: an origin at (100,
        // 200) with a size of 300 by 250 gives centre (250, 325) and width 300.
        const platform::Point origin = targetObj->localToGlobal({0, 0});
        slot.center = {origin.x + targetObj->width() / 2, origin.y + targetObj->height() / 2};
        slot.width = targetObj->width();
    }
    slot.shown = true;
    showMRecAt(slot);
}

void AdManager::showMRecAt(const Slot& slot) {
    // The adapter takes whole stage coordinates: cut toward zero.
    maxAd->showMRec(slot.width, static_cast<int>(slot.center.x), static_cast<int>(slot.center.y));
}

void AdManager::showInterAdRectan(const platform::DisplayObject* targetObj) {
    showSlot(interAdMRec, targetObj);
}

// Both slots share one MRec view, so it is hidden only when the page doesn't want it; otherwise it
// moves back to the page's place.
void AdManager::closeInterAdRectan() {
    interAdMRec.shown = false;
    if (pageMRec.shown) {
        showMRecAt(pageMRec);
    } else {
        maxAd->hideMRec();
    }
}

void AdManager::showRectan(const platform::DisplayObject* targetObj) {
    showSlot(pageMRec, targetObj);
}

void AdManager::closeRectan() {
    pageMRec.shown = false;
    if (interAdMRec.shown) {
        showMRecAt(interAdMRec);
    } else {
        maxAd->hideMRec();
    }
}

void AdManager::callInterAdStartCallback(bool isVideoAd, const std::string& kubun) {
    interAdIsVideo = isVideoAd;
    interAdType = kubun;
    if (interAdStartCallback) interAdStartCallback(isVideoAd, kubun);
}

void AdManager::callInterAdEndCallback() {
    if (interAdEndCallback && interAdType) interAdEndCallback(interAdIsVideo, *interAdType);
    // Cleared so that a second end without a new start reports nothing.
    interAdType.reset();
}

bool AdManager::isReadyFooter() const {
    return maxAd->isReadyBanner() && !isSinsaMode() && !isNoAdMode();
}

void AdManager::showFooter() {
    // Remembered even if the SDK isn't up yet: the adapter reads the flag once it is initialised
    // and shows the banner then.
    _isShownFooter = true;
    maxAd->showBanner();
}

void AdManager::closeFooter() {
    _isShownFooter = false;
    maxAd->hideBanner();
}

bool AdManager::isReadyRectan() const {
    return maxAd->isReadyMRec();
}

bool AdManager::isPlayingVideoAd() const {
    return maxAd->isPlayingVideoAd();
}

void AdManager::tapVideoAdCallback() {
    logInfo("-------------------- VIDEO AD TAP --------------------");
}

void AdManager::showVideoAdDebugger() {
    maxAd->showDebugger();
}

bool AdManager::isReadyInterstitial() {
    return maxAd->isReadyInterstitial();
}

int32_t AdManager::getLastInterVideoSec() const {
    // Counts from the end of the last interstitial, whatever its result, in whole seconds: 2999 ms
    // gives 2.
    return static_cast<int32_t>((nowMs() - lastInterVideoAdTime) / 1000);
}

void AdManager::setInterstitialLoadCallback(std::function<void(bool)> callback) {
    maxAd->setInterstitialLoadedCallback(std::move(callback));
}

// On true the caller must return before it stores its tag and callback, or it would overwrite
// those of the playing video.
bool AdManager::refuseSecondVideo(const std::string& label, const VideoFinishedCallback& callback) {
    if (!maxAd->isPlayingVideoAd()) return false;
    // The playing video keeps its requester; the newcomer hears "failed" at once.
    logWarning(label + " @ 既に再生中のため再生不可");
    if (callback) callback(Ad::VideoAdResult::FAILED);
    return true;
}

void AdManager::playInterstitial(const std::string& tag, VideoFinishedCallback callback, const std::string& kubun) {
    if (refuseSecondVideo("playInterstitial()", callback)) return;
    eventName = tag;
    // Stored before the adapter is called, because with no stock it reports the failure within
    // that very call.
    videoFinishedCallback = std::move(callback);
    callInterAdStartCallback(true, kubun);
    maxAd->playInterstitial();
}

// The adapter calls this after marking the video as playing and before showing it. The own screens
// are closed first, then the app is deactivated; endSteps activates it again.
void AdManager::preVideoSteps() {
    logInfo("-------------------- VIDEO AD START --------------------");
    _stop_jishaZengamen();
    _stop_jishaWall();
    _stop_interAdMC();
    if (MainShori* shori = MainShori::instance()) shori->deactivate();
}

void AdManager::willPlayInterstitialCallback() {
    preVideoSteps();
}

void AdManager::endSteps(const std::string& label, const std::string& result, const std::string& eventPrefix,
                         double& endTime) {
    logInfo(label + " @ event: " + eventName + ", result: " + result);
    // endTime refers to the member for the kind that ended, which lets both kinds share these
    // steps.
    endTime = nowMs();
    logInfo("-------------------- VIDEO AD END --------------------");
    if (MainShori* shori = MainShori::instance()) shori->activate();
    if (result == Ad::VideoAdResult::FINISHED) {
        MainShori* shori = MainShori::instance();
        // Only a finished video is sent: tag "bonus" on an interstitial gives the event
        // "IS-bonus".
        if (shori && shori->analytics) shori->analytics->sendEvent(eventPrefix + eventName);
    }
    // Tag and callback are taken out before the callback runs, so it can request the next video
    // without having that request's values wiped. The explicit nullptr is needed because a
    // moved-from std::function has no defined content.
    eventName.clear();
    VideoFinishedCallback callback = std::move(videoFinishedCallback);
    videoFinishedCallback = nullptr;
    if (callback) callback(result);
}

void AdManager::finishedInterstitialCallback(const std::string& result) {
    endSteps("playInterstitial()", result, "IS-", lastInterVideoAdTime);
}

bool AdManager::isReadyRewardedAd() {
    return maxAd->isReadyRewardedAd();
}

int32_t AdManager::getLastRewardVideoSec() const {
    return static_cast<int32_t>((nowMs() - lastRewardedVideoAdTime) / 1000);
}

void AdManager::setRewardedAdLoadCallback(std::function<void(bool)> callback) {
    maxAd->setRewardedAdLoadedCallback(std::move(callback));
}

void AdManager::playRewardedAd(const std::string& tag, VideoFinishedCallback callback) {
    if (refuseSecondVideo("playRewardedAd()", callback)) return;
    eventName = tag;
    videoFinishedCallback = std::move(callback);
    maxAd->playRewardedAd();
}

void AdManager::willPlayRewardedAdCallback() {
    preVideoSteps();
}

void AdManager::finishedRewardedAdCallback(const std::string& result) {
    endSteps("playRewardedAd()", result, "RV-", lastRewardedVideoAdTime);
}

}  // namespace tovinka::system
