/*
 * Checks how the capture select scene shows the stock of hand nets and how a charge refills it.
 * Each test enters the scene with a prepared stock, then reads the icons, texts and buttons or
 * triggers a charge and waits for its effects. The charge reaches the scene through a callback
 * that is set when the scene starts and cleared when it is left, so entering and leaving belong to
 * what is tested. The recharge game lies on top of the scene and reports back twice, before
 * closing and once closed.
 */
#include <string>
#include <vector>

#include "CaptureSelectFixture.h"
#include "platform/display/TextField.h"
#include "scenes/CaptureGame/AmiChargeGame.h"

namespace tovinka::testing {

class NetStockTest : public CaptureSelectFixture {
protected:
    // The hand nets brought to a stock of n (0 starts the charge).
    static void netsTo(Pro& p, uint32_t n) {
        // Using nets only lowers the stock, so a smaller stock is first charged up and then used
        // down to n. A stock already at n is left alone.
        if (n > p.amiStock()) p.amiChargeNow();
        while (p.amiStock() > n) p.amiUsed();
    }
};

TEST_F(NetStockTest, TheStocksShowOneOrTwoLinesOfNetsAndTheChargeButtonOnlyWhenEmpty) {
    struct Case {
        uint32_t nets;
        const char* frame;
        bool charge;
    };
    // The cases sit on both sides of the change at five nets: five fit on one line and the sixth
    // opens the second.
    for (const Case c : std::vector<Case>{{0, "1line", true}, {5, "1line", false}, {6, "2line", false},
                                          {10, "2line", false}}) {
        SCOPED_TRACE(std::to_string(c.nets) + " nets");
        enter([&](Pro& p) { netsTo(p, c.nets); });
        EXPECT_EQ(scene->iconFrame->currentLabel(), c.frame);
        for (uint32_t n = 1; n <= Scene::AMI_ICON_COUNT; ++n) {
            SCOPED_TRACE("icon " + std::to_string(n));
            // Icons 6 to 10 show only with the second line. With six nets, icons 7 to 10 are
            // visible but disabled.
            EXPECT_EQ(scene->amiIcons[n - 1]->visible(), n <= 5 || c.nets > 5);
            EXPECT_EQ(scene->amiIcons[n - 1]->currentLabel(), c.nets >= n ? "enable" : "disable");
        }
        EXPECT_EQ(scene->chargeButton->visible(), c.charge);
        EXPECT_EQ(scene->chargeTimeFrame->visible(), c.charge);
        EXPECT_EQ(scene->chargeTimeText->visible(), c.charge);
        // The escaped bytes are the UTF-8 form of the multiplication sign.
        EXPECT_EQ(scene->stockText->text(), "\xC3\x97" + std::to_string(pro().toamiStock()));
        // The scene is left completely, so the next case enters a new one with its own stock.
        main->sceneController->toScene("GameScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
    }
}

TEST_F(NetStockTest, TheChargeTimeCountsDownAsMinutesAndSeconds) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // 899 seconds are 14 full minutes and 59 seconds. A negative rest counts as zero, so a charge
    // that is overdue never shows a minus sign.
    for (const Case c : std::vector<Case>{{900, "15:00"}, {899, "14:59"}, {61, "01:01"}, {9, "00:09"}, {0, "00:00"},
                                          {-5, "00:00"}}) {
        EXPECT_EQ(Scene::formatChargeTime(c.seconds), c.text) << c.seconds;
    }
    enter([](Pro& p) { netsTo(p, 0); });
    frame();
    EXPECT_EQ(scene->chargeTimeText->text(), Scene::formatChargeTime(pro().amiChargeRemainingSec()));
    const std::string before = scene->chargeTimeText->text();
    // Long enough for the shown second to change at least once.
    frames(70);
    EXPECT_NE(scene->chargeTimeText->text(), before);
    EXPECT_EQ(scene->chargeTimeText->text(), Scene::formatChargeTime(pro().amiChargeRemainingSec()));
}

TEST_F(NetStockTest, TheChargeCompletedRedrawsAndPlaysItsTwoSoundsEighteenFramesApart) {
    enter([](Pro& p) { netsTo(p, 0); });
    ASSERT_TRUE(pro().charges().amiChargeCallback()) << "set when the scene starts";
    pro().amiChargeNow();
    EXPECT_TRUE(sounding("VERADI_FADE"));
    EXPECT_FALSE(scene->chargeButton->visible());
    EXPECT_EQ(scene->iconFrame->currentLabel(), "2line");
    const int later = framesUntil([this] { return sounding("AMI_CHARGE"); }, 40);
    // One frame of tolerance either way, because the count depends on where in a frame the charge
    // was completed.
    EXPECT_GE(later, static_cast<int>(Scene::AMI_CHARGE_SOUND_FRAMES) - 1);
    EXPECT_LE(later, static_cast<int>(Scene::AMI_CHARGE_SOUND_FRAMES) + 1);
    main->sceneController->toScene("GameScene");
    ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
    EXPECT_FALSE(pro().charges().amiChargeCallback()) << "cleared when the scene is left";
}

TEST_F(NetStockTest, TheRechargeGameOpensAtNoNetsAndItsReportsRedrawAndTakeItOff) {
    enter([](Pro& p) { netsTo(p, 0); });
    tapAt(scene->chargeButton);
    auto& game = *scene->amiChargeGame;
    ASSERT_EQ(game.parent(), scene.get());
    EXPECT_EQ(scene->getChildIndex(&game), scene->numChildren() - 1) << "on top of the scene";
    EXPECT_TRUE(game.visible());
    // The pages take no taps while it shows.
    scene->tapRightButton();
    EXPECT_EQ(pro().screens().lastSelectedCaptureAreaPageIndex(), 0);
    frames(20);
    // The stock is filled before the game reports its end, since that report makes the scene
    // redraw from the current stock.
    pro().amiChargeNow();
    game.gameFinish();
    EXPECT_FALSE(scene->chargeButton->visible()) << "redrawn on the report that it will close";
    ASSERT_TRUE(runUntil([&] { return game.parent() == nullptr; }, 60)) << "taken off when it has closed";
    scene->tapRightButton();
    EXPECT_EQ(pro().screens().lastSelectedCaptureAreaPageIndex(), 1);
}

TEST_F(NetStockTest, TheChargeButtonDoesNothingWhileNetsAreLeft) {
    // Entered without preparing the stock, which still holds nets here, so the tap must not open
    // the game.
    enter();
    scene->tapChargeButton();
    EXPECT_EQ(scene->amiChargeGame->parent(), nullptr);
}

}  // namespace tovinka::testing
