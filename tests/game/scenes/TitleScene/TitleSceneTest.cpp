/*
 * Starts the title scene from a bundle of services and checks that its buttons act on that bundle.
 * Taps are read back from what the bundle recorded: the scenes asked for and the transfer popup's
 * show flag. The layout test compares two scenes built with different adjustments, so it depends
 * on no absolute coordinates.
 */
#include "scenes/TitleScene/TitleScene.h"

#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "platform/display/MovieClip.h"
#include "support/SceneFixture.h"
#include "system/DataIkouPop.h"

namespace tovinka::testing {
namespace {

using scenes::TitleScene::TitleScene;

// The title built from a bundle of services with no root: what the scene does must go through what it
// is handed.
class TitleSceneTest : public SceneFixture {};

TEST_F(TitleSceneTest, TheStartButtonAsksTheHandedChangerForTheFarm) {
    // If a root existed, a scene that reached for it instead of the bundle could still pass.
    ASSERT_EQ(Main::getInstance(), nullptr);
    const auto title = start<TitleScene>();
    // The button is dead right after the start; a tap sent before the three frames below would
    // prove nothing.
    EXPECT_FALSE(title->isStartButtonLive());
    frames(3);
    ASSERT_TRUE(title->isStartButtonLive());
    tap(title->getChildAs<platform::MovieClip>("startButton"));
    EXPECT_EQ(bundle->scenesAsked.asked, std::vector<system::SceneType>{"GameScene"});
    EXPECT_EQ(Main::getInstance(), nullptr);
}

TEST_F(TitleSceneTest, TheTransferButtonShowsTheHandedTransferPopup) {
    const auto title = start<TitleScene>();
    frame();
    // Makes sure that the 1 expected after the tap comes from the tap.
    ASSERT_EQ(bundle->transferPop->showFlg, 0);
    tap(title->getChildAs<platform::MovieClip>("dataIkouButton"));
    EXPECT_EQ(bundle->transferPop->showFlg, 1);
    EXPECT_TRUE(bundle->scenesAsked.asked.empty());
}

TEST_F(TitleSceneTest, MovesItsTopAndBottomButtonsOutByTheHandedAdjustment) {
    struct Placed {
        double top, bottom;
    };
    const auto place = [this](int32_t adjY) {
        // The adjustment has to be in the bundle before the scene starts, and the two heights are
        // returned as plain numbers so that they outlive the scene.
        bundle->adjY = adjY;
        const auto title = start<TitleScene>();
        return Placed{title->getChildAs<platform::MovieClip>("privacyPolicyButton")->y(),
                      title->getChildAs<platform::MovieClip>("lineButton")->y()};
    };
    const Placed designed = place(0);
    const Placed tall = place(40);
    // y grows downwards, so 40 less is higher for the top button and 40 more is lower for the
    // bottom one.
    EXPECT_DOUBLE_EQ(tall.top, designed.top - 40);
    EXPECT_DOUBLE_EQ(tall.bottom, designed.bottom + 40);
}

}  // namespace
}  // namespace tovinka::testing
