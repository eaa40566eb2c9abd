/*
 * Plays whole capture visits on a hand-made bundle of services while no Main instance exists, so a
 * step that reached for the global root would show up here. A visit is entered with prepared
 * player state, one sheep is put under the hand net, and frames are played until the net and the
 * flights are over. The checks then read the bundle itself: the player state for what was
 * credited, and the recorded scene requests for where the visit leads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "data/SheepData.h"
#include "platform/core/Clock.h"
#include "scenes/CaptureGame/CaptureGameScene.h"
#include "scenes/CaptureGame/ResultPop.h"
#include "scenes/CaptureGame/Stage.h"
#include "scenes/Common/Sheep.h"
#include "support/SceneFixture.h"

namespace tovinka::testing {
namespace {

using scenes::CaptureGame::CaptureGameScene;

// Duplicates are kept in record order, so a comparison with {1} proves both the kind and that
// exactly one sheep was credited.
std::vector<uint32_t> waitingKinds(const Pro& pro) {
    std::vector<uint32_t> kinds;
    for (const data::SheepData& record : pro.sheepLists().records(SheepLists::Place::Waiting)) kinds.push_back(record.no);
    return kinds;
}

// A capture visit built from a bundle of services with no root: what the visit credits and where it
// leads must go through what it is handed.
class CaptureSceneServicesTest : public SceneFixture {
protected:
    // A visit of area 1 past its tutorial, at capture level 5.
    std::shared_ptr<CaptureGameScene> enter() {
        // The player state has to be ready before the scene is started below, because the visit is
        // built from it.
        Pro& pro = *bundle->pro;
        pro.progress().setFinished(Tutorial::Capture, true);
        pro.captures().setCaptureLevel(5);
        pro.screens().rememberCaptureArea(1);
        auto scene = start<CaptureGameScene>();
        frames(CaptureGameScene::HEADER_SHOW_DELAY + 5);
        return scene;
    }
    // Every stage sheep stands far out of reach but one standing kind-1 sheep of level 1 at the point.
    static std::shared_ptr<scenes::Common::Sheep> placeOne(CaptureGameScene& scene, platform::Point at) {
        auto& list = scene.stageArea->sheepList;
        for (const auto& sheep : list) {
            sheep->stay();
            sheep->setX(-2000);
            sheep->setY(-2000);
        }
        auto& sheep = list.front();
        // The level is written after initialize, which sets a level of its own from the kind.
        sheep->initialize(1);
        sheep->level = 1;
        // Positions are relative to the sheep's parent, so the stage point is converted first.
        const auto local = sheep->parent()->globalToLocal(at);
        sheep->setX(local.x);
        sheep->setY(local.y);
        sheep->stay();
        return sheep;
    }
    // The hand net taken with its shade on the point, held past the mistap time and let go there.
    void throwHandNet(CaptureGameScene& scene, platform::Point shade) {
        auto& clock = platform::Clock::instance();
        // The shade lies 75 px above the finger: a shade at (320, 700) needs a press at (320,
        // 775).
        scene.pressItem({shade.x, shade.y + 75}, clock.monotonicMs());
        ASSERT_NE(scene.usingTool, nullptr) << "the net was refused";
        // Moving the clock by hand passes the mistap time without playing a frame, so the sheep is
        // still under the net at the release.
        clock.advance(CaptureGameScene::MISTAP_MS);
        scene.dragRelease(clock.monotonicMs());
    }
    bool playUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested before each frame and once more after the last, so a limit of
        // 400 plays at most 400 frames.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
};

TEST_F(CaptureSceneServicesTest, ACatchIsCreditedToTheHandedPlayerStateWithNoRoot) {
    ASSERT_EQ(Main::getInstance(), nullptr);
    auto scene = enter();
    const Pro& pro = *bundle->pro;
    const uint32_t nets = pro.amiStock();
    // The stock is unsigned, so nets - 1 below only makes sense from at least one net.
    ASSERT_GT(nets, 0u);
    ASSERT_TRUE(waitingKinds(pro).empty());
    placeOne(*scene, {320, 700});
    throwHandNet(*scene, {320, 700});
    ASSERT_TRUE(playUntil([&] { return scene->toolsList.empty() && scene->flights().flyingCount() == 0; }, 400));
    EXPECT_EQ(pro.amiStock(), nets - 1);
    EXPECT_EQ(waitingKinds(pro), std::vector<uint32_t>{1});
    EXPECT_EQ(scene->capturedSheepNoList, std::vector<uint32_t>{1});
    EXPECT_TRUE(bundle->scenesAsked.asked.empty()) << "a catch changes no scene";
    EXPECT_EQ(Main::getInstance(), nullptr);
}

TEST_F(CaptureSceneServicesTest, LeavingAsksTheHandedChangerForTheSelectionOrAfterACatchTheFarm) {
    auto empty = enter();
    empty->tapBackButton();
    EXPECT_EQ(bundle->scenesAsked.asked, std::vector<system::SceneType>{"CaptureAreaSelectScene"})
        << "with nothing caught the back button leads straight back";

    // The first visit's request is still recorded and would break the check for an empty list
    // below.
    bundle->scenesAsked.asked.clear();
    auto scene = enter();
    placeOne(*scene, {320, 700});
    throwHandNet(*scene, {320, 700});
    ASSERT_TRUE(playUntil([&] { return scene->toolsList.empty() && scene->flights().flyingCount() == 0; }, 400));
    scene->tapBackButton();
    EXPECT_TRUE(bundle->scenesAsked.asked.empty()) << "after a catch the result shows first";
    ASSERT_NE(scene->resultPop(), nullptr);
    // The popup must have finished its opening animation before its button is tapped.
    ASSERT_TRUE(playUntil([&] { return scene->resultPop()->isShowing() && !scene->resultPop()->isPlaying(); }, 200));
    scene->resultPop()->tapGoMainGameButton();
    EXPECT_EQ(bundle->scenesAsked.asked, std::vector<system::SceneType>{"GameScene"});
}

}  // namespace
}  // namespace tovinka::testing
