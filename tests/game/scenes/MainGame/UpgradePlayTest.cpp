/*
 * Plays the upgrade popup through its buttons, checking the player state after each purchase and
 * photographing four of the steps. The popup's presenter shows the grade-up result and the
 * exchange popup, and the exchange popup has a presenter of its own for the confirmation and the
 * reward result. Popups are therefore closed from the innermost outwards, with a wait on the
 * presenter that holds them. The recorded updates are compared once at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/scenes/MainGame/UpgradeFixture.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/MainGame/ExchangePop/ConfirmPop.h"
#include "scenes/MainGame/ExchangePop/ExchangePop.h"
#include "scenes/MainGame/FactoryGradeUpPop/FactoryGradeUpPop.h"

namespace tovinka::testing {
namespace {

// A player who has finished the first expansion opens the two-tab popup and plays it by taps alone:
// ranks a workshop and a landmark up, grades the workshop up and closes its result, trades stones for
// money and closes everything. Pictures of the steps go under the build folder's screenshots/.
class UpgradePlayTest : public UpgradeFixture {
protected:
    void shoot(const std::string& name) {
        const std::string folder = std::string(TOVINKA_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/upgrade-" + name + ".png";
        EXPECT_TRUE(driver->screenshot(path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    // Steps until the presenter's current transition rests.
    void untilRests(lib::PopUp::PopUpProvider& p) {
        // The label is tested before stepping, so a transition already at rest costs no step. A
        // missing animation counts as not yet resting, and the loop gives up after 200 steps.
        for (int i = 0; i < 200; ++i) {
            if (p.currentAnimation() && p.currentAnimation()->currentLabel() == "stop") return;
            step();
        }
        // FAIL leaves only this helper and the test body runs on, which is why callers check the
        // popup pointer before using it.
        FAIL() << "nothing came to rest";
    }
    void untilEmpty(lib::PopUp::PopUpProvider& p) {
        for (int i = 0; i < 200 && p.isShowingPopup(); ++i) step();
        ASSERT_FALSE(p.isShowingPopup());
    }
};

TEST_F(UpgradePlayTest, EveryPopupPlaysByTaps) {
    pro().progress().finish(Tutorial::Expansion1);
    putSheep(5);
    // Level 8 at grade 1: the taps below take it to level 9, then to grade 2.
    setWorkshop(31, 8, 1);
    setWorkshop(32, 3, 2);
    setWorkshop(33, 100, 5);
    setLandmark(52, 2, 1);
    setLandmark(54, 10, 2);
    setMoney(1e9);
    setStones(120);
    auto upgrade = open<FactoryAndDecorationPop>();
    shoot("workshops");

    auto socks = row(*upgrade->factoryList(), 31);
    // Read before the tap, so the money check uses what the row asked at level 8.
    const double price = socks->price;
    tapOn(socks->rankUpButton);
    EXPECT_EQ(pro().currentFactoryLevel(31), 9u);
    EXPECT_DOUBLE_EQ(pro().money(), 1e9 - price);
    step(6);

    tapOn(upgrade->tapDecorationTab);
    shoot("landmarks");
    auto well = row(*upgrade->decorationList(), 52);
    tapOn(well->rankUpButton);
    EXPECT_EQ(pro().currentDecorationLevel(52), 3u);
    step(6);

    tapOn(upgrade->tapFactoryTab);
    const double stones = socks->rainbowStone;
    tapOn(socks->gradeUpButton);
    EXPECT_EQ(pro().currentFactoryGrade(31), 2u);
    EXPECT_EQ(pro().rainbowStone(), static_cast<uint32_t>(120 - stones));
    untilRests(upgrade->presenter());
    ASSERT_NE(upgrade->gradeUpPop(), nullptr);
    step(100);
    shoot("grade-up-result");
    tapOn(upgrade->gradeUpPop()->closeButton);
    untilEmpty(upgrade->presenter());
    EXPECT_FALSE(upgrade->isWaiting);

    // Fresh baselines, since the rank-ups and the grade-up have already spent money and stones.
    const uint32_t stonesBefore = pro().rainbowStone();
    const double moneyBefore = pro().money();
    const double offered = pro().rewardedMoney();
    // Without a positive offer the later money check would pass even if nothing were paid out.
    ASSERT_GT(offered, 0);
    tapOn(upgrade->exchangeButton);
    untilRests(upgrade->presenter());
    auto exchange = upgrade->exchangePop();
    ASSERT_NE(exchange, nullptr);
    tapOn(exchange->moneyExchangeButton);
    untilRests(exchange->presenter());
    shoot("exchange-confirmation");
    tapOn(exchange->confirmPop()->exchangeButton);
    untilRests(exchange->presenter());
    // The trade costs a flat 50 stones, whatever sum is offered.
    EXPECT_EQ(pro().rainbowStone(), stonesBefore - 50);
    EXPECT_DOUBLE_EQ(pro().money(), moneyBefore + offered);
    ASSERT_NE(exchange->resultPop(), nullptr);
    step(30);
    tapOn(exchange->resultPop()->getChildAs<platform::MovieClip>("closeButton"));
    untilEmpty(exchange->presenter());
    tapOn(exchange->closeButton);
    untilEmpty(upgrade->presenter());
    closePop();

    // One entry per purchase, in order: the rank-up reports level 9 at grade 1, the grade-up the
    // same level at grade 2.
    EXPECT_EQ(updates, (std::vector<Update>{{31, 9, 1}, {31, 9, 2}}));
    EXPECT_EQ(decorationUpdates, (std::vector<Update>{{52, 3, 1}}));
}

}  // namespace
}  // namespace tovinka::testing
