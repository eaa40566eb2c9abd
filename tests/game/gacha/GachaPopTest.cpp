/*
 * Checks the capsule popup against the player state it is opened with and against the frame timing
 * of its pulls. Each case shapes pastures, landmarks, tickets and normal stock through the
 * fixture, then opens the popup and reads clip labels and count texts. Pulls go through pull(),
 * which runs the tap handler alone, so the waits after it count steps from the tap. One popup
 * object serves a whole test, so a case has to leave it closed before the next one opens it.
 */
#include <gtest/gtest.h>

#include "game/gacha/GachaPopFixture.h"
#include "platform/display/ColorTransform.h"
#include "scenes/Gacha/DuplicateDecorationPop.h"
#include "scenes/Gacha/NewDecorationPop.h"

namespace tovinka::testing {
namespace {

using GachaPopTest = GachaPopFixture;

TEST_F(GachaPopTest, TheViewByMachineStockTutorialAndLandmark) {
    struct Case {
        const char* name;
        bool gold;
        uint32_t normalStock;
        uint32_t tickets;
        bool tutorial;
        std::vector<int32_t> areas;
        uint32_t ownedUpTo;
        const char* normalTab;
        const char* goldTab;
        const char* wumb;
        const char* mainImage;
        const char* nextBoard;  // empty: not checked
        const char* icon;
        bool darkened;
        int stones;
        int nets;
    };
    // For the golden machine the stones follow the areas column, five for each built pasture: {2,
    // 1, 0, -1, -1} gives 10, {4, 0, -1, -1, -1} gives 5 and five built pastures give 25, while
    // the nets stay at 3. The previewed landmark is the one after ownedUpTo, counted from 51, so
    // owning up to 53 previews 54 with the icon duck_1.
    const std::vector<Case> cases = {
        {"normal with pulls", false, 3, 2, true, {2, 1, 0, -1, -1}, 0, "ok_down", "ok_up", "normal_enabled", "normal",
         "", "", false, 2, 1},
        {"normal empty, no ticket", false, 0, 0, true, {2, 1, 0, -1, -1}, 0, "ng_down", "ng_up", "normal_disabled",
         "normal", "", "", false, 2, 1},
        {"normal before the tutorial", false, 2, 2, false, {2, 1, 0, -1, -1}, 0, "ok_down", "lock",
         "normal_enabled", "normal", "", "", false, 2, 1},
        {"golden, next unlockable", true, 3, 2, true, {2, 1, 0, -1, -1}, 0, "ok_up", "ok_down", "gold_enabled",
         "gold", "unlockable", "signboard_1", false, 10, 3},
        {"golden, no ticket, pasture too low", true, 0, 0, true, {2, 1, 0, -1, -1}, 51, "ng_up", "ng_down",
         "gold_disabled", "gold", "extend", "well_1", true, 10, 3},
        {"golden, pasture not bought", true, 1, 5, true, {4, 0, -1, -1, -1}, 53, "ok_up", "ok_down", "gold_enabled",
         "gold", "unlock", "duck_1", true, 5, 3},
        {"golden, all collected", true, 1, 5, true, {4, 4, 4, 4, 4}, 69, "ok_up", "ok_down", "gold_enabled",
         "gold_complete", "", "", false, 25, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All state is set before open, so the labels below have to come from the popup's
        // appearance and not from a later refresh.
        setAreas(c.areas);
        ownLandmarksUpTo(c.ownedUpTo);
        setTickets(c.tickets);
        pro().progress().setFinished(Tutorial::Gacha, c.tutorial);
        setNormalStock(c.normalStock);
        open(c.gold);
        EXPECT_EQ(label("title"), c.gold ? "gold" : "normal");
        EXPECT_EQ(label("list"), c.gold ? "gold" : "normal");
        EXPECT_EQ(label("normalButton"), c.normalTab);
        EXPECT_EQ(label("goldButton"), c.goldTab);
        EXPECT_EQ(label("wumbButton"), c.wumb);
        EXPECT_EQ(label("mainImage"), c.mainImage);
        EXPECT_EQ(part("decorationButton")->visible(), c.gold);
        EXPECT_EQ(listNum("rainbowStoneNum"), c.stones);
        EXPECT_EQ(listNum("toamiNum"), c.nets);
        EXPECT_EQ(text(pop->normalTab().countText()), std::to_string(c.normalStock));
        EXPECT_EQ(text(pop->goldTab().countText()), std::to_string(c.tickets));
        EXPECT_EQ(part("goldButton")->mouseEnabled(), c.tutorial) << "the locked tab is untappable";
        if (*c.nextBoard) {
            auto image = part("mainImage");
            auto icon = image->getChildAs<platform::MovieClip>("icon");
            EXPECT_EQ(image->getChildAs<platform::MovieClip>("nextBoard")->currentLabel(), c.nextBoard);
            EXPECT_EQ(icon->currentLabel(), c.icon);
            // A next landmark whose pasture is too low or not bought is dimmed to 0.4 and shows
            // the next icon; one that can be drawn keeps full colour and shows the bonus icon.
            EXPECT_NEAR(icon->colorTransform().redMultiplier, c.darkened ? 0.4 : 1.0, 1e-9);
            EXPECT_EQ(image->getChildByName("bonusIcon")->visible(), !c.darkened);
            EXPECT_EQ(image->getChildByName("nextIcon")->visible(), c.darkened);
        }
        // The field is a char pointer, so the other side is made a string to compare the text and
        // not two addresses.
        if (c.wumb == std::string("gold_disabled")) {
            EXPECT_EQ(textOf(part("wumbButton")->getChildAs<platform::MovieClip>("mc").get(), "numText"), "3");
        }
        closeMachine();
    }
}

// Everything before the first stepsUntil is read without a frame passing, so spending, granting
// and saving must all happen inside the tap handler. A save put off until the animation ends would
// fail the stored values here.
TEST_F(GachaPopTest, ANormalPullSpendsDrawsGrantsAndSavesBeforeTheCapsuleOpens) {
    open();
    const uint32_t stones = pro().rainbowStone(), nets = pro().toamiStock(), tickets = pro().goldGachaStock();
    pull();
    EXPECT_TRUE(pop->isPlayingAnimation);
    EXPECT_EQ(pro().normalGachaStock(), 2u);
    EXPECT_EQ(pro().records().total(Total::NormalGacha), 1u);
    // The drawn item is not fixed, so the gain is summed over the three possible rewards. The
    // number clip is later expected on the frame equal to this sum: a gain of 2 shows frame 2.
    const uint32_t gained = (pro().rainbowStone() - stones) + (pro().toamiStock() - nets) +
                            (pro().goldGachaStock() - tickets);
    EXPECT_GT(gained, 0u) << "the capsule was granted at once";
    EXPECT_EQ(storedInt("normalGachaStock"), 2);
    EXPECT_EQ(storedInt("rainbowStone"), static_cast<int>(pro().rainbowStone()));
    EXPECT_EQ(storedInt("toamiStock"), static_cast<int>(pro().toamiStock()));
    EXPECT_EQ(storedInt("gachaTicket"), static_cast<int>(pro().goldGachaStock()));
    EXPECT_EQ(label("wumbButton"), "normal_pushed");
    EXPECT_TRUE(sePlaying("WUMBWUMB"));
    auto item = pop->normalTab().item();
    EXPECT_EQ(item->currentLabel(), pop->dropItem);
    auto num = item->getChildAs<platform::MovieClip>("num");
    EXPECT_TRUE(num->visible());
    EXPECT_EQ(num->getChildAs<platform::MovieClip>("num")->currentFrame(), static_cast<int>(gained));
    EXPECT_EQ(pop->dropDecoNo, -1);
    // Each wait counts from 0 again: the first runs from the tap to the box sound, the second from
    // that sound to the end, so the whole pull lasts the sum of both delays.
    EXPECT_EQ(stepsUntil([this] { return sePlaying("BOX_OPEN"); }, 60), GachaPop::BOX_OPEN_DELAY_FRAMES);
    EXPECT_EQ(stepsUntil([this] { return !pop->isPlayingAnimation; }, 60), GachaPop::ITEM_END_DELAY_FRAMES);
    EXPECT_EQ(label("wumbButton"), "normal_enabled");
    EXPECT_EQ(text(pop->normalTab().countText()), "2");
}

TEST_F(GachaPopTest, ThePullEndsLaterWhenTheMachineIsNowEmptyOrALandmarkShows) {
    struct Case {
        const char* name;
        bool gold;
        uint32_t stock;  // normal pulls or tickets
        uint32_t misses;
        std::vector<int32_t> areas;
        uint32_t ownedUpTo;
        const char* item;  // empty: any non-landmark
        int endSteps;
    };
    const int deco = GachaPop::BOX_OPEN_DELAY_FRAMES + GachaPop::DECORATION_POP_DELAY_FRAMES +
                     GachaPop::DECORATION_END_DELAY_FRAMES;
    // Without a landmark the length depends on the stock left after the pull: 2 leaves 1 and ends
    // after 48 steps, 1 leaves 0 and takes 58. Landmark rows expect the same sum of delays whether
    // 0 or 1 tickets remain. Five misses with their pastures bring a landmark out, new when none
    // is owned and a duplicate when 51 is; the {1, 0, -1, -1, -1} rows get none even after nine.
    const std::vector<Case> cases = {
        {"normal, pulls left", false, 2, 0, {2, 1, 0, -1, -1}, 0, "", 48},
        {"normal, last pull", false, 1, 0, {2, 1, 0, -1, -1}, 0, "", 58},
        {"golden without a landmark, tickets left", true, 2, 9, {1, 0, -1, -1, -1}, 0, "", 48},
        {"golden without a landmark, last ticket", true, 1, 9, {1, 0, -1, -1, -1}, 0, "", 58},
        {"golden, new landmark", true, 1, 5, {2, 1, 0, -1, -1}, 0, GachaPop::ITEM_DECORATION_NEW, deco},
        {"golden, duplicate", true, 2, 5, {2, 1, 0, -1, -1}, 51, GachaPop::ITEM_DECORATION_DUPLICATE, deco},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAreas(c.areas);
        ownLandmarksUpTo(c.ownedUpTo);
        pro().charges().setGoldGachaNoHitCount(c.misses);
        setNormalStock(c.gold ? 3 : c.stock);
        setTickets(c.gold ? c.stock : 0);
        open(c.gold);
        pull();
        if (*c.item) {
            EXPECT_EQ(pop->dropItem, c.item);
        }
        const auto& tab = c.gold ? pop->goldTab() : pop->normalTab();
        EXPECT_EQ(tab.item()->getChildByName("num")->visible(), !*c.item) << "landmarks show no count";
        EXPECT_EQ(stepsUntil([this] { return !pop->isPlayingAnimation; }, 200), c.endSteps);
        if (*c.item) {
            EXPECT_TRUE(provider->isShowingPopup());
            auto current = pop->presenter().currentPopup();
            ASSERT_NE(current, nullptr);
            if (c.item == std::string(GachaPop::ITEM_DECORATION_NEW)) {
                EXPECT_EQ(current, pop->newDecorationPop());
            } else {
                EXPECT_EQ(current, pop->duplicateDecorationPop());
            }
            step(70);
            current->close();
            step(30);
        }
        // Closing a new landmark closes the machine too, while a duplicate leaves it open, so the
        // close button is used only when the machine is not already closing. The loop below waits
        // out that closing, because the next case shows the same popup object.
        if (provider->isShowingPopup() && !pop->shouldClose()) closeMachine();
        for (int i = 0; i < 40 && provider->isShowingPopup(); ++i) step();
    }
}

}  // namespace
}  // namespace tovinka::testing
