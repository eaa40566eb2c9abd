/*
 * Runs a whole fever on a bundle of services while no Main instance exists, and checks that the
 * pay, the new stock and the request for the farm scene all arrive in that bundle. The test shears
 * one sheep, drives the countdown by hand, waits for the result popup and then closes it. Main is
 * checked for null at both ends, so the scene cannot have relied on it or created it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "scenes/Fever/FeverRules.h"
#include "scenes/Fever/FeverScene.h"
#include "scenes/Fever/ResultPop.h"
#include "scenes/Fever/Sheep.h"
#include "support/SceneFixture.h"

namespace tovinka::testing {
namespace {

using scenes::Fever::FeverRules;
using scenes::Fever::FeverScene;

// A fever built from a bundle of services with no root: its pay, its gauge stock and its way back to
// the farm must go through what it is handed.
class FeverSceneServicesTest : public SceneFixture {
protected:
    // Tests the condition before each frame and once more after the last, so a condition met
    // exactly at the limit still counts.
    bool playUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
};

TEST_F(FeverSceneServicesTest, TheResultPaysTheHandedPlayerStateAndItsCloseAsksTheHandedChangerForTheFarm) {
    ASSERT_EQ(Main::getInstance(), nullptr);
    Pro& pro = *bundle->pro;
    pro.progress().setFinished(Tutorial::Fever, true);
    pro.charges().setFeverStockPoint(0);
    const auto scene = start<FeverScene>();
    ASSERT_TRUE(playUntil([&] { return !scene->isSuspend(); }, 400));
    scenes::Fever::Sheep& sheep = *scene->sheepList().front();
    for (uint32_t cut = 0; cut < scenes::Fever::Sheep::SHEARING_STEPS; ++cut) {
        // Clearing the interval lets the cuts follow one another without playing frames between
        // them.
        sheep.shearingInterval = 0;
        scene->shearing(sheep);
    }
    const uint32_t points = scene->currentPoint();
    ASSERT_GT(points, 0u);
    // Sampled after the shearing and before the countdown ends, so the difference is exactly what
    // the result pays.
    const double before = pro.money();
    // The countdown's ticks, faster than the clock would give them.
    for (uint32_t tick = 0; tick <= FeverScene::START_SEC; ++tick) scene->everySecProcess();
    // The loop above runs START_SEC + 1 times because 0 is shown for a full second too. The popup
    // still needs frames to appear.
    ASSERT_TRUE(playUntil([&] { return scene->resultPop() != nullptr; }, 200));
    EXPECT_DOUBLE_EQ(pro.money() - before, scene->resultPop()->gotMoney);
    EXPECT_GT(scene->resultPop()->gotMoney, 0);
    // The expected stock comes from the same rule the game uses, fed with the points the scene
    // ended on.
    EXPECT_EQ(pro.charges().feverStockPoint(), FeverRules::nextStock(scene->currentBonusPoint(), scene->isBonusCleared()));
    EXPECT_TRUE(bundle->scenesAsked.asked.empty()) << "the result shows before the fever ends";

    const auto closeButton = scene->resultPop()->part("closeButton");
    ASSERT_TRUE(playUntil([&] { return closeButton->visible() && closeButton->alpha() >= 1; }, 900));
    scene->resultPop()->tapCloseButton();
    // The request comes some frames after the close, and the list must then hold that single
    // entry.
    ASSERT_TRUE(playUntil([&] { return !bundle->scenesAsked.asked.empty(); }, 200));
    EXPECT_EQ(bundle->scenesAsked.asked, std::vector<system::SceneType>{"GameScene"});
    EXPECT_EQ(Main::getInstance(), nullptr);
}

}  // namespace
}  // namespace tovinka::testing
