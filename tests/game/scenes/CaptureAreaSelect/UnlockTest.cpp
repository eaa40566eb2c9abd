/*
 * Covers the way from a locked area's icon to its unlock: the look of the icon, the popup its tap
 * opens, and what OK does to the money, the unlocked areas and the saved data. The price is
 * compared with the money when the icon is built, when the popup opens and again when OK is
 * tapped, so the tests change the money between these moments. The scene keeps one unlock popup
 * and sets it up anew for each area, and icons do nothing while a popup shows.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CaptureSelectFixture.h"
#include "data/Master/CaptureMaster.h"
#include "data/Master/SheepMaster.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/display/TextField.h"
#include "scenes/Common/SheepListPop/SheepListPop.h"
#include "scenes/PictureBook/PictureBookPop.h"

namespace tovinka::testing {

using scenes::CaptureAreaSelect::AreaIcon;
using scenes::CaptureAreaSelect::CaptureAreaUnlockPop;

class UnlockTest : public CaptureSelectFixture {
protected:
    // A locked icon's background is drawn at half brightness. The red multiplier alone is read,
    // with a small tolerance for floating point.
    static bool darkened(const platform::DisplayObject& obj) {
        return std::abs(obj.colorTransform().redMultiplier - 0.5) < 1e-9;
    }
    // The icon's page must be the one in view for the tap to reach it. The result is null if the
    // tap made no popup, so callers check it before use.
    std::shared_ptr<CaptureAreaUnlockPop> openUnlockOf(uint32_t page, uint32_t areaNo) {
        tapAt(iconOf(page, areaNo));
        EXPECT_TRUE(popupShown());
        return scene->captureAreaUnlockPop;
    }
};

// Sets up the same icon again for each case, so every mark has to be switched off as well as on.
// The attention mark needs both a lock and enough money, while the complete mark depends on
// neither.
TEST_F(UnlockTest, AnIconShowsItsLockedOrUnlockedLookWithTheMarksItEarns) {
    struct Case {
        bool locked;
        bool affordable;
        bool completed;
    };
    enter();
    // The page shares ownership of the icon, so the reference stays valid after the returned
    // pointer is gone.
    AreaIcon& icon = *iconOf(0, 2);
    const auto& row = *main->master->capture->dataFromNo(2);
    for (const Case c : std::vector<Case>{{true, true, false}, {true, false, false}, {true, true, true},
                                          {true, false, true}, {false, true, false}, {false, false, true}}) {
        SCOPED_TRACE(std::string(c.locked ? "locked" : "unlocked") + (c.affordable ? " affordable" : "") +
                     (c.completed ? " completed" : ""));
        // Tests the exact limit: a price equal to the money counts as affordable, and a price one
        // higher does not.
        const double price = pro().money() + (c.affordable ? 0 : 1);
        icon.initialize(2, row.baseType, row.name, row.recommendCaptureLevel, row.iconSheepNo1,
                        row.iconSheepNo2, c.locked, price, c.completed, pro().money(), *main->master->sheep);
        EXPECT_EQ(icon.lockIcon->visible(), c.locked);
        EXPECT_EQ(icon.pricePlate->visible(), c.locked);
        EXPECT_EQ(icon.namePlate->visible(), !c.locked);
        EXPECT_EQ(icon.sheepIcon1->visible(), !c.locked);
        EXPECT_EQ(icon.sheepIcon2->visible(), !c.locked);
        EXPECT_EQ(icon.attentionIcon->visible(), c.locked && c.affordable);
        EXPECT_EQ(icon.completeIcon->visible(), c.completed);
        EXPECT_TRUE(icon.levelPlate->visible());
        EXPECT_EQ(darkened(*icon.background), c.locked);
    }
    EXPECT_EQ(icon.landIcon->currentFrame(), static_cast<int>(row.baseType));
    EXPECT_EQ(icon.background->currentFrame(), 2);
    // Frames count from 1, so level 0 would be frame 1.
    EXPECT_EQ(icon.level->currentFrame(), static_cast<int>(row.recommendCaptureLevel) + 1);
    EXPECT_EQ(icon.sheepIcon1->currentLabel(), main->master->sheep->variety(row.iconSheepNo1));
    EXPECT_EQ(icon.sheepIcon2->currentLabel(), main->master->sheep->variety(row.iconSheepNo2));
    EXPECT_EQ(icon.nameText->text(), row.name);
}

TEST_F(UnlockTest, TheFirstAreaIsOpenAndAllKindsObtainedMarkALockedAreaComplete) {
    enter([](Pro& p) {
        // One capture of each kind that appears in area 2 completes it, even though the area is
        // still locked. Area 3 stays incomplete, as it is not covered by these kinds alone.
        for (uint32_t kind : Main::getInstance()->master->capture->popSheepNoList(2)) p.addCapturedSheepCount(kind, 1);
    });
    EXPECT_FALSE(iconOf(0, 1)->isLocked);
    EXPECT_TRUE(iconOf(0, 2)->isLocked);
    EXPECT_TRUE(iconOf(0, 2)->completeIcon->visible());
    EXPECT_FALSE(iconOf(0, 3)->completeIcon->visible());
}

TEST_F(UnlockTest, MoneyAtThePriceUnlocksAndSavesAtOnceAndThePageIsRebuiltTenFramesLater) {
    // Enough for area 5 at the start, not after paying for area 2: page 2 keeps its first look.
    const double start = priceOf(5);
    // Adding the difference brings the money to the price of area 5, whatever the player held
    // before.
    enter([&](Pro& p) { p.addMoney(start - p.money()); });
    EXPECT_TRUE(iconOf(0, 2)->attentionIcon->visible());
    EXPECT_TRUE(iconOf(1, 5)->attentionIcon->visible());
    auto pop = openUnlockOf(0, 2);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->okButton->currentLabel(), "enable");
    EXPECT_EQ(pop->currentFrame(), 1);
    EXPECT_EQ(pop->areaNoText->text(), "2");
    tapAt(pop->okButton);
    EXPECT_TRUE(pop->isUnlocked);
    EXPECT_TRUE(pro().isUnlockedCaptureArea(2));
    EXPECT_DOUBLE_EQ(pro().money(), start - priceOf(2));
    // Read before the scene is left.
    EXPECT_NE(saved("unlockedCaptureAreaNos").value_or("").find('2'), std::string::npos);
    EXPECT_TRUE(iconOf(0, 2)->isLocked) << "the icon turns after the sound";
    const int rebuilt = framesUntil([this] { return !iconOf(0, 2)->isLocked; }, 60);
    // Only the lower bound is checked: the icon must not change before the refresh delay has
    // passed.
    EXPECT_GE(rebuilt, static_cast<int>(Scene::UNLOCK_REFRESH_FRAMES));
    EXPECT_TRUE(sounding("CAPTURE_UNLOCK"));
    EXPECT_TRUE(iconOf(0, 2)->namePlate->visible());
    EXPECT_FALSE(iconOf(0, 2)->pricePlate->visible());
    EXPECT_TRUE(iconOf(1, 5)->attentionIcon->visible()) << "other pages keep the look of the visit's start";
    // Shows that the mark on area 5 is left from the start of the visit: the money is now its
    // price less that of area 2, which no longer covers it.
    EXPECT_LT(pro().money(), priceOf(5));
}

TEST_F(UnlockTest, MoneyJustBelowThePriceDisablesOkAndItsTapDoesNothing) {
    const double price = priceOf(2);
    // Leaves the player one short of the price, the closest whole amount that must be refused.
    enter([&](Pro& p) { p.addMoney(price - 1 - p.money()); });
    EXPECT_FALSE(iconOf(0, 2)->attentionIcon->visible());
    auto pop = openUnlockOf(0, 2);
    ASSERT_TRUE(pop);
    EXPECT_FALSE(pop->isOkEnabled);
    EXPECT_EQ(pop->okButton->currentLabel(), "disable");
    // sounding() reports any BUTTON sound still playing, whoever started it, so some frames pass
    // between the tap that opened the popup and this one.
    frames(20);
    tapAt(pop->okButton);
    EXPECT_FALSE(sounding("BUTTON"));
    EXPECT_FALSE(pro().isUnlockedCaptureArea(2));
    EXPECT_DOUBLE_EQ(pro().money(), price - 1);
    EXPECT_EQ(scene->presenter().currentPopup(), pop);
    tapAt(pop->closeButton);
    EXPECT_TRUE(sounding("CANCEL"));
    ASSERT_TRUE(runUntil([this] { return !scene->presenter().isShowingPopup(); }, 40));
    EXPECT_FALSE(pop->isUnlocked);
}

TEST_F(UnlockTest, AnOkWhoseMoneyIsGoneByTheTapUnlocksNothingAndStaysOpen) {
    const double price = priceOf(3);
    enter([&](Pro& p) { p.addMoney(price - p.money()); });
    auto pop = openUnlockOf(0, 3);
    ASSERT_TRUE(pop && pop->isOkEnabled);
    // The popup enabled OK when it opened, with the money exactly at the price. Taking 1 away now
    // leaves that state out of date, so the tap has to compare the money again before paying.
    ASSERT_TRUE(pro().subMoney(1));
    tapAt(pop->okButton);
    EXPECT_FALSE(pro().isUnlockedCaptureArea(3));
    EXPECT_DOUBLE_EQ(pro().money(), price - 1);
    EXPECT_FALSE(pop->isUnlocked);
    EXPECT_EQ(pop->okButton->currentLabel(), "disable");
    EXPECT_TRUE(logged("no longer covers area 3"));
    // Gives a delayed closing the time to show itself, as the frame of the tap alone would not
    // reveal it.
    frames(30);
    EXPECT_EQ(scene->presenter().currentPopup(), pop);
    // Looking for the digit is enough, as no area with a 3 in its number is unlocked in this test.
    EXPECT_EQ(saved("unlockedCaptureAreaNos").value_or("").find('3'), std::string::npos);
}

TEST_F(UnlockTest, TheSkyIslandLayoutIsForAreaTwentyOneOnly) {
    enter([](Pro& p) {
        p.progress().finish(Tutorial::Expansion1);
        p.screens().rememberCaptureAreaPage(5);
    });
    auto pop = openUnlockOf(5, 21);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->currentFrame(), 2);
    tapAt(pop->closeButton);
    // The popup has to be gone before the icon is tapped again, or that tap would be ignored.
    ASSERT_TRUE(runUntil([this] { return !scene->presenter().isShowingPopup(); }, 40));
    EXPECT_EQ(openUnlockOf(5, 21), pop) << "made once and reused";
    tapAt(pop->closeButton);
    ASSERT_TRUE(runUntil([this] { return !scene->presenter().isShowingPopup(); }, 40));
    // Page 5 of the container's slots is the one before the last.
    tapAt(scene->leftButtonTapArea);
    frames(12);
    // The same popup object last showed area 21, so opening area 17 must also set the layout back
    // to frame 1.
    openUnlockOf(4, 17);
    EXPECT_EQ(pop->currentFrame(), 1);
    EXPECT_EQ(pop->areaNoText->text(), "17");
}

// The list area lies on the icon, so one tap reaches both. The list opens first, and the icon then
// finds a popup showing and opens no unlock.
TEST_F(UnlockTest, ATapOnALockedIconsListAreaOpensTheSheepListAndNoUnlock) {
    enter();
    tapAt(iconOf(0, 3)->showListTapArea);
    EXPECT_TRUE(sounding("BUTTON"));
    ASSERT_TRUE(scene->sheepListPop);
    EXPECT_EQ(scene->presenter().currentPopup(), scene->sheepListPop);
    EXPECT_FALSE(scene->captureAreaUnlockPop) << "the icon found the list showing";
    ASSERT_TRUE(popupShown());
    scene->sheepListPop->tapCloseButton();
    ASSERT_TRUE(runUntil([this] { return !scene->presenter().isShowingPopup(); }, 40));
    tapAt(scene->pictureBookButton);
    ASSERT_TRUE(scene->pictureBookPop);
    EXPECT_EQ(scene->presenter().currentPopup(), scene->pictureBookPop);
}

TEST_F(UnlockTest, IconTapsWhileAPopupShowsDoNothing) {
    enter([](Pro& p) { p.addUnlockedCaptureArea(4); });
    auto pop = openUnlockOf(0, 2);
    ASSERT_TRUE(pop);
    // Area 4 is unlocked, so this tap would normally lead to the capture game. Calling the scene
    // directly makes sure that its own check stops the tap, not the popup lying over the icon.
    scene->tapIcon(4);
    frames(5);
    EXPECT_EQ(startedScene(), Scene::TYPE);
    EXPECT_EQ(pop->areaNo, 2u);
}

TEST_F(UnlockTest, AnAreaWithoutAPriceStaysLockedWithOkDisabled) {
    // With this much money, only the missing price can be the reason for a refusal.
    enter([](Pro& p) { p.addMoney(1e30); });
    // Every ordered comparison with NaN is false, so "money >= price" refuses it, while a test for
    // "money < price" would let it through.
    const double none = std::numeric_limits<double>::quiet_NaN();
    AreaIcon& icon = *iconOf(0, 3);
    const auto& row = *main->master->capture->dataFromNo(3);
    icon.initialize(3, row.baseType, row.name, row.recommendCaptureLevel, row.iconSheepNo1, row.iconSheepNo2,
                    true, none, false, pro().money(), *main->master->sheep);
    EXPECT_FALSE(icon.attentionIcon->visible());
    EXPECT_EQ(icon.priceText->text(), "-");
    // Built by hand and never shown by the scene, so the test also disposes of it.
    auto pop = std::make_shared<CaptureAreaUnlockPop>(*main->services());
    pop->initialize(3, row.baseType, row.name, row.iconSheepNo1, row.iconSheepNo2, none);
    EXPECT_FALSE(pop->isOkEnabled);
    EXPECT_TRUE(logged("an unknown price"));
    // The method is called directly, so it must refuse on its own and not rely on the button being
    // disabled.
    pop->tapOkButton();
    EXPECT_FALSE(pro().isUnlockedCaptureArea(3));
    pop->dispose();
}

}  // namespace tovinka::testing
