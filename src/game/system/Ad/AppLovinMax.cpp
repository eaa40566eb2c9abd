/*
 * Runs interstitial and rewarded videos, a banner and an MRec through one SDK bridge for the ad
 * manager. Setting the advertising id creates the bridge, and its initialised event creates the
 * views and starts the first video loads. After that the SDK's events drive the work: a load
 * result ends or retries a load, and a hide or display failure ends the playing video, reports to
 * the manager and loads the next one. Both video kinds share the same code through their
 * VideoUnit. Watchdog timers stand in for answers that never come.
 */
#include "system/Ad/AppLovinMax.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "AdUnitSettings.h"
#include "native/Max.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/sdk/NativeJournal.h"
#include "system/Ad/AdType.h"
#include "system/Ad/VideoAdResult.h"
#include "system/AdManager.h"
#include "system/IFAdHost.h"
#include "system/MainShori.h"
#include "system/OSInfo.h"

namespace tovinka::system::Ad {

using native::MaxEvent;

AppLovinMax::AppLovinMax(AdManager& adManager, bool enableDebugLog, bool sdkVerboseLogging)
    : BaseClass("AppLovinMax", enableDebugLog),
      adManager(adManager),
      sdkVerboseLogging(sdkVerboseLogging),
      interstitial{AdType::INTERSTITIAL_VIDEO, std::nullopt},
      rewarded{AdType::REWORDED_VIDEO, std::nullopt} {
    logInfo(std::string("AppLovinMax VERSION: ") + VERSION + ", Max plug-in: " + native::Max::extensionVersion());
    isSupportedPlatform = native::Max::isSupported();
    // On an unsupported platform the unit ids stay unset and initSDK returns early, so no bridge
    // is built and checkReady keeps refusing.
    if (!isSupportedPlatform) {
        logInfo("この端末はサポートされていません。");
        return;
    }
    if (OSInfo::isIos()) {
        rewarded.adUnitId = AdUnitSettings::IOS_REWARDED;
        interstitial.adUnitId = AdUnitSettings::IOS_INTERSTITIAL;
        adUnitIdBN = AdUnitSettings::IOS_BANNER;
        adUnitIdMR = AdUnitSettings::IOS_MREC;
    } else {
        rewarded.adUnitId = AdUnitSettings::ANDROID_REWARDED;
        interstitial.adUnitId = AdUnitSettings::ANDROID_INTERSTITIAL;
        adUnitIdBN = AdUnitSettings::ANDROID_BANNER;
        adUnitIdMR = AdUnitSettings::ANDROID_MREC;
    }
    // Unit ids are account settings: the call journal shows them by role only.
    auto& journal = platform::NativeJournal::instance();
    journal.maskAs(*rewarded.adUnitId, "rewarded unit");
    journal.maskAs(*interstitial.adUnitId, "interstitial unit");
    journal.maskAs(*adUnitIdBN, "banner unit");
    journal.maskAs(*adUnitIdMR, "MRec unit");
}

// The timer callbacks and the listeners capture this object, so they are cancelled and removed
// before it goes.
AppLovinMax::~AppLovinMax() {
    stopTimer(interstitial.retryTimer);
    stopTimer(interstitial.loadWatchdog);
    stopTimer(rewarded.retryTimer);
    stopTimer(rewarded.loadWatchdog);
    stopTimer(videoWatchdog);
    if (extension) {
        for (auto id : listeners) extension->removeEventListener(id);
        extension->dispose();
    }
}

// Id 0 means no timer. Clearing the caller's id makes a second stop do nothing.
void AppLovinMax::stopTimer(platform::TimerQueue::TimerId& timer) {
    if (timer != 0) platform::TimerQueue::instance().cancel(timer);
    timer = 0;
}

// Only units whose retry met a suspend are loaded here; the flag is cleared first, so one resume
// gives one load.
void AppLovinMax::onActivate() {
    BaseClass::onActivate();
    for (VideoUnit* unit : {&interstitial, &rewarded}) {
        if (!unit->isSuspendedLoad) continue;
        unit->isSuspendedLoad = false;
        logDebug(std::string("onActivate() @ 中断中に保留したロードを再開: ") + unit->kind);
        load(*unit);
    }
}

// A nullopt id replaces the stored one but starts nothing: initSDK returns before it touches a
// bridge already in place.
void AppLovinMax::setIDFA(const std::optional<std::string>& newIdfa) {
    idfa = newIdfa;
    initSDK();
}

void AppLovinMax::initSDK() {
    logInfo("initSDK() @ SDK を初期化します。");
    if (!isSupportedPlatform) {
        logInfo("initSDK() @ この端末はサポートされていません。");
        return;
    }
    if (!idfa) {
        logInfo("initSDK() @ スキップ: IDFA を取得できていない。");
        return;
    }
    try {
        // Cleared first, so checkReady refuses while the new bridge starts; the SDK's initialised
        // event sets it again.
        isInitializedSDK = false;
        // A repeated start replaces the bridge. The old listeners are removed first, so its last
        // events can't reach this object.
        if (extension) {
            for (auto id : listeners) extension->removeEventListener(id);
            listeners.clear();
            extension->dispose();
            extension.reset();
        }
        extension = std::make_shared<native::Max>();
        extension->initialize(sdkVerboseLogging);
        listen();
        logInfo("initSDK() @ SDK の初期化を開始しました。");
    } catch (const std::exception& e) {
        // Without a bridge checkReady refuses, so a failed start leaves the adapter idle until
        // initSDK runs again.
        extension.reset();
        listeners.clear();
        logError(std::string("initSDK() @ SDK 初期化失敗:") + e.what());
    }
}

void AppLovinMax::listen() {
    for (const std::string* type :
         {&MaxEvent::DID_INITIALIZE_SDK, &MaxEvent::DID_LOAD, &MaxEvent::DID_FAIL_TO_LOAD, &MaxEvent::DID_DISPLAY,
          &MaxEvent::DID_CLICK, &MaxEvent::DID_HIDE, &MaxEvent::DID_FAIL_TO_DISPLAY,
          &MaxEvent::DID_START_REWARDED_VIDEO, &MaxEvent::DID_REWARD_USER, &MaxEvent::DID_COMPLETE_REWARDED_VIDEO,
          &MaxEvent::DID_AD_EXPANDED, &MaxEvent::DID_AD_COLLAPSED}) {
        // The cast is unchecked, so a type may be listed here only if the bridge dispatches it as
        // a MaxEvent. The ids are kept because removing a listener needs them.
        listeners.push_back(extension->addEventListener(
            *type, [this](platform::Event& event) { handle(static_cast<const MaxEvent&>(event)); }));
    }
}

void AppLovinMax::dispose() {
    isInitializedSDK = false;
    stopTimer(interstitial.retryTimer);
    stopTimer(rewarded.retryTimer);
    if (extension) {
        // The views are destroyed through the bridge, so this has to come before the bridge itself
        // is disposed and dropped.
        if (adUnitIdBN) extension->destroyBanner(*adUnitIdBN);
        if (adUnitIdMR) extension->destroyMRec(*adUnitIdMR);
        for (auto id : listeners) extension->removeEventListener(id);
        listeners.clear();
        extension->dispose();
        extension.reset();
    }
    BaseClass::exit();
}

bool AppLovinMax::checkReady(const std::optional<std::string>& adUnitId) const {
    return extension && isInitializedSDK && adUnitId.has_value();
}

void AppLovinMax::showDebugger() {
    if (extension) extension->showMediationDebugger();
}

// A kind other than the interstitial's yields the rewarded unit.
AppLovinMax::VideoUnit& AppLovinMax::unitOfKind(const std::string& kind) {
    return kind == AdType::INTERSTITIAL_VIDEO ? interstitial : rewarded;
}

// The unit is told apart by its address, so callers must pass one of the two members and not a
// copy.
bool AppLovinMax::inStock(const VideoUnit& unit) const {
    if (!extension) return false;
    return &unit == &interstitial ? extension->isReadyInterstitialAd() : extension->isReadyRewardedAd();
}

void AppLovinMax::load(VideoUnit& unit) {
    if (!checkReady(unit.adUnitId)) {
        logWarning(std::string("load() @ 利用不可: ") + unit.kind);
        return;
    }
    // A unit with stock, a load under way, a pending retry or its own video playing is not loaded
    // again. The last case is made up for by finishedVideoAd, which clears the playing kind and
    // then loads.
    if (inStock(unit) || unit.isLoading) return;
    if (unit.retryTimer != 0 && platform::TimerQueue::instance().isPending(unit.retryTimer)) return;
    if (playingVideoAdType == unit.kind) return;
    // The flag and the watchdog are set before the SDK is asked, since loadEnded ignores an answer
    // that finds no load marked.
    unit.isLoading = true;
    VideoUnit* target = &unit;
    unit.loadWatchdog = platform::TimerQueue::instance().startOneShot(loadWatchdogMs, [this, target] {
        // The timer has already fired, so its id is forgotten before loadEnded would cancel it.
        target->loadWatchdog = 0;
        logWarning(std::string("load() @ ロードの応答がないため失敗として扱います: ") + target->kind);
        loadEnded(*target, false);
    });
    if (&unit == &interstitial) {
        extension->loadInterstitialAd();
    } else {
        extension->loadRewardedAd();
    }
}

void AppLovinMax::loadEnded(VideoUnit& unit, bool success) {
    // An answer that arrives after the watchdog has failed the load stops here, so one load is not
    // counted or reported twice. A late success can still show up as stock, which retryDue checks
    // first.
    if (!unit.isLoading) {
        logInfo(std::string("loadEnded() @ ロード中でないため無視: ") + unit.kind);
        return;
    }
    unit.isLoading = false;
    stopTimer(unit.loadWatchdog);
    if (success) {
        unit.retryAttempt = 0;
        stopTimer(unit.retryTimer);
    } else {
        retry(unit);
    }
    const LoadedCallback& hook = &unit == &interstitial ? _interstitialLoadedCallback : _rewardLoadedCallback;
    if (!hook) return;
    // An error in the hook is logged and goes no further, so it can't break out into the timer or
    // SDK event that ended the load.
    try {
        hook(success);
    } catch (const std::exception& e) {
        logError(std::string("loadEnded() @ ロード完了フックでエラー: ") + e.what());
    } catch (...) {
        logError("loadEnded() @ ロード完了フックで不明なエラー");
    }
}

void AppLovinMax::retry(VideoUnit& unit) {
    // While the app is suspended no timer starts and the attempt isn't counted; onActivate picks
    // the load up.
    if (appSuspended()) {
        unit.isSuspendedLoad = true;
        logDebug(std::string("retry() @ 中断中のためロードを保留: ") + unit.kind);
        return;
    }
    // Counted before the delay is worked out: the first failure waits 2000 ms, the next ones 4000,
    // 8000 and 16000. The cap of 4 holds it at 16000 until a success resets the count.
    ++unit.retryAttempt;
    const int64_t delayMs = (int64_t{1} << std::min(4, unit.retryAttempt)) * 1000;
    stopTimer(unit.retryTimer);
    VideoUnit* target = &unit;
    unit.retryTimer = platform::TimerQueue::instance().startOneShot(delayMs, [this, target] {
        target->retryTimer = 0;
        retryDue(*target);
    });
    logInfo(std::string("retry() @ ") + unit.kind + " 試行回数: " + std::to_string(unit.retryAttempt) +
            ", 待ち時間: " + std::to_string(delayMs) + "ms");
}

// The stock may have been filled or the app suspended while the timer ran, so both are asked
// again.
void AppLovinMax::retryDue(VideoUnit& unit) {
    if (inStock(unit)) return;
    if (appSuspended()) {
        unit.isSuspendedLoad = true;
        return;
    }
    load(unit);
}

// A false answer for lack of stock is not final: the load asked for here goes on, and a later call
// can find the video ready.
bool AppLovinMax::isReady(VideoUnit& unit, bool noStockIsWarning) {
    const std::string label = &unit == &interstitial ? "isReadyInterstitial()" : "isReadyRewardedAd()";
    if (!checkReady(unit.adUnitId)) {
        logWarning(label + " @ 利用不可");
        return false;
    }
    if (!inStock(unit)) {
        if (noStockIsWarning) {
            logWarning(label + " @ 在庫なし。ロードします。");
        } else {
            logDebug(label + " @ 在庫なし。ロードします。");
        }
        load(unit);
        return false;
    }
    return true;
}

bool AppLovinMax::isReadyInterstitial() {
    return isReady(interstitial, true);
}

bool AppLovinMax::isReadyRewardedAd() {
    return isReady(rewarded, false);
}

void AppLovinMax::play(VideoUnit& unit, const char* label, const char* noStockWarning) {
    // A second request never takes over the one playing: it is refused and the playing video keeps
    // its requester, its end handling and the resume after it.
    if (_isPlayingVideoAd) {
        logWarning(std::string(label) + " @ 既に再生中のため再生不可");
        return;
    }
    if (!checkReady(unit.adUnitId) || !inStock(unit)) {
        logWarning(std::string(label) + (checkReady(unit.adUnitId) ? noStockWarning : " @ 利用不可"));
        // The kind is set so that finishedVideoAd knows which of the manager's callbacks gets the
        // failure; the video was never marked as playing.
        playingVideoAdType = unit.kind;
        finishedVideoAd(VideoAdResult::FAILED);
        return;
    }
    // Marked playing before the app's own suspend, so the suspend stamps no idle time.
    playingVideoAdType = unit.kind;
    // A reward left over from the previous video must not count for this one.
    isGiveReward = false;
    _isFinishedVideoAd = false;
    _isPlayingVideoAd = true;
    if (&unit == &interstitial) {
        adManager.willPlayInterstitialCallback();
    } else {
        adManager.willPlayRewardedAdCallback();
    }
    // When this fires, finishedVideoAd clears the playing kind, so handle ignores the video's own
    // end if it still arrives.
    stopTimer(videoWatchdog);
    videoWatchdog = platform::TimerQueue::instance().startOneShot(videoWatchdogMs, [this] {
        videoWatchdog = 0;
        logWarning("videoWatchdog @ 動画が終了しないため失敗として扱います。");
        finishedVideoAd(VideoAdResult::FAILED);
    });
    if (&unit == &interstitial) {
        extension->showInterstitialAd();
    } else {
        extension->showRewardedAd();
    }
}

void AppLovinMax::playInterstitial() {
    play(interstitial, "playInterstitial()", " @ インステ在庫なし");
}

void AppLovinMax::playRewardedAd() {
    play(rewarded, "playRewardedAd()", " @ リワード在庫なし");
}

// The state is cleared before the manager is told, because the requester's callback may ask for
// another video straight away. The kind is copied for the same reason: the load at the end needs
// it after the member has been reset or replaced, and load declines if that kind is already
// playing again.
void AppLovinMax::finishedVideoAd(const std::string& result) {
    stopTimer(videoWatchdog);
    _isFinishedVideoAd = true;
    _isPlayingVideoAd = false;
    if (!playingVideoAdType) return;
    const std::string kind = *playingVideoAdType;
    playingVideoAdType.reset();
    if (kind == AdType::INTERSTITIAL_VIDEO) {
        adManager.finishedInterstitialCallback(result);
    } else {
        adManager.finishedRewardedAdCallback(result);
    }
    load(unitOfKind(kind));
}

// isLoadedBanner follows the latest load result, so a failed load after a good one makes this
// false again.
bool AppLovinMax::isReadyBanner() const {
    return checkReady(adUnitIdBN) && isLoadedBanner;
}

void AppLovinMax::showBanner() {
    if (!checkReady(adUnitIdBN)) {
        logWarning("showBanner() @ バナーは利用できません。");
        return;
    }
    extension->showBanner(*adUnitIdBN);
}

void AppLovinMax::hideBanner() {
    if (!checkReady(adUnitIdBN)) {
        logWarning("hideBanner() @ バナーは利用できません。");
        return;
    }
    extension->hideBanner(*adUnitIdBN);
}

bool AppLovinMax::appSuspended() const {
    const IFAdHost* host = adManager.host();
    return host && host->isSuspended();
}

bool AppLovinMax::isReadyMRec() const {
    return checkReady(adUnitIdMR);
}

// Without a host the struct's defaults stay in place: a display 640 wide and a stage of 640 by
// 1120.
AppLovinMax::ScreenValues AppLovinMax::currentScreen() const {
    ScreenValues screen;
    const auto& device = platform::Device::instance();
    screen.resolutionX = device.screenWidth();
    screen.resolutionY = device.screenHeight();
    if (const IFAdHost* host = adManager.host()) {
        screen.displayWidth = host->displayWidth();
        screen.stageWidth = host->adStage().stageWidth();
        screen.stageHeight = host->adStage().stageHeight();
    }
    screen.originalDisplayWidth = MainShori::originalDisplayWidth;
    screen.originalDisplayHeight = MainShori::originalDisplayHeight;
    screen.screenScale = MainShori::screenScale;
    screen.stagePixelWidth = MainShori::STAGE_WIDTH;
    screen.stagePixelHeight = MainShori::STAGE_HEIGHT;
    return screen;
}

AppLovinMax::PixelPlace AppLovinMax::toScreenPixels(bool ios, double width, int centerX, int centerY,
                                                    const ScreenValues& screen) {
    PixelPlace place;
    // A share of the display width becomes the same share of the screen: 300 of 640 on a screen
    // 1280 pixels across gives 600. A display width of 0 gives 0 instead of a division by zero.
    place.width = screen.displayWidth > 0 ? screen.resolutionX * (width / screen.displayWidth) : 0;
    double x = centerX;
    double y = centerY;
    if (ios) {
        // iOS shifts by half the difference between original display and stage, then scales. With
        // centre (320, 560), a display of 640 by 1120, a stage of 640 by 1136 and scale 2, y
        // becomes 560 - 8 = 552 and the place is (640, 1104). Cutting between the steps changes
        // results: 101.5 is cut to 101, and scale 1.5 then gives 151, not 152.
        x = std::trunc(x + (screen.originalDisplayWidth - screen.stageWidth) / 2);
        y = std::trunc(y + (screen.originalDisplayHeight - screen.stageHeight) / 2);
        x = std::trunc(x * screen.screenScale);
        y = std::trunc(y * screen.screenScale);
    } else {
        // Other systems scale first, add the margin around the scaled 640 by 1120 area, then take
        // off the margin around the stage's pixel size. On a 1080 by 1920 screen with scale 1.5
        // and stage pixels of 640 by 1120, centre (400, 900) goes to (600, 1350), then (660,
        // 1470), and ends at (440, 1070).
        x = std::trunc(x * screen.screenScale);
        y = std::trunc(y * screen.screenScale);
        x = std::trunc(x + (screen.resolutionX - 640 * screen.screenScale) / 2);
        y = std::trunc(y + (screen.resolutionY - 1120 * screen.screenScale) / 2);
        x = std::trunc(x - (screen.resolutionX - screen.stagePixelWidth) / 2);
        y = std::trunc(y - (screen.resolutionY - screen.stagePixelHeight) / 2);
    }
    place.x = static_cast<int>(x);
    place.y = static_cast<int>(y);
    return place;
}

void AppLovinMax::showMRec(double width, int centerX, int centerY) {
    if (!checkReady(adUnitIdMR)) {
        logWarning("showMRec() @ MRec は利用できません。");
        return;
    }
    const PixelPlace place = toScreenPixels(OSInfo::isIos(), width, centerX, centerY, currentScreen());
    extension->showMRec(*adUnitIdMR, place.width, place.x, place.y);
}

void AppLovinMax::hideMRec() {
    if (!checkReady(adUnitIdMR)) {
        logWarning("hideMRec() @ MRec は利用できません。");
        return;
    }
    extension->hideMRec(*adUnitIdMR);
}

bool AppLovinMax::isMuted() const {
    return extension && extension->isMuted();
}

void AppLovinMax::mute() {
    if (extension) extension->mute();
}

void AppLovinMax::unmute() {
    if (extension) extension->unmute();
}

void AppLovinMax::logEvent(const MaxEvent& event) const {
    std::string line = event.type() + " @ network: " + event.adNetworkName() + ", placement: " + event.placement() +
                       ", creative: " + event.creativeId();
    if (event.type() == MaxEvent::DID_FAIL_TO_LOAD || event.type() == MaxEvent::DID_FAIL_TO_DISPLAY) {
        line += ", error: " + event.errorCode() + " " + event.errorMessage();
    }
    logDebug(line);
}

void AppLovinMax::handle(const MaxEvent& event) {
    logEvent(event);
    const std::string& type = event.type();
    if (type == MaxEvent::DID_INITIALIZE_SDK) {
        // Set before the loads below, which checkReady would otherwise refuse.
        isInitializedSDK = true;
        if (interstitial.adUnitId) {
            extension->initInterstitialAd(*interstitial.adUnitId);
            load(interstitial);
        }
        if (rewarded.adUnitId) {
            extension->initRewardedAd(*rewarded.adUnitId);
            load(rewarded);
        }
        if (adUnitIdBN) {
            extension->createBanner(*adUnitIdBN, native::MaxAdViewPosition::BOTTOM_CENTER);
            // A banner asked for before the SDK was up (the consent given just now) shows at once.
            if (adManager.isShownFooter()) {
                extension->showBanner(*adUnitIdBN);
            } else {
                extension->hideBanner(*adUnitIdBN);
            }
        }
        if (adUnitIdMR) {
            extension->createMRec(*adUnitIdMR);
            extension->hideMRec(*adUnitIdMR);
        }
        return;
    }
    if (type == MaxEvent::DID_REWARD_USER) {
        // The reward is only noted here; it decides the result when the hide event arrives.
        isGiveReward = true;
        return;
    }
    const std::string& unitId = event.adUnitID();
    VideoUnit* video = nullptr;
    // An unset id equals no event's id, so an event for a unit not in use matches nothing and is
    // dropped below.
    if (interstitial.adUnitId == unitId) video = &interstitial;
    if (!video && rewarded.adUnitId == unitId) video = &rewarded;
    const bool banner = !video && adUnitIdBN == unitId;
    const bool mrec = !video && !banner && adUnitIdMR == unitId;
    if (type == MaxEvent::DID_LOAD || type == MaxEvent::DID_FAIL_TO_LOAD) {
        const bool success = type == MaxEvent::DID_LOAD;
        if (video) {
            loadEnded(*video, success);
        } else if (banner) {
            isLoadedBanner = success;
        } else if (mrec) {
            isLoadedMRec = success;
        }
        return;
    }
    // From here on only video events matter; clicks and displays of the banner and the MRec stop
    // here.
    if (!video) return;
    if (type == MaxEvent::DID_CLICK) {
        // A click alone earns no reward; only the SDK's reward event does.
        logInfo(std::string("didClick @ ") + video->kind);
        adManager.tapVideoAdCallback();
        return;
    }
    if (type != MaxEvent::DID_HIDE && type != MaxEvent::DID_FAIL_TO_DISPLAY) return;
    // An end for a video that is not playing (ended by the watchdog, or never shown) changes nothing.
    if (!playingVideoAdType || *playingVideoAdType != video->kind) {
        logWarning(type + " @ 再生中でない動画の終了のため無視します。");
        return;
    }
    if (type == MaxEvent::DID_FAIL_TO_DISPLAY) {
        finishedVideoAd(VideoAdResult::FAILED);
    } else if (video == &interstitial) {
        finishedVideoAd(VideoAdResult::FINISHED);
    } else {
        // The reward event has to come before the hide: a rewarded video hidden without one ends
        // as canceled.
        finishedVideoAd(isGiveReward ? VideoAdResult::FINISHED : VideoAdResult::CANCELED);
    }
}

}  // namespace tovinka::system::Ad
