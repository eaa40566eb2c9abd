/*
 * Connects the root's stage, sound, ads, scenes and services to the platform's lifecycle. init
 * measures the window, writes the fit into the root and the stage, creates the services and
 * registers the lifecycle listeners last, so a suspend or resume finds everything in place.
 * deactivate and activate form a pair guarded by root.chudanFlg, which makes a repeated call
 * harmless to the saved frame rate and suspend time. chudanSystemFlg marks a suspend the app asked
 * for itself; the resume from it skips both the reboot to the title and the interstitial.
 */
#include "system/MainShori.h"

#include <cassert>
#include <cmath>

#include "Main.h"
#include "lib/Loading.h"
#include "lib/SoundMaster.h"
#include "platform/audio/AudioMixer.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/sdk/NativeJournal.h"
#include "platform/time/LocalDate.h"
#include "system/AdManager.h"
#include "system/MyAnalytics.h"
#include "system/MyClickManager.h"
#include "system/MyOptIn.h"
#include "system/MyShare.h"
#include "system/MySqlLite.h"
#include "system/MyTenjin.h"
#include "system/OSInfo.h"
#include "system/SceneController.h"

namespace tovinka::system {

namespace {

// The first MainShori constructed; the static entry points work on it and do nothing while it is
// null.
MainShori* g_instance = nullptr;

int64_t nowSec() {
    return platform::LocalDate::nowMs() / 1000;
}

}  // namespace

MainShori::MainShori(Main& root) : BaseClass("MainShori"), root(root) {
    if (!g_instance) g_instance = this;
}

// The listeners capture this, so they have to be removed before the object goes.
MainShori::~MainShori() {
    for (auto id : lifecycleListeners) platform::Lifecycle::instance().removeListener(id);
    stopSoundCheck();
    if (g_instance == this) g_instance = nullptr;
}

MainShori* MainShori::instance() {
    return g_instance;
}

// Keeps one side of the 640 × 1120 design and stretches the other. A 1170 × 2532 screen has aspect
// 2.16, above 1.75, so the height becomes 1385, is capped to 1270, and gives scale 1170 / 640 =
// 1.83 and adjY 75. A 1536 × 2048 screen is wider than the design: width 840, height 1120, adjY 0.
// A zero or negative size keeps the design extent.
MainShori::ScreenFit MainShori::fitScreen(double resX, double resY, bool windows) {
    constexpr double kAspect = 1120.0 / 640.0;
    ScreenFit fit;
    if (resX > 0 && resY > 0) {
        const double aspect = resY / resX;
        if (aspect < kAspect) {
            fit.displayWidth = static_cast<int32_t>(1120 * resX / resY);
        } else if (aspect > kAspect) {
            fit.displayHeight = static_cast<int32_t>(640 * resY / resX);
        }
    }
    // Taken before the desktop override and the height cap, so these keep the uncapped extent.
    fit.originalDisplayWidth = fit.displayWidth;
    fit.originalDisplayHeight = fit.displayHeight;
    if (windows) {
        fit.displayHeight = 1120;
        fit.displayWidth = 640;
    }
    if (fit.displayHeight > 1270) {
        fit.displayHeight = 1270;
        fit.kuroobi = USE_FILL_BLACK;
    }
    // An extent wider than high is scaled by height, otherwise by width: 1920 × 1080 gives 1991 ×
    // 1120 and 1080 / 1120 = 0.96.
    fit.screenScale =
        fit.displayWidth > fit.displayHeight ? resY / fit.displayHeight : resX / fit.displayWidth;
    fit.adjY = std::min(80, static_cast<int32_t>((fit.displayHeight - 1120) / 2));
    return fit;
}

void MainShori::init(bool enableDebugLog) {
    isEnabledDebugLog = enableDebugLog;
    MyTenjin::registerAppForAdNetworkAttribution();
    getAirVerFromManifest();
    getAppVerFromManifest();

    auto& lifecycle = platform::Lifecycle::instance();
    if (OSInfo::isIos()) {
        lifecycle.setKeepAwake(true);
        lifecycle.setAmbientAudio(true);
    }

    const auto& device = platform::Device::instance();
    STAGE_WIDTH = device.windowWidth();
    STAGE_HEIGHT = device.windowHeight();
    root.fps = static_cast<int32_t>(root.stage().frameRate());
    // The window is the screen: full screen on phones, the app's own window on the desktop.
    const ScreenFit fit = fitScreen(STAGE_WIDTH, STAGE_HEIGHT, OSInfo::isWindows());
    originalDisplayWidth = fit.originalDisplayWidth;
    originalDisplayHeight = fit.originalDisplayHeight;
    screenScale = fit.screenScale;
    if (fit.kuroobi) {
        kuroobiFlg = true;
        logInfo(name, "init() @ 黒帯を使用します。");
    }
    root.displayWidth_ = fit.displayWidth;
    root.displayHeight_ = fit.displayHeight;
    root.adjY = fit.adjY;
    root.stage().setStageWidth(fit.displayWidth);
    root.stage().setStageHeight(fit.displayHeight);
    logDebug("init() @ 表示領域: " + std::to_string(fit.displayWidth) + " x " +
             std::to_string(fit.displayHeight) + ", adjY: " + std::to_string(fit.adjY) +
             ", fps: " + std::to_string(root.fps));

    tenjin = std::make_unique<MyTenjin>();
    analytics = std::make_unique<MyAnalytics>();
    // The second callback hands over the held advertising id before the footer is shown, and needs
    // the ad manager to exist by then.
    optIn = std::make_unique<MyOptIn>(
        root, [this](const std::string& idfa) { idfaCallback(idfa); },
        [this] {
            handOverIdfa();
            assert(root.adManager);
            root.adManager->showFooter();
        },
        [this] { root.sceneControlToTitleScene(); });
    share = std::make_unique<MyShare>();

    // Platform events pass false, so these suspends, unlike the app's own, can lead to the reboot
    // or the interstitial on resume.
    lifecycleListeners.push_back(
        lifecycle.addListener(platform::Lifecycle::Event::Activate, [this] { activate(false); }));
    lifecycleListeners.push_back(
        lifecycle.addListener(platform::Lifecycle::Event::Deactivate, [this] { deactivate(false); }));
    lifecycleListeners.push_back(lifecycle.addListener(platform::Lifecycle::Event::Exit, [this] { exit(); }));
}

// Takes what follows the last slash of the namespace: "a/b/33.1" gives "33.1". Without a slash the
// whole text is used, and an empty result becomes "0".
void MainShori::getAirVerFromManifest() {
    const std::string ns = platform::Lifecycle::instance().manifestNamespace();
    const size_t slash = ns.rfind('/');
    const std::string version = ns.substr(slash == std::string::npos ? 0 : slash + 1);
    airVer = version.empty() ? std::string(1, '0') : version;
}

void MainShori::getAppVerFromManifest() {
    vNo = platform::Lifecycle::instance().appVersion();
}

void MainShori::idfaCallback(const std::string& idfa) {
    // The advertising id never reaches the log; the journal shows it by its role.
    logInfo(name, "idfaCallback() @ IDFA: " + MyOptIn::describeIdfa(idfa));
    platform::NativeJournal::instance().maskAs(idfa, "advertising id");
    // A newer id replaces one still waiting.
    heldIdfa = idfa;
    // No tracking before consent: the id waits until the player has agreed.
    if (getFromDB("consentAccepted", SaveValue(0)).toInt() != 1) {
        logInfo(name, "idfaCallback() @ 同意前のため IDFA を保留します。");
        return;
    }
    handOverIdfa();
}

// The held id is cleared before it is passed on, so a second call does nothing until a new id
// arrives.
void MainShori::handOverIdfa() {
    if (!heldIdfa) return;
    const std::string idfa = *heldIdfa;
    heldIdfa.reset();
    if (tenjin) tenjin->setIDFA(idfa);
    if (root.adManager) root.adManager->setIDFA(idfa);
}

void MainShori::deactivate(bool fromSystem) {
    onDeactivate();
    logInfo(name, std::string("アプリ中断") + (fromSystem ? "(システム呼び出し)" : ""));
    // Set ahead of the check below, so an app request during a running suspend still marks it.
    if (fromSystem) chudanSystemFlg = true;
    // A second pass would store the already stopped frame rate of 0 in root.fps and move the
    // suspend time forward.
    if (root.chudanFlg == 1) {
        logInfo(name, "deactivate() @ すでに中断しているのでスキップ。");
        return;
    }
    root.chudanFlg = 1;
    if (OSInfo::isIos()) platform::Lifecycle::instance().setKeepAwake(false);
    if (root.so) {
        // Whole seconds of the suspend's start, flushed at once so that isRebootDue can measure
        // the time away.
        root.so->data["lastAppData"] = SaveValue(static_cast<double>(nowSec()));
        root.so->flush();
    }
    if (root.myClickManager) root.myClickManager->moveTimerStopAll();
    if (root.sceneController) root.sceneController->_chudan();
    if (root.soundMaster) {
        root.soundMaster->chudanBGM();
        root.soundMaster->chudanSEAll();
    }
    if (root.adManager) root.adManager->hideAllAds();
    if (analytics) analytics->onDeactivate();
    if (tenjin) tenjin->onDeactivate();
    root.deactivateCallback();
    platform::AudioMixer::instance().stopAll();
    startSoundCheck();
    // Read before the rate drops to 0; activate restores the stage from it.
    root.fps = static_cast<int32_t>(root.stage().frameRate());
    root.stage().setFrameRate(0);
}

void MainShori::activate(bool fromSystem) {
    onActivate();
    logInfo(name, std::string("アプリ復帰") + (fromSystem ? "(システム呼び出し)" : ""));
    // When the platform has already resumed the app, the app's own later activate ends here and
    // still clears the mark.
    if (root.chudanFlg == 0) {
        logInfo(name, "activate() @ 中断していないためスキップ。");
        chudanSystemFlg = false;
        return;
    }
    root.chudanFlg = 0;
    if (OSInfo::isIos()) {
        platform::Lifecycle::instance().setKeepAwake(true);
        platform::Lifecycle::instance().setAmbientAudio(true);
    }
    // Must come before the sound is replayed, or the check would silence it again.
    stopSoundCheck();
    root.stage().setFrameRate(root.fps);
    root.activateCallback();
    if (analytics) analytics->onActivate();
    if (tenjin) tenjin->onActivate();
    if (root.soundMaster) {
        root.soundMaster->rePlayBGM();
        root.soundMaster->rePlaySEAll();
    }
    if (root.adManager) {
        root.adManager->onActivate();
        root.adManager->unHideAllAds();
    }
    if (root.sceneController) root.sceneController->_active();
    // Checked once everything is running again; a reboot replaces the interstitial.
    if (isRebootDue()) {
        reboot(root);
        return;
    }
    showResumeInterstitial();
    // Cleared last because isRebootDue and showResumeInterstitial read it. A platform resume
    // leaves it set for the app's own activate to clear.
    if (fromSystem) chudanSystemFlg = false;
}

// With rebootMinutes at 15, 900 seconds away is due and 899 is not. A missing, zero or non-finite
// time counts as never suspended, and a clock set back gives a negative difference, so neither is
// due.
bool MainShori::isRebootDue() {
    if (chudanSystemFlg) return false;
    if (!root.so) return false;
    const int64_t now = nowSec();
    const auto it = root.so->data.find("lastAppData");
    const double stored = it == root.so->data.end() ? 0 : it->second.toNumber();
    const int64_t last = std::isfinite(stored) ? static_cast<int64_t>(stored) : 0;
    logInfo(name, "isRebootDue() @ now: " + std::to_string(now) + ", lastAppData: " + std::to_string(last) +
                      ", diff: " + std::to_string(now - last));
    if (last == 0) return false;
    return now - last >= static_cast<int64_t>(root.rebootMinutes) * 60;
}

// Ads are closed and sound is stopped before the change to the title is asked for.
void MainShori::reboot(Main& main) {
    logInfo(name, "reboot() @ タイトルに戻ります。");
    main.rebootCallback();
    chudanSystemFlg = false;
    if (main.adManager) {
        main.adManager->closeAllAdsAndJisha();
        main.adManager->reset();
    }
    if (main.soundMaster) {
        main.soundMaster->stopBGM();
        main.soundMaster->stopSEAll();
    }
    if (main.sceneController) main.sceneController->toScene(main.titleSceneClass);
}

void MainShori::showResumeInterstitial() {
    if (chudanSystemFlg) return;
    // The consent dialog's mark is used up here, so it holds back only one interstitial.
    if (optIn && optIn->dialogDisplayed) {
        optIn->dialogDisplayed = false;
        logInfo(name, "showResumeInterstitial() @ トラッキングの確認の直後のためスキップします。");
        return;
    }
    if (!root.adManager) return;
    AdManager& ads = *root.adManager;
    // The ad manager must allow resume ads, have one ready and not be showing its own promotion; a
    // visible loading screen also blocks it.
    if (!ads.getChudanFukkiOn() || !ads.isReadyInterAdRectan() || ads._is_disp_jishaZengamen()) return;
    if (root.sceneController && root.sceneController->loading->isShown()) return;
    logInfo(name, "showInterAd() @ 中断復帰で静止インステ表示します。");
    ads._start_interAdMC("Chudan");
    if (root.sceneController) root.sceneController->blackObiDisplay();
}

// The root's callback runs first, while the process is still alive; terminate comes last.
void MainShori::exit() {
    logInfo(name, "exit() @ アプリを終了します。");
    root.exitCallback();
    BaseClass::exit();
    platform::Lifecycle::instance().terminate(0);
}

// Uses the default fromSystem = true, so it counts as the app's own suspend; both parameters are
// ignored.
void MainShori::_chudan(Main* main, bool playVideo) {
    if (g_instance) g_instance->deactivate();
}

void MainShori::_active(Main* main, int _chudan_sec) {
    if (g_instance) g_instance->activate();
}

// Stops the mixer again on every ENTER_FRAME, so sound started during the suspend is cut off. A
// nonzero soundCheckId means the check is running, which keeps it from being added twice.
void MainShori::startSoundCheck() {
    if (soundCheckId != 0) return;
    if (!soundCheckSource) soundCheckSource = std::make_shared<platform::EventDispatcher>();
    soundCheckId = soundCheckSource->addEventListener(
        platform::Event::ENTER_FRAME, [](platform::Event&) { platform::AudioMixer::instance().stopAll(); });
}

void MainShori::stopSoundCheck() {
    if (soundCheckId == 0 || !soundCheckSource) return;
    soundCheckSource->removeEventListener(soundCheckId);
    soundCheckId = 0;
}

}  // namespace tovinka::system
