#include "system/AdManager.h"

#include "Main.h"
#include "platform/core/EventQueue.h"
#include "platform/sdk/AdSimulation.h"
#include "platform/time/LocalDate.h"
#include "system/SysUtil.h"

namespace tovinka::system {

namespace {

int64_t nowSec() {
    return platform::LocalDate::nowMs() / 1000;
}

}  // namespace

AdManager::AdManager() : BaseClass("AdManager") {
    lastInterStampSec = nowSec();
    lastRewardVideoStampSec = lastInterStampSec;
}

void AdManager::useJishaZengamen(double haikeiAlpha) {
    logDebug("useJishaZengamen() @ 自社全画面は未接続です。 haikeiAlpha: " + std::to_string(haikeiAlpha));
}

void AdManager::useJishaWall(const std::string& haikei, const std::string& closeButton,
                             const std::string& title) {
    logDebug("useJishaWall() @ 自社ウォールは未接続です。 " + haikei + ", " + closeButton + ", " + title);
}

void AdManager::useInterAdMC(InterAdCallback startCallback, InterAdCallback endCallback) {
    interAdStartCallback = std::move(startCallback);
    interAdEndCallback = std::move(endCallback);
    const Main* main = Main::getInstance();
    houchiLimitFrames_ = 60 * (main ? main->fps : 20);
    logDebug("useInterAdMC() @ 放置判定フレーム数: " + std::to_string(houchiLimitFrames_));
}

void AdManager::setHouchiOn(bool on, int sec) {
    houchiOn = on && !isSinsaMode() && !isNoAdMode();
    logDebug(std::string("setHouchiOn() @ ") + (houchiOn ? "ON" : "OFF"));
}

void AdManager::setChudanFukkiOn(bool on) {
    chudanFukkiOn = on;
    logDebug(std::string("setChudanFukkiOn() @ ") + (on ? "ON" : "OFF"));
}

int32_t AdManager::getLastInterSec() const {
    return static_cast<int32_t>(nowSec() - lastInterStampSec);
}

int32_t AdManager::getLastRewardVideoSec() const {
    return static_cast<int32_t>(nowSec() - lastRewardVideoStampSec);
}

void AdManager::resetRectanAdCondition() {
    logInfo(name, "resetRectanAdCondition() @ インステ条件をリセットしました。");
    sceneChangeCnt = 0;
}

void AdManager::resetInterAdCondition() {
    logInfo(name, "resetInterAdCondition() @ インステ条件をリセットしました。");
    sceneChangeCnt = 0;
    lastInterStampSec = nowSec();
}

void AdManager::addSceneChangeCnt() {
    ++sceneChangeCnt;
    logDebug("addSceneChangeCnt() @ シーン遷移回数: " + std::to_string(sceneChangeCnt));
}

void AdManager::closeAllAdsAndJisha() {
    logDebug("closeAllAdsAndJisha()");
}

void AdManager::hideAllAds() {
    logDebug("hideAllAds()");
}

void AdManager::unHideAllAds() {
    logDebug(std::string("unHideAllAds() @ バナー: ") + (footerShown ? "表示" : "非表示"));
}

void AdManager::onActivate() {
    BaseClass::onActivate();
}

void AdManager::reset() {
    logDebug("reset()");
    zengamenCnt = 0;
}

void AdManager::showFooter() {
    footerShown = true;
    logDebug("showFooter() @ バナー広告は未接続です。");
}

void AdManager::showRectan(const platform::DisplayObject* targetObj) {
    if (isSinsaMode() || isNoAdMode()) return;
    logDebug("showRectan() @ レクタン広告は未接続です。");
}

void AdManager::closeRectan() {
    logDebug("closeRectan()");
}

void AdManager::setIDFA(const std::string& idfa) {
    logDebug("setIDFA() @ idfa: " + idfa);
}

void AdManager::_start_jishaZengamen() {
    logDebug("_start_jishaZengamen() @ 自社全画面は未接続です。");
}

bool AdManager::_start_interAdMC(const std::string& interAdType) {
    logDebug("_start_interAdMC() @ 静止インステは未接続です。 区分: " + interAdType);
    return false;
}

bool AdManager::isNoAdMode() const {
    return getFromDB("noad", SaveValue(0)).toInt() == 1;
}

void AdManager::playInterstitial(const std::string& eventName, VideoFinishedCallback videoFinishedCallback,
                                 const std::string& interAdType) {
    logWarning("playInterstitial() @ 動画インステは未接続です。 event: " + eventName);
    if (!videoFinishedCallback) return;
    platform::EventQueue::instance().post([cb = std::move(videoFinishedCallback)] { cb("failed"); });
}

bool AdManager::isReadyRewardedAd() {
    auto& simulation = platform::AdSimulation::instance();
    const auto next = simulation.nextOutcome();
    if (next == "none") simulation.takeOutcome();
    return next && next != "none";
}

void AdManager::playRewardedAd(const std::string& eventName, VideoFinishedCallback videoFinishedCallback) {
    const auto outcome = platform::AdSimulation::instance().takeOutcome().value_or("none");
    const std::string result = outcome == "none" ? "failed" : outcome == "stopped" ? "canceled" : outcome;
    logInfo("playRewardedAd() @ event: " + eventName + ", result: " + result);
    platform::EventQueue::instance().post([eventName, result, cb = std::move(videoFinishedCallback)] {
        if (result == "finished") SysUtil::sendEvent("RV-" + eventName);
        if (cb) cb(result);
    });
}

void AdManager::callInterAdEndCallback() {
    if (interAdEndCallback && !lastInterKind.empty()) interAdEndCallback(true, lastInterKind);
    lastInterKind.clear();
}

}  // namespace tovinka::system
