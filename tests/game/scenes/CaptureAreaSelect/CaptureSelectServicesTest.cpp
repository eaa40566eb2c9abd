/*
 * Runs the area selection while Main::getInstance() is null, so a purchase or a scene change can
 * only go through the bundle. The first tap on area 2 opens the unlock popup, and OK takes the
 * price from the bundle's player state. The second tap finds the area unlocked and asks the
 * bundle's changer for the capture game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "scenes/CaptureAreaSelect/CaptureAreaSelectScene.h"
#include "scenes/CaptureAreaSelect/CaptureAreaUnlockPop.h"
#include "support/SceneFixture.h"

namespace tovinka::testing {
namespace {

using scenes::CaptureAreaSelect::CaptureAreaSelectScene;

// The area selection built from a bundle of services with no root: the unlock it sells, the area it
// remembers and the scenes it leads to must go through what it is handed.
class CaptureSelectServicesTest : public SceneFixture {
protected:
    // Checks before each frame, so a condition that already holds costs none. The check after the
    // loop covers the last frame played.
    bool playUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    double priceOf(uint32_t areaNo) const {
        return bundle->master.price->unlockPrice(data::Master::Master::CAPTURE_AREA,
                                                 static_cast<int32_t>(areaNo));
    }
};

TEST_F(CaptureSelectServicesTest, AnUnlockIsPaidFromTheHandedPlayerStateAndAnAreaOrBackAsksTheHandedChanger) {
    ASSERT_EQ(Main::getInstance(), nullptr);
    Pro& pro = *bundle->pro;
    ASSERT_FALSE(pro.isUnlockedCaptureArea(2));
    pro.addMoney(priceOf(2));
    const double before = pro.money();
    const auto scene = start<CaptureAreaSelectScene>();
    frames(2);

    scene->tapIcon(2);
    ASSERT_NE(scene->captureAreaUnlockPop, nullptr);
    ASSERT_TRUE(playUntil([&] { return scene->captureAreaUnlockPop->isShowing(); }, 100));
    scene->captureAreaUnlockPop->tapOkButton();
    EXPECT_TRUE(pro.isUnlockedCaptureArea(2));
    EXPECT_DOUBLE_EQ(pro.money(), before - priceOf(2));
    // The popup must be gone first, because an icon tap is ignored while one shows.
    ASSERT_TRUE(playUntil([&] { return !scene->presenter().isShowingPopup(); }, 100));

    scene->tapIcon(2);
    EXPECT_EQ(pro.screens().lastSelectedCaptureAreaNo(), 2);
    EXPECT_EQ(bundle->scenesAsked.asked, std::vector<system::SceneType>{"CaptureGameScene"});
    scene->tapBackButton();
    // The changer lists the requests in order, and the scene still answers the back button after
    // the first one.
    EXPECT_EQ(bundle->scenesAsked.asked, (std::vector<system::SceneType>{"CaptureGameScene", "GameScene"}));
    EXPECT_EQ(Main::getInstance(), nullptr);
}

}  // namespace
}  // namespace tovinka::testing
