/*
 * Runs scene changes and stand-alone interstitials as small state machines advanced once per
 * frame. toScene retires the running scene and starts the curtain; an ENTER_FRAME listener on
 * ticker then calls changeStep until lift removes it. Once the curtain is closed, the old scene is
 * deleted and the new one built, but the new scene starts only when the frame rate has settled, or
 * enough windows have missed, and no ad is showing. showInterNow uses the same listener slot,
 * curtain and inter_hairu counters without touching the scene, so only one of the two sequences
 * can be active at a time.
 */
#include "system/SceneController.h"

#include <cassert>
#include <cmath>

#include "Main.h"
#include "lib/Loading.h"
#include "lib/SoundMaster.h"
#include "platform/core/Clock.h"
#include "platform/display/Shape.h"
#include "system/AdManager.h"
#include "system/BaseClass.h"
#include "system/DataIkouPop.h"
#include "system/MainShori.h"
#include "system/MyClickManager.h"
#include "system/MyOptIn.h"
#include "system/MySqlLite.h"

namespace tovinka::system {

namespace {

constexpr const char* kTag = "SceneController";
// Windows that may pass without settling before the curtain lifts anyway.
constexpr int32_t kMaxWindowMisses = 3;

// Monotonic time, so setting the device clock cannot distort the measurement of a frame window.
int64_t nowMs() {
    return platform::Clock::instance().monotonicMs();
}

// Gives null for an empty pointer and for a scene that is not a DisplayObject; callers must test
// the result.
platform::DisplayObject* displayOf(const std::shared_ptr<IFScene>& scene) {
    return dynamic_cast<platform::DisplayObject*>(scene.get());
}

}  // namespace

SceneController::SceneController(Main& main, AdManager* adManager, InterAdCheckCallback interAdCheckCallback)
    : loading(std::make_shared<lib::Loading>()),
      main(main),
      adManager(adManager),
      interAdCheckCallback(std::move(interAdCheckCallback)),
      ticker(std::make_shared<platform::Sprite>()) {
    // Already uses main's display height and child list, so both must be usable when the
    // controller is constructed.
    blackObiDisplay();
}

SceneController::~SceneController() {
    // The listener captures this, so it must be gone before the members are.
    unregisterStep();
}

void SceneController::set_fps_ok_per(int per) {
    // Percent to fraction, 80 to 0.8. startChange copies the value, so a change already under way
    // keeps its old threshold.
    def_fps_ok_per = per / 100.0;
}

void SceneController::set_fps_ok_sec(double sec) {
    def_fps_ok_sec = sec;
}

void SceneController::onetime_set_fps_ok_per(int per) {
    // Overrides the default for one change and is cleared when that change completes. Zero or less
    // means no override.
    onetime_fps_ok_per = per / 100.0;
}

void SceneController::onetime_set_fps_ok_sec(double sec) {
    onetime_fps_ok_sec = sec;
}

void SceneController::registScence(const SceneType& type, SceneFactory factory) {
    // Duplicates are not rejected; buildScene uses the last entry of a type.
    registry.emplace_back(type, std::move(factory));
}

std::vector<SceneType> SceneController::registeredTypes() const {
    std::vector<SceneType> types;
    for (const auto& entry : registry) types.push_back(entry.first);
    return types;
}

double SceneController::settleThreshold() const {
    // With 30 fps and the defaults: trunc(30 * 0.5) = 15 frames, times 0.8 gives 12 frames needed
    // per window.
    return std::trunc(main.fps * use_fps_ok_sec) * use_fps_ok_per;
}

void SceneController::toScene(const SceneType& type) {
    changeDiv = 0;
    // With no current scene, as when the last requested one was not built yet, beforeScene and
    // beforeClass keep naming the scene that really ran before.
    if (targetScene) {
        beforeScene = targetScene;
        beforeClass = targetClass;
        // Cleared before _remove, so currentScene() is already null while the old scene reacts.
        // beforeScene keeps the object alive until full curtain.
        targetScene.reset();
        beforeScene->_remove();
    }
    targetClass = type;
    startChange();
}

void SceneController::startChange() {
    cm_disp_checkFlg = true;
    currentInterEventTag = "SceneChange";
    is_start = false;
    fullCurtainDone = false;
    // The very first scene has no predecessor and is not counted.
    if (adManager && !beforeClass.empty()) adManager->addSceneChangeCnt();
    // The callback is asked even if no ad is available, and after the change has been counted.
    const bool due = interAdCheckCallback && interAdCheckCallback(beforeClass, targetClass);
    showInterFlg = due && interstitialAvailable();
    inter_hairu_flg = 0;
    inter_hairu_cnt = 0;
    if (adManager) adManager->closeAllAdsAndJisha();

    fpsCnt = 0;
    fpsCheckTime = nowMs();
    fpsWindowMisses = 0;
    // The thresholds are fixed here for the whole change.
    use_fps_ok_per = onetime_fps_ok_per > 0 ? onetime_fps_ok_per : def_fps_ok_per;
    use_fps_ok_sec = onetime_fps_ok_sec > 0 ? onetime_fps_ok_sec : def_fps_ok_sec;
    fps_ok_flg = 0;
    registerStep(Step::Change);

    if (showInterFlg) {
        loading->changeToPreInter();
    } else {
        loading->changeToLoading();
    }
    curtainOnTop();
    loading->startFadeOut();
    if (main.soundMaster) main.soundMaster->sm.no_play_del_all();
    // Comes after curtainOnTop so that the bars lie above the curtain.
    blackObiDisplay();
}

bool SceneController::interstitialAvailable() const {
    if (!adManager) return false;
    if (adManager->isSinsaMode() || adManager->isNoAdMode()) return false;
    // An interstitial that is already showing rules out a second one.
    if (adManager->_is_disp_interAdMC()) return false;
    return adManager->isReadyInterstitial() || adManager->isReadyInterAdRectan();
}

bool SceneController::startInterstitial() {
    // Needs a non-null adManager; both callers get here only after interstitialAvailable()
    // returned true. The video is preferred and the rectangle is the fallback.
    if (adManager->isReadyInterstitial()) {
        // The tag is taken out before playing, so it is used for one video only.
        const std::string tag = currentInterEventTag.value_or("");
        currentInterEventTag.reset();
        adManager->playInterstitial(
            tag, [this](const std::string& result) { interstitialFinishedCallback(result); }, "SceneChange");
        // True means started, not finished. The step functions find the end by polling the ad
        // state each frame.
        return true;
    }
    if (adManager->isReadyInterAdRectan()) {
        adManager->_start_interAdMC("SceneChange");
        return true;
    }
    return false;
}

void SceneController::interstitialFinishedCallback(const std::string& result) {
    if (!adManager) return;
    // A failed video is replaced by the rectangle when one is ready; the end callback is called
    // here only if there is no replacement. The condition is reset only for other results.
    if (result == "failed" || result == "timeout") {
        if (adManager->isReadyInterAdRectan()) {
            adManager->_start_interAdMC("SceneChange");
        } else {
            adManager->callInterAdEndCallback();
        }
        return;
    }
    adManager->callInterAdEndCallback();
    adManager->resetInterAdCondition();
}

void SceneController::registerStep(Step step) {
    // Drops the previous step first, so at most one listener runs and stepId always names it.
    unregisterStep();
    stepId = ticker->addEventListener(platform::Event::ENTER_FRAME, [this, step](platform::Event&) {
        if (step == Step::Change) {
            changeStep();
        } else {
            interNowStep();
        }
    });
}

void SceneController::unregisterStep() {
    // 0 stands for no listener, which makes repeated calls harmless and is what isBusy() tests.
    if (stepId == 0) return;
    ticker->removeEventListener(stepId);
    stepId = 0;
}

void SceneController::changeStep() {
    // While chudanFlg is 1 no frames are counted but the clock runs on, so a window interrupted
    // this way usually ends as a miss.
    if (main.chudanFlg == 1) return;
    // Frames during the fade count too, but the window is judged only after it. A fade longer than
    // the window therefore costs one miss.
    ++fpsCnt;
    if (loading->isFadingOut()) return;
    // The flag limits this to once per change, although the curtain stays closed for many frames.
    if (!fullCurtainDone && loading->isFinishedFadeOut()) {
        fullCurtainDone = true;
        fullCurtain();
    }
    if (fps_ok_flg == 0) {
        if (fpsCnt >= settleThreshold()) {
            const int64_t now = nowMs();
            // The frames must also have arrived in time: with 30 fps and the defaults, 12 frames
            // within 500 ms, which is at least 24 fps.
            if (now - fpsCheckTime <= 1000 * use_fps_ok_sec) {
                // The third miss lifts the curtain anyway, so a slow device does not wait forever.
                fps_ok_flg = 1;
            } else if (++fpsWindowMisses >= kMaxWindowMisses) {
                BaseClass::logWarning(kTag, "changeStep() @ フレームレートが安定しないまま" +
                                                std::to_string(kMaxWindowMisses) +
                                                "回経過したので幕を上げます。");
                fps_ok_flg = 1;
            } else {
                // A miss starts a new window with both the count and the time reset.
                fpsCnt = 0;
                fpsCheckTime = now;
            }
        }
        // Even a window that has just settled waits for the next frame before going on.
        return;
    }
    // Holds the curtain while an ad is up, including one started further down on an earlier frame.
    if (adManager && (adManager->_is_disp_interAdMC() || adManager->isPlayingVideoAd())) {
        loading->keepFadeOut();
        return;
    }
    if (showInterFlg) {
        // inter_hairu_flg goes from 0 to 2 (waiting) to 3 (done), one return at a time.
        if (inter_hairu_flg == 0) {
            inter_hairu_flg = 2;
            inter_hairu_cnt = 0;
            return;
        }
        if (inter_hairu_flg == 2) {
            // A pause of 0.4 seconds' worth of frames before the ad: 12 at 30 fps.
            if (++inter_hairu_cnt >= main.fps / 2.5) inter_hairu_flg = 3;
            return;
        }
        // Allows a single attempt. When the ad has ended, this is false and control falls through
        // to lift().
        if (cm_disp_checkFlg) {
            cm_disp_checkFlg = false;
            if (startInterstitial()) {
                loading->keepFadeOut();
                return;
            }
        }
    }
    lift();
    showTransferPopupIfNeeded();
    // Set before _start, so the scene already counts as started inside its own start.
    is_start = true;
    // The scene may ask for the next change from its own start; everything of this change is done.
    onetime_fps_ok_per = 0;
    onetime_fps_ok_sec = 0;
    // Null if the type was not registered. If _start calls toScene, beforeScene takes over the
    // pointer and the scene outlives this call.
    if (targetScene) targetScene->_start();
}

void SceneController::fullCurtain() {
    // The old scene goes first, so the two scenes are never on the display list together.
    deleteScene(beforeScene);
    buildScene();
    if (main.so) main.so->backupEXE();
    // buildScene has just added the new scene above the curtain, so the curtain and then the bars
    // must be raised again.
    curtainOnTop();
    blackObiDisplay();
    loading->keepFadeOut();
    if (adManager && adManager->_is_disp_interAdMC()) adManager->interAdKeepTop();
    MainShori* shori = main.mainShori.get();
    // Considered only when the scene being left is the title scene.
    if (beforeClass == main.titleSceneClass && shori && shori->optIn &&
        shori->optIn->shouldShowOptInDialogs()) {
        shori->optIn->showOptInDialogs();
    }
}

void SceneController::deleteScene(std::shared_ptr<IFScene>& scene) {
    if (!scene) return;
    // The parameter refers to the member itself. Clearing it first means calls made from _delete
    // no longer find the scene, while this copy keeps it alive to the end.
    auto keep = scene;
    scene.reset();
    keep->_delete();
    platform::DisplayObject* display = displayOf(keep);
    if (main.myClickManager) main.myClickManager->removeEventListenerAll(display);
    if (display && display->parent()) display->parent()->removeChild(display);
}

void SceneController::buildScene() {
    SceneFactory factory;
    for (const auto& entry : registry) {
        // No break, so a later registration of the same type overrides an earlier one.
        if (entry.first == targetClass) factory = entry.second;
    }
    // targetScene stays null, but the change goes on and the curtain lifts without a scene.
    if (!factory) {
        BaseClass::logError(kTag, "★ERROR:" + targetClass + "はシーンコントローラーに登録されていません！！");
        return;
    }
    // Runs once per controller, just before the first scene is built.
    if (firstLoadFlg == 0) {
        firstLoadFlg = 1;
        main.appStartCallback();
    }
    // Scenes are built only once the root has its services (after the master files arrived).
    const common::Services* services = main.services();
    assert(services != nullptr);
    targetScene = factory(*services);
    if (auto* display = displayOf(targetScene)) main.addChild(display->shared_from_this());
    blackObiDisplay();
}

void SceneController::lift() {
    inter_hairu_flg = 0;
    inter_hairu_cnt = 0;
    AdManager* ads = adManager;
    // Captures the ad manager pointer and not this, so the callback does not depend on the
    // controller; the ad manager must still exist when it runs.
    loading->startFadeIn([ads] {
        if (ads) ads->unHideAllAds();
    });
    // From here isBusy() is false, even if the curtain is still opening.
    unregisterStep();
}

void SceneController::showTransferPopupIfNeeded() {
    if (!main.so) return;
    const auto it = main.so->data.find("dataikou");
    const bool pending = it != main.so->data.end() && it->second.toInt() == 1;
    // Decided afresh at the end of each change; when neither condition holds, the popup is closed.
    if (main.so->torikomiSaikidou || pending) {
        main.dataIkouPop->show();
    } else {
        main.dataIkouPop->close();
    }
}

void SceneController::curtainOnTop() {
    // Relies on adding an existing child again to move it to the front.
    main.addChild(loading);
}

void SceneController::showInterNow(const std::string& eventName) {
    // Also guarantees interNowStep a non-null adManager.
    if (!interstitialAvailable()) return;
    cm_disp_checkFlg = true;
    currentInterEventTag = eventName;
    inter_hairu_flg = 0;
    inter_hairu_cnt = 0;
    loading->changeToShowInterNow();
    curtainOnTop();
    if (adManager) adManager->closeRectan();
    loading->startFadeOut();
    registerStep(Step::InterNow);
}

void SceneController::interNowStep() {
    if (main.chudanFlg == 1) return;
    if (loading->isFadingOut()) return;
    // Repeated on each frame with the curtain closed, so nothing added meanwhile stays above it.
    if (loading->isFinishedFadeOut()) {
        curtainOnTop();
        loading->keepFadeOut();
    }
    if (adManager->_is_disp_interAdMC() || adManager->isPlayingVideoAd()) {
        loading->keepFadeOut();
        return;
    }
    // Unlike changeStep, this falls through, so the wait starts on the same frame.
    if (inter_hairu_flg == 0) {
        inter_hairu_flg = 2;
        inter_hairu_cnt = 0;
    }
    if (inter_hairu_flg == 2) {
        // Waits about 0.83 seconds' worth of frames: at 30 fps the 25th frame goes on.
        if (++inter_hairu_cnt < main.fps / 1.2) return;
        inter_hairu_flg = 3;
    }
    if (cm_disp_checkFlg) {
        cm_disp_checkFlg = false;
        if (startInterstitial()) {
            loading->keepFadeOut();
            return;
        }
    }
    // Reached when no ad could be started, or on a later frame when the started one has ended.
    lift();
}

void SceneController::_chudan() {
    if (!is_start || !targetScene) return;
    // Remembered for identity only; _active compares this pointer and never dereferences it.
    chudanScene = targetScene.get();
    try {
        targetScene->_chudan();
    } catch (const std::exception& e) {
        BaseClass::logError(kTag, std::string("_chudan() @ ") + e.what());
    }
}

void SceneController::_active() {
    // Resume goes only to the scene that got the suspend. A scene that has replaced it since was
    // never suspended and is skipped.
    if (!is_start || !targetScene || targetScene.get() != chudanScene) return;
    try {
        targetScene->_active();
    } catch (const std::exception& e) {
        BaseClass::logError(kTag, std::string("_active() @ ") + e.what());
    }
}

void SceneController::blackObiDisplay() {
    if (!MainShori::kuroobiFlg) return;
    // Built once; a later change of display height does not move the bars.
    if (!topObi) {
        const int half = (main.displayHeight() - Main::stageHeight) / 2;
        topObi = std::make_shared<platform::Shape>();
        bottomObi = std::make_shared<platform::Shape>();
        for (auto& bar : {topObi, bottomObi}) {
            bar->graphics().beginFill(0x000000);
            bar->graphics().drawRect(0, 0, Main::stageWidth, 150);
            bar->graphics().endFill();
        }
        // With half = 88 the top bar spans -237 to -87 and the bottom one starts 87 below the
        // stage, so each overlaps the computed display edge by one pixel.
        topObi->setY(-half - 150 + 1);
        bottomObi->setY(Main::stageHeight + half - 1);
    }
    // Added again on each call so that the bars end up above whatever was added since.
    main.addChild(topObi);
    main.addChild(bottomObi);
}

}  // namespace tovinka::system
