#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "system/IFScene.h"
#include "system/IFSceneChanger.h"

namespace tovinka {
class Main;
}
namespace tovinka::platform {
class Shape;
class Sprite;
}  // namespace tovinka::platform
namespace tovinka::lib {
class Loading;
}
namespace tovinka::common {
struct Services;
}

namespace tovinka::system {

class AdManager;

// The only way from one scene to the next: a change closes the curtain, replaces the scene at full
// curtain, waits until frames arrive at a settled rate, shows an interstitial when one is due and
// lifts the curtain as the new scene starts. Also forwards suspend and resume to the running scene.
class SceneController : public IFSceneChanger {
public:
    using InterAdCheckCallback = std::function<bool(const SceneType& maeScene, const SceneType& tugiScene)>;
    using SceneFactory = std::function<std::shared_ptr<IFScene>(const common::Services& services)>;

    SceneController(Main& main, AdManager* adManager, InterAdCheckCallback interAdCheckCallback);
    ~SceneController() override;
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    void set_fps_ok_per(int per = 80);
    void set_fps_ok_sec(double sec = 0.5);
    void onetime_set_fps_ok_per(int per = 80);
    void onetime_set_fps_ok_sec(double sec = 0.5);

    // Appends a scene type and how to build it.
    void registScence(const SceneType& type, SceneFactory factory);
    // Registers a scene class that has a static TYPE; it is built with the root's services when its
    // constructor takes them.
    template <class T>
    void registScence() {
        registScence(T::TYPE, [](const common::Services& services) -> std::shared_ptr<IFScene> {
            if constexpr (std::is_constructible_v<T, const common::Services&>) {
                return std::make_shared<T>(services);
            } else {
                return std::make_shared<T>();
            }
        });
    }
    // The registered types in order.
    std::vector<SceneType> registeredTypes() const;

    void toScene(const SceneType& type) override;
    // Closes the curtain, shows an interstitial and lifts it, without a change; nothing when none is
    // available.
    void showInterNow(const std::string& eventName);
    // The result of a video interstitial started here.
    void interstitialFinishedCallback(const std::string& result);
    void _chudan();
    void _active();
    // Keeps the letterbox bars on top when they are in use.
    void blackObiDisplay();

    // The curtain.
    std::shared_ptr<lib::Loading> loading;

    // The current scene (null until built at full curtain) and its type.
    const std::shared_ptr<IFScene>& currentScene() const { return targetScene; }
    const SceneType& currentType() const { return targetClass; }
    const SceneType& previousType() const { return beforeClass; }
    // The current scene has been started.
    bool isStarted() const { return is_start; }
    // A change or an interstitial-now is under way.
    bool isBusy() const { return stepId != 0; }
    // The settled rate for the change under way has been reached.
    bool isSettled() const { return fps_ok_flg == 1; }
    // Frames needed within the window for the change under way.
    double settleThreshold() const;

private:
    enum class Step { None, Change, InterNow };

    void startChange();
    bool interstitialAvailable() const;
    bool startInterstitial();
    void registerStep(Step step);
    void unregisterStep();
    void changeStep();
    void interNowStep();
    void fullCurtain();
    void deleteScene(std::shared_ptr<IFScene>& scene);
    void buildScene();
    void lift();
    void showTransferPopupIfNeeded();
    void curtainOnTop();

    Main& main;
    AdManager* adManager;
    InterAdCheckCallback interAdCheckCallback;
    std::vector<std::pair<SceneType, SceneFactory>> registry;

    SceneType targetClass;
    std::shared_ptr<IFScene> targetScene;
    SceneType beforeClass;
    std::shared_ptr<IFScene> beforeScene;
    IFScene* chudanScene = nullptr;
    bool is_start = false;
    int32_t firstLoadFlg = 0;
    int32_t changeDiv = 0;
    int32_t fps_ok_flg = 0;
    int32_t fpsCnt = 0;
    int64_t fpsCheckTime = 0;
    // Windows that passed without settling in the change under way.
    int32_t fpsWindowMisses = 0;
    double def_fps_ok_per = 0.8;
    double def_fps_ok_sec = 0.5;
    double onetime_fps_ok_per = 0;
    double onetime_fps_ok_sec = 0;
    double use_fps_ok_per = 0.8;
    double use_fps_ok_sec = 0.5;
    bool showInterFlg = false;
    std::optional<std::string> currentInterEventTag;
    bool cm_disp_checkFlg = false;
    int32_t inter_hairu_flg = 0;
    int32_t inter_hairu_cnt = 0;
    bool fullCurtainDone = false;

    std::shared_ptr<platform::Sprite> ticker;
    platform::ListenerId stepId = 0;
    std::shared_ptr<platform::Shape> topObi;
    std::shared_ptr<platform::Shape> bottomObi;
};

}  // namespace tovinka::system
