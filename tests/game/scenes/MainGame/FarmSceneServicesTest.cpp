#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "data/Master/PriceMaster.h"
#include "platform/display/MovieClip.h"
#include "scenes/MainGame/FeverButton.h"
#include "scenes/MainGame/Footer.h"
#include "scenes/MainGame/GameScene.h"
#include "scenes/MainGame/UnlockConfirmPop/UnlockConfirmPop.h"
#include "scenes/MainGame/UnlockedPop/UnlockedPop.h"
#include "support/SceneFixture.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::GameScene;

// The farm built from a bundle of services with no root: what it changes and asks for must reach the
// handed player state, field and scene changer.
class FarmSceneServicesTest : public SceneFixture {
protected:
    // The opening tutorial done, so that nothing stands in front of the farm; then the farm started.
    std::shared_ptr<GameScene> enter(const std::function<void(Pro&)>& prepare = {}) {
        Pro& pro = *bundle->pro;
        pro.progress().finish(Tutorial::Op);
        if (prepare) prepare(pro);
        return start<GameScene>();
    }
    // Plays until the condition holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) frame();
        return done();
    }
    // Plays until the popup in front has come in and takes taps.
    bool popupAppeared(GameScene& farm) {
        return runUntil(
            [&farm] {
                return farm.presenter().currentPopup() && !farm.presenter().currentAnimation()->isPlaying();
            },
            60);
    }
    // Plays until every arrival queue is done, so that the buttons take taps.
    void untilArrived(GameScene& farm) {
        ASSERT_TRUE(
            runUntil([&farm] { return farm.sheepArrivals().isAllFinished() && !farm.isGuardButton(); }, 600));
    }
};

TEST_F(FarmSceneServicesTest, ItsButtonsAskTheHandedChangerForTheirScene) {
    struct Case {
        const char* button;
        std::function<std::shared_ptr<platform::DisplayObject>(GameScene&)> control;
        const char* asked;
    };
    const std::vector<Case> cases = {
        {"capture", [](GameScene& s) { return s.footer->captureButton; }, "CaptureAreaSelectScene"},
        {"mix room", [](GameScene& s) { return s.footer->mixRoomButton; }, "MixRoomScene"},
        {"charged fever", [](GameScene& s) { return s.feverButton; }, "FeverScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const auto farm = enter([](Pro& pro) { pro.charges().setFeverChargeRemainingSec(0); });
        untilArrived(*farm);
        bundle->scenesAsked.asked.clear();
        tap(c.control(*farm));
        EXPECT_EQ(bundle->scenesAsked.asked, std::vector<system::SceneType>{c.asked});
    }
    EXPECT_EQ(Main::getInstance(), nullptr);
}

TEST_F(FarmSceneServicesTest, AnUnlockPaysFromTheHandedPlayerStateAndSavesToTheHandedStore) {
    // The first pasture's extension, on the money it costs and a little more.
    constexpr uint32_t pasture = 1;
    constexpr uint32_t nextLevel = 2;
    const double price = bundle->master.price->unlockPrice(pasture, static_cast<int32_t>(nextLevel));
    ASSERT_GT(price, 0);
    const auto farm = enter([price](Pro& pro) {
        pro.progress().finish(Tutorial::Gacha);
        pro.progress().finish(Tutorial::RainbowStoneAuto);
        pro.subMoney(pro.money());
        pro.addMoney(price + 100);
    });
    untilArrived(*farm);
    Pro& pro = *bundle->pro;
    ASSERT_EQ(pro.currentAreaLevel(pasture), static_cast<int32_t>(nextLevel) - 1);

    auto& chain = farm->unlockChain();
    chain.showUnlockConfirmPop(pasture, nextLevel);
    ASSERT_TRUE(popupAppeared(*farm));
    ASSERT_EQ(farm->presenter().currentPopup(), chain.unlockConfirmPop);
    // The confirmation's own button, through the handed tap manager.
    tap(chain.unlockConfirmPop->unlockButton);
    ASSERT_TRUE(runUntil([&chain] { return chain.unlockedPop && chain.unlockedPop->isShowing(); }, 240));
    EXPECT_EQ(pro.currentAreaLevel(pasture), static_cast<int32_t>(nextLevel));
    // Less the price, give or take the sales of the frames played.
    EXPECT_LT(pro.money(), 100 + price / 2);

    chain.unlockedPop->close();
    ASSERT_TRUE(runUntil([&chain] { return !chain.unlockedPop; }, 60));
    // The close saves to the handed store and asks the handed player state for its interstitial.
    EXPECT_DOUBLE_EQ(bundle->store->data.at("money").toNumber(), pro.money());
    EXPECT_NE(std::find(bundle->shownInterstitials.begin(), bundle->shownInterstitials.end(),
                        "UnlockedNewFactoryOrArea"),
              bundle->shownInterstitials.end());
    EXPECT_EQ(Main::getInstance(), nullptr);
}

}  // namespace
}  // namespace tovinka::testing
