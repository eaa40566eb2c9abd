#include "Pro.h"
#include "platform/device/Device.h"
#include "scenes/BaseScene.h"
#include "support/ShellFixture.h"

namespace tovinka::testing {
namespace {

using platform::Log;

// A scene that counts its lifecycle calls and may ask for a change from its own start.
class ProbeScene : public scenes::BaseScene {
public:
    explicit ProbeScene(const common::Services& services) : BaseScene(services) {}
    static inline int starts = 0, removes = 0, deletes = 0, chudans = 0, actives = 0;
    static inline std::string nextFromStart;
    static void reset() {
        starts = removes = deletes = chudans = actives = 0;
        nextFromStart.clear();
    }
    void _start() override {
        ++starts;
        BaseScene::_start();
        if (!nextFromStart.empty()) {
            const std::string next = std::exchange(nextFromStart, "");
            services->scenes.toScene(next);
        }
    }
    void _remove() override {
        ++removes;
        BaseScene::_remove();
    }
    void _delete() override {
        ++deletes;
        BaseScene::_delete();
    }
    void _chudan() override {
        ++chudans;
        BaseScene::_chudan();
    }
    void _active() override {
        ++actives;
        BaseScene::_active();
    }
    system::SceneType sceneType() const override { return "ProbeScene"; }
};

class SceneChangeTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ProbeScene::reset();
        boot();
        main->sceneController->registScence("ProbeScene",
                                             [](const common::Services& services) {
            return std::make_shared<ProbeScene>(services);
        });
    }
    system::SceneController& controller() { return *main->sceneController; }
};

TEST_F(SceneChangeTest, TheFirstChangeSettlesOnItsShortWindow) {
    // Fresh run: the title was the first change; check how it went from the log of frames.
    shutDown();
    main = Main::create(*stage);
    const int toBuilt = framesUntil([this] { return controller().currentScene() != nullptr; }, 300);
    ASSERT_GT(toBuilt, 0);
    EXPECT_FALSE(controller().isStarted());
    // Full curtain after 9 frames of closing; the 0.1 s window has passed by then, so counting
    // restarts and two more frames within 100 ms settle it; the scene starts on the frame after.
    const int toSettled = framesUntil([this] { return controller().isSettled(); }, 60);
    EXPECT_EQ(toSettled, 2);
    EXPECT_FALSE(controller().isStarted());
    frame();
    EXPECT_TRUE(controller().isStarted());
}

TEST_F(SceneChangeTest, ANormalChangeLiftsAfter18FramesAt30Fps) {
    controller().toScene("ProbeScene");
    EXPECT_DOUBLE_EQ(controller().settleThreshold(), 18);
    // The frames counted while the curtain closes are part of the 18; the lift comes on the next.
    EXPECT_EQ(framesUntil([this] { return controller().isSettled(); }, 120), 18);
    EXPECT_EQ(ProbeScene::starts, 0);
    frame();
    EXPECT_EQ(ProbeScene::starts, 1);
    EXPECT_EQ(controller().previousType(), "TitleScene");
    EXPECT_TRUE(runUntil([this] { return !controller().loading->isShown(); }, 20));
    EXPECT_EQ(controller().loading->currentFrame(), system::BaseLoading::FRAME_OPENED);
}

TEST_F(SceneChangeTest, ASlowDisplayStillLiftsTheCurtainAfterThreeWindows) {
    controller().toScene("ProbeScene");
    // Each frame takes three frame periods: 10 frames a second, never 18 within one second.
    const int n = framesUntil([] { return ProbeScene::starts == 1; }, 400, 3.0);
    EXPECT_GT(n, 18);
    EXPECT_LT(n, 100);
    EXPECT_TRUE(Log::contains("[SceneController] <WARNING> changeStep() @ フレームレートが安定しないまま"));
}

TEST_F(SceneChangeTest, ASecondChangeUnderTheCurtainRemovesTheUnstartedScene) {
    controller().toScene("ProbeScene");
    ASSERT_TRUE(runUntil([this] { return controller().currentScene() != nullptr; }, 30));
    controller().toScene("GameScene");
    EXPECT_EQ(ProbeScene::removes, 1);
    EXPECT_EQ(ProbeScene::starts, 0);
    ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
    EXPECT_EQ(ProbeScene::deletes, 1);
    EXPECT_EQ(ProbeScene::starts, 0);
    EXPECT_EQ(controller().previousType(), "ProbeScene");
}

TEST_F(SceneChangeTest, AChangeAskedForFromTheScenesOwnStartGoesOn) {
    ProbeScene::nextFromStart = "GameScene";
    controller().toScene("ProbeScene");
    ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 200));
    EXPECT_EQ(ProbeScene::starts, 1);
    EXPECT_EQ(ProbeScene::removes, 1);
    EXPECT_EQ(ProbeScene::deletes, 1);
}

TEST_F(SceneChangeTest, AnUnregisteredTypeIsLoggedAndTheCurtainStillLifts) {
    controller().toScene("NoSuchScene");
    EXPECT_TRUE(runUntil([this] { return !controller().isBusy(); }, 120));
    EXPECT_TRUE(Log::contains("★ERROR:NoSuchSceneはシーンコントローラーに登録されていません！！"));
    EXPECT_EQ(controller().currentScene(), nullptr);
}

TEST_F(SceneChangeTest, SuspendAndResumeReachOnlyTheStartedScene) {
    controller().toScene("ProbeScene");
    ASSERT_TRUE(runUntil([this] { return controller().currentScene() != nullptr; }, 30));
    main->mainShori->deactivate(false);
    main->mainShori->activate(false);
    EXPECT_EQ(ProbeScene::chudans, 0);
    EXPECT_EQ(ProbeScene::actives, 0);
    ASSERT_TRUE(runUntil([] { return ProbeScene::starts == 1; }, 120));
    main->mainShori->deactivate(false);
    main->mainShori->activate(false);
    EXPECT_EQ(ProbeScene::chudans, 1);
    EXPECT_EQ(ProbeScene::actives, 1);
}

TEST_F(SceneChangeTest, LeavingASceneDropsItsTapHandlers) {
    const auto before = main->myClickManager->count();
    ASSERT_GT(before, 0u);
    controller().toScene("ProbeScene");
    ASSERT_TRUE(runUntil([] { return ProbeScene::starts == 1; }, 120));
    EXPECT_EQ(main->myClickManager->count(), 0u);
}

TEST_F(SceneChangeTest, TheDecisionClearsConditionsOnlyForConsideredChanges) {
    // A phone, where ads are served.
    platform::Device::instance().configure("android:13");
    main->pro->adState().record(AdMoment::Captured);
    EXPECT_FALSE(main->interAdCheckCallback("MixRoomScene", "FeverScene"));
    EXPECT_FALSE(main->interAdCheckCallback("", "GameScene"));
    EXPECT_TRUE(main->pro->adState().has(AdMoment::Captured));
    EXPECT_TRUE(main->interAdCheckCallback("TitleScene", "GameScene"));
    EXPECT_FALSE(main->pro->adState().has(AdMoment::Captured));
    EXPECT_TRUE(main->pro->adState().isFinishedFirstTimeInterstitial());
    // No advert is ready, so the change itself shows none and lifts as usual.
    main->pro->adState().record(AdMoment::Mixed);
    controller().toScene("GameScene");
    EXPECT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
    EXPECT_FALSE(main->pro->adState().has(AdMoment::Mixed));
}

// A desktop has no ad network: no change makes an interstitial due, and the conditions start afresh.
TEST_F(SceneChangeTest, OnADesktopNoInterstitialIsEverDue) {
    for (const char* device : {"", "windows"}) {
        SCOPED_TRACE(*device ? device : "the host");
        platform::Device::instance().configure(device);
        main->pro->adState().record(AdMoment::Captured);
        main->pro->adState().setFinishedFirstTimeInterstitial(false);
        EXPECT_FALSE(main->interAdCheckCallback("TitleScene", "GameScene"));
        EXPECT_FALSE(main->interAdCheckCallback("CaptureAreaSelectScene", "GameScene"));
        EXPECT_FALSE(main->pro->adState().has(AdMoment::Captured));
        EXPECT_FALSE(main->pro->adState().isFinishedFirstTimeInterstitial());
    }
    platform::Device::instance().configure("");
}

}  // namespace
}  // namespace tovinka::testing
