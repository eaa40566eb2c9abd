#include "system/AdManager.h"

#include "Main.h"
#include "platform/display/DisplayObject.h"
#include "platform/time/LocalDate.h"
#include "system/Ad/AppLovinMax.h"
#include "system/Ad/VideoAdResult.h"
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

AdManager::AdManager(bool enableDebugLog) : BaseClass("AdManager") {
    lastCMTime = nowSec();
    lastInterVideoAdTime = nowMs();
    lastRewardedVideoAdTime = lastInterVideoAdTime;
    maxAd = std::make_unique<Ad::AppLovinMax>(*this);
}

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
    return getFromDB("noad", SaveValue(0)).toInt() == 1;
}

void AdManager::setIDFA(const std::optional<std::string>& newIdfa) {
    if (newIdfa == idfa) return;
    idfa = newIdfa;
    maxAd->setIDFA(idfa);
}

void AdManager::hideAllAds() {
    logDebug("hideAllAds()");
    maxAd->hideMRec();
}

void AdManager::unHideAllAds() {
    logDebug("unHideAllAds()");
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

void AdManager::resetRectanAdCondition() {
    logInfo("resetRectanAdCondition() @ インステ条件をリセットしました。");
    sceneChangeCount = 0;
}

void AdManager::resetInterAdCondition() {
    logInfo("resetInterAdCondition() @ インステ条件をリセットしました。");
    sceneChangeCount = 0;
    lastCMTime = nowSec();
}

void AdManager::useJishaZengamen(double haikeiAlpha) {
    isUseJishaZengamen = true;
    jishaZengamenHaikeiAlpha = haikeiAlpha;
    logDebug("useJishaZengamen() @ 自社全画面は未接続です。");
}

void AdManager::_start_jishaZengamen() {
    logDebug("_start_jishaZengamen()");
    if (!isUseJishaZengamen) {
        logInfo("_start_jishaZengamen() @ 自社全画面は有効化されていません。");
        return;
    }
    logDebug("_start_jishaZengamen() @ 自社全画面は未接続です。");
}

void AdManager::_stop_jishaZengamen() {
    logDebug("_stop_jishaZengamen() @ 自社全画面は作成されていません。");
}

void AdManager::useJishaWall(const std::string& haikei, const std::string& closeButton, const std::string& title) {
    isUseJishaWall = true;
    logDebug("useJishaWall() @ 自社ウォールは未接続です。 " + haikei + ", " + closeButton + ", " + title);
}

void AdManager::_start_jishaWall() {
    logDebug("_start_jishaWall()");
    if (!isUseJishaWall) {
        logInfo("_start_jishaWall() @ 自社ウォールは作成されていません。");
        return;
    }
    logDebug("_start_jishaWall() @ 自社ウォールは未接続です。");
}

void AdManager::_stop_jishaWall() {
    logDebug("_stop_jishaWall() @ 自社ウォールは作成されていません。");
}

void AdManager::useInterAdMC(InterAdCallback startCallback, InterAdCallback endCallback) {
    interAdStartCallback = std::move(startCallback);
    interAdEndCallback = std::move(endCallback);
    const Main* main = Main::getInstance();
    houchiLimitFrames_ = 60 * (main ? main->fps : 20);
    logDebug("useInterAdMC() @ 放置判定フレーム数: " + std::to_string(houchiLimitFrames_));
}

bool AdManager::_start_interAdMC(const std::string& kubun) {
    if (isSinsaMode() || isNoAdMode()) return false;
    logInfo("_start_interAdMC() @ 静止インステは有効化されていません。 区分: " + kubun);
    return false;
}

void AdManager::_stop_interAdMC() {
    logDebug("_stop_interAdMC()");
}

void AdManager::setHouchiOn(bool on, int sec) {
    houchiOn = on && !isSinsaMode() && !isNoAdMode();
    logDebug(std::string("setHouchiOn() @ ") + (houchiOn ? "ON" : "OFF"));
}

void AdManager::setChudanFukkiOn(bool on) {
    chudanFukkiOn = on;
    logDebug(std::string("setChudanFukkiOn() @ ") + (on ? "ON" : "OFF"));
}

void AdManager::showSlot(Slot& slot, const platform::DisplayObject* targetObj) {
    if (isSinsaMode() || isNoAdMode()) return;
    if (targetObj) {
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
    interAdType.reset();
}

bool AdManager::isReadyFooter() const {
    return maxAd->isReadyBanner() && !isSinsaMode() && !isNoAdMode();
}

void AdManager::showFooter() {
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
    return static_cast<int32_t>((nowMs() - lastInterVideoAdTime) / 1000);
}

void AdManager::setInterstitialLoadCallback(std::function<void(bool)> callback) {
    maxAd->setInterstitialLoadedCallback(std::move(callback));
}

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
    videoFinishedCallback = std::move(callback);
    callInterAdStartCallback(true, kubun);
    maxAd->playInterstitial();
}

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
    endTime = nowMs();
    logInfo("-------------------- VIDEO AD END --------------------");
    if (MainShori* shori = MainShori::instance()) shori->activate();
    if (result == Ad::VideoAdResult::FINISHED) {
        MainShori* shori = MainShori::instance();
        if (shori && shori->analytics) shori->analytics->sendEvent(eventPrefix + eventName);
    }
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
