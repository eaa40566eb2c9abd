/*
 * Checks the capture screen's top and bottom bars by driving them by hand against prepared
 * progress data. Header tests go through step, which ticks the stage and then runs the header's
 * playLoop, so a test can name the exact frame of a gauge value, a label or a callback. Footer
 * tests change the stocks in pro() first and then ask the item icon to refresh. The order matters
 * in both: a level, an amount or a stock has to be stored before the call that reads it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "platform/display/TextField.h"
#include "scenes/CaptureGame/Footer.h"
#include "scenes/CaptureGame/FooterItem.h"
#include "scenes/Common/CaptureHeader.h"

namespace tovinka::testing {
namespace {

using scenes::CaptureGame::Footer;
using scenes::CaptureGame::FooterItem;
using scenes::Common::CaptureHeader;

class CaptureHeaderTest : public CaptureFixture {
protected:
    // Starts the gauge at 0 of 100, so experience and percent of the bar are the same number. The
    // callback notes the frame of each report, which shows both when and how often a run ends.
    std::shared_ptr<CaptureHeader> made() {
        auto header = std::make_shared<CaptureHeader>(pro());
        stage->addChild(header);
        header->setExp(0, 100);
        header->expGaugeAnimationFinishedCallback = [this] { finishedAt.push_back(frame); };
        return header;
    }
    // The counter goes up before playLoop, so a report from the first step is noted as frame 1. It
    // is not reset by a new addExp.
    void step(CaptureHeader& header, int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            tick();
            header.playLoop();
        }
    }
    // The share of the bar the mask reveals.
    static double shown(const CaptureHeader& header) { return header.gaugeMask()->width() / header.barWidth(); }
    std::string levelText(const CaptureHeader& header) const {
        return header.text(header.levelGauge.get(), "level")->text();
    }

    int frame = 0;
    std::vector<int> finishedAt;
};

TEST_F(CaptureHeaderTest, OneAnimationTakesFiveEqualStepsAndLandsOnTheTargetInTheSixth) {
    auto header = made();
    ASSERT_GT(header->barWidth(), 0);
    header->addExp(50);
    // 50 points in five steps are 10 a frame. The sixth value repeats the fifth because the target
    // is already reached and that frame only settles the run and reports it.
    const std::vector<double> expected = {10, 20, 30, 40, 50, 50};
    for (size_t i = 0; i < expected.size(); ++i) {
        step(*header);
        EXPECT_DOUBLE_EQ(header->currentExp, expected[i]) << i;
        EXPECT_NEAR(shown(*header), expected[i] / 100, 1e-9) << i;
    }
    EXPECT_EQ(finishedAt, std::vector<int>{6});
    step(*header, 5);
    EXPECT_EQ(finishedAt, std::vector<int>{6}) << "idle afterwards";
    EXPECT_DOUBLE_EQ(header->remainingExp(), 50);
}

TEST_F(CaptureHeaderTest, ASecondAddWithinSixFramesRestartsFromTheShownValue) {
    auto header = made();
    header->addExp(50);
    step(*header, 3);
    header->addExp(20);
    // The new amount is added to the old target, 50 + 20 = 70, while the step is worked out from
    // the shown 30: (70 - 30) / 5 = 8.
    EXPECT_DOUBLE_EQ(header->targetExp, 70);
    EXPECT_DOUBLE_EQ(header->increaseExp, 8);
    // These steps show 38, 46, 54, 62 and 70. The first run would have reported at frame 6, inside
    // this stretch, so an empty list shows that it was replaced.
    step(*header, 5);
    EXPECT_TRUE(finishedAt.empty());
    step(*header);
    EXPECT_DOUBLE_EQ(header->currentExp, 70);
    EXPECT_EQ(finishedAt, std::vector<int>{9}) << "one report, six frames after the second add";
}

TEST_F(CaptureHeaderTest, TheFirstLevelFillsExactlyAndPausesForTheLevelUp) {
    auto header = made();
    int maxCalls = 0;
    header->expGaugeMaxCallback = [&] { ++maxCalls; };
    // The 500 is cut to the 100 that fill the bar, which makes the step 20: four steps show 80 and
    // the fifth reaches 100.
    header->addExp(500, true);
    EXPECT_DOUBLE_EQ(header->targetExp, 100) << "capped at a full bar";
    pro().captures().setCaptureLevel(2);
    step(*header, 4);
    EXPECT_EQ(maxCalls, 0);
    step(*header);
    EXPECT_EQ(maxCalls, 1) << "the frame the shown value reaches the total";
    EXPECT_TRUE(header->isSuspendExpGaugeAnimation);
    // The full gauge is emptied together with its target, so nothing of the 500 is carried over
    // into the next level.
    EXPECT_DOUBLE_EQ(header->currentExp, 0);
    EXPECT_DOUBLE_EQ(header->targetExp, 0);
    EXPECT_DOUBLE_EQ(shown(*header), 0);
    EXPECT_EQ(levelText(*header), "2");
    // Paused: nothing runs, the back-button switch included, though the button reads "hidden".
    header->changeBackButton();
    step(*header, 10);
    EXPECT_EQ(maxCalls, 1);
    EXPECT_TRUE(finishedAt.empty());
    EXPECT_EQ(header->backButton->getChildAs<platform::MovieClip>("mc")->currentLabel(), "back");
    // The refresh takes both numbers from pro(), so they go in first. The run then ends at 30 of
    // 200, or 0.15 of the bar.
    pro().captures().setCaptureExp(30);
    pro().captures().setCaptureNextExp(200);
    header->refreshGaugeForAfterLevelUp();
    EXPECT_FALSE(header->isSuspendExpGaugeAnimation);
    // This step carries out the waiting button switch and is also the first of the gauge's six,
    // which is why five more finish the run.
    step(*header);
    EXPECT_EQ(header->backButton->getChildAs<platform::MovieClip>("mc")->currentLabel(), "finish")
        << "a never-shown button comes up with the finish face";
    EXPECT_EQ(header->backButton->currentLabel(), "show");
    step(*header, 5);
    EXPECT_DOUBLE_EQ(header->currentExp, 30);
    EXPECT_NEAR(shown(*header), 30.0 / 200, 1e-9);
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(CaptureHeaderTest, WithoutAMaxCallbackAFullGaugeWrapsAndGoesOn) {
    auto header = made();
    header->setExp(80, 100);
    // The target of 120 lies past the total of 100, and the step is 40 / 5 = 8. The third step
    // reaches 104 and shows 4, then the run goes on to 20.
    header->addExp(40);
    const std::vector<double> expected = {88, 96, 4, 12, 20, 20};
    for (size_t i = 0; i < expected.size(); ++i) {
        step(*header);
        EXPECT_NEAR(header->currentExp, expected[i], 1e-9) << i;
        EXPECT_NEAR(shown(*header), expected[i] / 100, 1e-9) << i;
    }
    EXPECT_FALSE(header->isSuspendExpGaugeAnimation);
    EXPECT_EQ(finishedAt, std::vector<int>{6});
}

TEST_F(CaptureHeaderTest, AtTheTopLevelTheMaxGaugeShowsAndTheBarIsNeverRedrawn) {
    auto header = made();
    header->setExp(40, 100);
    // The mask's share at 40 of 100. By the time it is compared, the experience has gone to 0 and
    // then up by 50, so a redraw would have left another width.
    const double before = shown(*header);
    pro().captures().setCaptureLevel(100);
    header->setExp(0, 100);
    EXPECT_TRUE(header->levelMaxGauge()->visible());
    header->addExp(50);
    step(*header, 6);
    EXPECT_DOUBLE_EQ(shown(*header), before);
    pro().captures().setCaptureLevel(99);
    header->setExp(10, 100);
    EXPECT_FALSE(header->levelMaxGauge()->visible());
}

TEST_F(CaptureHeaderTest, TheBackButtonSwitchIsOneWayAndWaitsForHidden) {
    auto header = made();
    header->show(true);
    step(*header, 6);
    EXPECT_EQ(header->backButton->currentLabel(), "showed");
    header->changeBackButton();
    header->changeBackButton();
    // The mode changes at once, but the face keeps its old label until the button has run to
    // hidden. The second call above must not disturb that run.
    EXPECT_EQ(header->backButtonMode, "finish");
    EXPECT_EQ(header->backButton->currentLabel(), "hide");
    const auto face = header->backButton->getChildAs<platform::MovieClip>("mc");
    int frames = 0;
    while (face->currentLabel() != "finish" && frames < 20) {
        step(*header);
        ++frames;
    }
    EXPECT_EQ(frames, 5) << "the hide run to hidden, then the switch in the same frame";
    EXPECT_EQ(header->backButton->currentLabel(), "show");
    step(*header, 10);
    EXPECT_EQ(header->backButton->currentLabel(), "showed");
    header->changeBackButton();
    EXPECT_EQ(header->backButton->currentLabel(), "showed") << "once only";
}

TEST_F(CaptureHeaderTest, NamePlateAndCountsTakeTheirColours) {
    auto header = made();
    pro().captures().setCaptureLevel(5);
    // The last argument is the level the stage asks for. Equal counts as reached: 5 against 5
    // takes the reached colour, 6 against 5 the other.
    header->setStageName(3, "Peaceful Woods", 5);
    auto* level = header->text(header->namePlate.get(), "levelText");
    EXPECT_EQ(level->defaultTextFormat().color, CaptureHeader::REACHED_COLOR);
    header->setStageName(3, "Peaceful Woods", 6);
    EXPECT_EQ(level->defaultTextFormat().color, CaptureHeader::NOT_REACHED_COLOR);
    EXPECT_EQ(header->text(header->namePlate.get(), "stageNameText")->text(), "Peaceful Woods");

    const auto face = header->countBoard->getChildAs<platform::MovieClip>("mc");
    auto* count = header->text(face.get(), "countText");
    // Read before a count is set, so it is the colour the text already has. Below the capacity the
    // board must leave it alone.
    const uint32_t artColor = count->defaultTextFormat().color;
    pro().initialize();
    const uint32_t capacity = pro().totalSheepCapacity();
    ASSERT_GT(capacity, 1u);
    ASSERT_LT(pro().totalSheepCount(), capacity);
    // Stops one short of the capacity, the last count that keeps the plain colour. The loop relies
    // on each added sheep raising the total.
    while (pro().totalSheepCount() + 1 < capacity)
        pro().sheepLists().add(SheepLists::Place::Waiting, {1, true});
    const uint32_t below = pro().totalSheepCount();
    ASSERT_EQ(below, capacity - 1);
    header->setForCaptureSelectScene();
    EXPECT_EQ(count->text(), std::to_string(below));
    EXPECT_EQ(count->defaultTextFormat().color, artColor) << "one below the capacity";
    EXPECT_EQ(face->currentLabel(), "current");
    EXPECT_EQ(header->countBoard->currentLabel(), "showed");
    EXPECT_FALSE(header->backButton->visible());
    pro().sheepLists().add(SheepLists::Place::Waiting, {1, true});
    header->setForCaptureSelectScene();
    EXPECT_EQ(count->defaultTextFormat().color, CaptureHeader::NOT_REACHED_COLOR) << "at the capacity";
    header->setForCaptureGame();
    EXPECT_EQ(face->currentLabel(), "remaining");
    header->setCountBoard(7);
    EXPECT_EQ(count->text(), "7");
    header->shakeCountBoard();
    step(*header, 16);
    EXPECT_EQ(header->countBoard->currentLabel(), "showed");
    EXPECT_TRUE(face->visible());
}

TEST_F(CaptureHeaderTest, TheMoneyFollowsTheObserverUntilDisposed) {
    auto header = made();
    const auto moneyClip = header->money->getChildAs<platform::MovieClip>("mc");
    auto* text = header->text(moneyClip.get(), "moneyText");
    pro().addMoney(1500);
    // Runs the progress object's per-frame callback by hand, as the header itself is not stepped
    // in this test.
    for (int i = 0; i < 12; ++i) pro().everyFrameCallback();
    EXPECT_EQ(text->text(), "1.50B");
    EXPECT_NE(text->htmlText().find("<font color='#e6630f'>B</font>"), std::string::npos) << text->htmlText();
    EXPECT_NEAR(moneyClip->x(), -moneyClip->width() / 2, 1e-9);
    header->dispose();
    pro().subMoney(1000);
    EXPECT_EQ(text->text(), "1.50B") << "no longer observing";
}

class FooterTest : public CaptureFixture {
protected:
    std::shared_ptr<Footer> made() {
        auto footer = std::make_shared<Footer>(pro());
        stage->addChild(footer);
        return footer;
    }
    // Uses up one at a time and does nothing when the stock is already that low.
    void useAmiUntil(uint32_t stock) {
        while (pro().amiStock() > stock) pro().amiUsed();
    }
    void useToamiUntil(uint32_t stock) {
        while (pro().toamiStock() > stock) pro().toamiUsed();
    }
};

TEST_F(FooterTest, TheToolStatesOfTheTable) {
    // One row per tool and stock state. A null face means the charge button is hidden in that row,
    // so its face is not checked.
    struct Case {
        const char* change;
        bool empty;
        const char* name;
        const char* label;
        bool timer, noStock, chargeShown;
        const char* face;
    };
    const std::vector<Case> cases = {
        {"ami", false, "ami", "ami_charged", false, false, false, nullptr},
        {"ami", true, "ami", "ami_empty", true, false, true, "ami"},
        {"toami", false, "toami", "toami_charged", false, false, false, nullptr},
        {"toami", true, "toami", "toami_empty", false, true, true, "toami"},
        {"infinity", false, "ami_infinity", "ami_infinity", false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        // The second row leaves both stocks at 0 and the third expects a charged toami, so the
        // levels are set again before each new footer.
        useLevels(captureTestLevel);
        auto footer = made();
        if (c.empty) {
            useAmiUntil(0);
            useToamiUntil(0);
        }
        auto& item = *footer->itemIcon;
        const std::string change = c.change;
        if (change == "ami") item.changeToAmi();
        if (change == "toami") item.changeToToami();
        if (change == "infinity") item.changeToAmiInfinity();
        const std::string what = change + (c.empty ? " empty" : "");
        EXPECT_EQ(item.selectedItemName, c.name) << what;
        EXPECT_EQ(item.currentLabel(), c.label) << what;
        EXPECT_EQ(item.chargeTimer->visible(), c.timer) << what;
        EXPECT_EQ(item.notStockLabel->visible(), c.noStock) << what;
        EXPECT_FALSE(item.canNotUseLabel->visible()) << what;
        EXPECT_EQ(item.chargeButton->currentLabel(), c.chargeShown ? "show" : "hidden") << what;
        // A hidden charge button must not take taps either, so its children accept the mouse only
        // while it is shown.
        EXPECT_EQ(item.chargeButton->mouseChildren(), c.chargeShown) << what;
        if (c.face) {
            EXPECT_EQ(item.chargeButton->getChildAs<platform::MovieClip>("mc")->currentLabel(), c.face) << what;
        }
        EXPECT_EQ(item.canUse(), !c.empty) << what;
    }
}

TEST_F(FooterTest, RefreshFollowsTheStocksAndTheGuardKeepsTheEmptyNet) {
    auto footer = made();
    auto& item = *footer->itemIcon;
    useAmiUntil(0);
    item.refresh();
    EXPECT_EQ(item.currentLabel(), "ami_empty");
    EXPECT_TRUE(item.chargeTimer->visible());
    EXPECT_EQ(item.textOf(item.chargeTimer)->text().size(), 5u) << item.textOf(item.chargeTimer)->text();
    EXPECT_EQ(item.textOf(item.stockIcon)->text(), "0");
    // The stock is back, but a guarded refresh leaves the empty net in place until the charge
    // animation plays. The number beside it is brought up to date all the same.
    pro().amiChargeNow();
    item.refresh(true);
    EXPECT_EQ(item.currentLabel(), "ami_empty") << "the guard keeps the empty icon";
    EXPECT_EQ(item.textOf(item.stockIcon)->text(), std::to_string(pro().amiStock()));
    item.amiIconChargeAnimation();
    EXPECT_FALSE(item.canUse()) << "not during the charge run";
    int frames = 0;
    // A guarded refresh runs in every frame to show that it does not cut the animation short. The
    // net has stock throughout, yet canUse turns true only with the charged label.
    while (item.currentLabel() != "ami_charged" && frames < 60) {
        tick();
        item.refresh(true);
        EXPECT_EQ(item.canUse(), item.currentLabel() == "ami_charged");
        ++frames;
    }
    EXPECT_EQ(item.currentLabel(), "ami_charged");
    EXPECT_TRUE(item.canUse());

    useAmiUntil(0);
    item.refresh();
    pro().amiChargeNow();
    item.refresh();
    EXPECT_EQ(item.currentLabel(), "ami_charged") << "without the guard the next refresh switches";
    EXPECT_FALSE(item.chargeTimer->visible());
    EXPECT_EQ(item.chargeButton->currentLabel(), "hidden");

    item.changeToToami();
    // The toami shows the no-stock label where the ami shows a timer, and the charge button takes
    // the toami face. A single new one in stock is enough to hide label and button again.
    useToamiUntil(0);
    item.refresh();
    EXPECT_TRUE(item.notStockLabel->visible());
    EXPECT_EQ(item.chargeButton->getChildAs<platform::MovieClip>("mc")->currentLabel(), "toami");
    EXPECT_EQ(item.chargeButton->currentLabel(), "show");
    pro().addToamiStock(1);
    item.refresh();
    EXPECT_FALSE(item.notStockLabel->visible());
    EXPECT_EQ(item.chargeButton->currentLabel(), "hidden");
    EXPECT_EQ(item.textOf(item.stockIcon)->text(), "1");
}

TEST_F(FooterTest, TapAreasAreSeeThroughButTappableAndModesHaveTheirFrames) {
    auto footer = made();
    // Alpha 0 keeps the artwork out of sight, while visible stays true because an invisible object
    // takes no taps in a Flash-style display list.
    for (const auto& layer : {footer->leftButtonTapLayer, footer->rightButtonTapLayer, footer->itemTapLayer}) {
        ASSERT_NE(layer, nullptr);
        EXPECT_DOUBLE_EQ(layer->alpha(), 0);
        EXPECT_TRUE(layer->visible());
    }
    EXPECT_EQ(footer->itemIcon->parent(), footer.get());
    EXPECT_EQ(footer->itemIcon->selectedItemName, "ami");
    // Mode 9 is an unknown one and falls back to the same frame as mode 1.
    const std::vector<std::pair<uint32_t, const char*>> modes = {{1, "off"}, {2, "on_rank"}, {3, "on_sales"},
                                                                 {4, "on_level"}, {9, "off"}};
    for (const auto& [mode, frameName] : modes) {
        EXPECT_STREQ(Footer::infoModeFrame(mode), frameName);
        // Goes to the frame by name, so a label missing from the button's clip shows up here too.
        footer->showRankButton->gotoAndStop(Footer::infoModeFrame(mode));
        EXPECT_EQ(footer->showRankButton->currentLabel(), frameName);
    }
}

}  // namespace
}  // namespace tovinka::testing
