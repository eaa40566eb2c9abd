/*
 * Checks which prize a capsule gives for a chosen number from 1 to 100, and that the prize, the
 * count of misses and the log are updated with it. SetUp puts the player in a known state, and
 * each test adjusts the pastures, landmarks or misses and calls draw, which passes the number
 * straight to GachaDraw::decide. The outcome is read both from the returned drop and from the
 * player state. Because decide changes that state, cases run in a loop either reset what matters
 * or compare with values sampled just before the pull.
 */
#include <gtest/gtest.h>

#include "data/DebugManager.h"
#include "platform/random/Random.h"
#include "game/gacha/GachaFixture.h"
#include "scenes/Gacha/GachaDraw.h"

namespace tovinka::testing {
namespace {

using scenes::Gacha::GachaDraw;
using scenes::Gacha::GachaDrop;
using scenes::Gacha::GachaPop;

class GachaDrawTest : public GachaFixture {
protected:
    // The base set-up comes first, because the lines after it need the booted game and its player
    // state.
    void SetUp() override {
        GachaFixture::SetUp();
        // A pasture counts as bought from level 1, so this state has two of them, and landmark 51
        // is the next to win.
        setAreas({2, 1, 0, -1, -1});
        ownLandmarksUpTo(0);
        // Starts away from the guarantee, which would override the chosen number at five misses.
        pro().charges().setGoldGachaNoHitCount(0);
        setTickets(10);
        pro().addToamiStock(0);
        pro().sales().setPeakSalesPerDay(1000);
        setMoney(0);
    }
    // The number is handed in instead of drawn at random, so a test can aim at the exact edge of a
    // band.
    GachaDrop draw(bool isGold, int32_t r) { return GachaDraw::decide(pro(), main->debug.get(), isGold, r); }
};

// The bands are 1 to 74 for stones, 75 to 89 for nets and 90 to 100 for a ticket. Testing both
// ends of each catches an edge that is off by one.
TEST_F(GachaDrawTest, NormalTableAtEveryBandEdge) {
    struct Case {
        int32_t r;
        const char* item;
        int32_t count;
        int ticketDelta, toamiDelta, stoneDelta;
    };
    // Two pastures bought: stones come by two.
    const std::vector<Case> cases = {
        {1, GachaPop::ITEM_RAINBOW_STONE, 2, 0, 0, 2},  {74, GachaPop::ITEM_RAINBOW_STONE, 2, 0, 0, 2},
        {75, GachaPop::ITEM_TOAMI, 1, 0, 1, 0},         {89, GachaPop::ITEM_TOAMI, 1, 0, 1, 0},
        {90, GachaPop::ITEM_GACHA_TICKET, 1, 1, 0, 0},  {100, GachaPop::ITEM_GACHA_TICKET, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // 4 is neither 0 nor the guarantee, so both a reset and an added miss would show.
        pro().charges().setGoldGachaNoHitCount(4);
        const uint32_t tickets = pro().goldGachaStock(), nets = pro().toamiStock(), stones = pro().rainbowStone();
        const GachaDrop drop = draw(false, c.r);
        // A normal pull has no landmark at stake, so the last field is -1.
        EXPECT_EQ(drop, (GachaDrop{c.item, c.count, -1}));
        EXPECT_EQ(pro().goldGachaStock(), tickets + c.ticketDelta);
        EXPECT_EQ(pro().toamiStock(), nets + c.toamiDelta);
        EXPECT_EQ(pro().rainbowStone(), stones + c.stoneDelta);
        EXPECT_EQ(pro().charges().goldGachaNoHitCount(), 4u) << "a normal pull never touches the misses";
        EXPECT_TRUE(ownedLandmarks().empty());
    }
}

// The golden bands are 1 to 49 for stones, 50 to 79 for nets and 80 to 100 for a landmark. Stones
// come as five for each of the two pastures bought, so 10.
TEST_F(GachaDrawTest, GoldenTableAtEveryBandEdge) {
    struct Case {
        int32_t r;
        const char* item;
        int32_t count;
        uint32_t missesAfter;
    };
    const std::vector<Case> cases = {
        {1, GachaPop::ITEM_RAINBOW_STONE, 10, 3},       {49, GachaPop::ITEM_RAINBOW_STONE, 10, 3},
        {50, GachaPop::ITEM_TOAMI, 3, 3},               {79, GachaPop::ITEM_TOAMI, 3, 3},
        {80, GachaPop::ITEM_DECORATION_NEW, 0, 0},      {100, GachaPop::ITEM_DECORATION_NEW, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // Takes back the landmark won by an earlier case; otherwise the number 100 would find 51
        // owned and give a duplicate.
        ownLandmarksUpTo(0);
        // From 2, a pull without a landmark gives 3 and a landmark gives 0.
        pro().charges().setGoldGachaNoHitCount(2);
        const uint32_t nets = pro().toamiStock(), stones = pro().rainbowStone();
        const double bonus = pro().facilities().decorationBonus();
        const GachaDrop drop = draw(true, c.r);
        // The drop names landmark 51 even when stones or nets are won, because it was the one at
        // stake.
        EXPECT_EQ(drop, (GachaDrop{c.item, c.count, 51}));
        EXPECT_EQ(pro().charges().goldGachaNoHitCount(), c.missesAfter);
        // In this table only the landmark rows have a count of 0.
        const bool landmark = c.count == 0;
        // Converting to std::string compares the text of the item names and not their addresses.
        EXPECT_EQ(pro().toamiStock(), nets + (c.item == std::string(GachaPop::ITEM_TOAMI) ? 3 : 0));
        EXPECT_EQ(pro().rainbowStone(), stones + (c.item == std::string(GachaPop::ITEM_RAINBOW_STONE) ? 10 : 0));
        EXPECT_EQ(ownedLandmarks(), landmark ? std::vector<uint32_t>{51} : std::vector<uint32_t>{});
        if (landmark) {
            EXPECT_GT(pro().facilities().decorationBonus(), bonus) << "the landmark bonus is recomputed";
        }
        // A new landmark pays no money, unlike a duplicate.
        EXPECT_EQ(pro().money(), 0);
    }
}

TEST_F(GachaDrawTest, FiveMissesForceALandmarkAndFourDoNot) {
    // With four misses the number 1 still gives stones and adds the fifth miss. The same number
    // then gives a landmark, because five misses override the band.
    pro().charges().setGoldGachaNoHitCount(4);
    EXPECT_EQ(draw(true, 1).item, GachaPop::ITEM_RAINBOW_STONE);
    EXPECT_EQ(pro().charges().goldGachaNoHitCount(), 5u);
    EXPECT_EQ(draw(true, 1), (GachaDrop{GachaPop::ITEM_DECORATION_NEW, 0, 51}));
    EXPECT_EQ(pro().charges().goldGachaNoHitCount(), 0u);
    // A new game starts at five misses: its first golden pull is the Signboard.
    ownLandmarksUpTo(0);
    pro().charges().setGoldGachaNoHitCount(5);
    // 37 lies in the stones band, so only the guarantee can explain the landmark.
    EXPECT_EQ(draw(true, 37).decoNo, 51);
    EXPECT_TRUE(pro().hasDecoration(51));
}

// With the number fixed at 80, the lowest of the landmark band, and the misses below five, the
// outcome depends only on the pastures and on what is owned. When the next landmark cannot be won
// yet, the drop is a duplicate of the last one owned: with 54 owned, a second pasture at level 1
// gives 54 again, and at level 2 it gives 55.
TEST_F(GachaDrawTest, TheLandmarkAtStake) {
    struct Case {
        const char* name;
        std::vector<int32_t> areas;
        uint32_t ownedUpTo;
        bool statueOwned;
        const char* item;
        int32_t decoNo;
    };
    const std::vector<Case> cases = {
        {"next unowned", {2, 1, 0, -1, -1}, 0, false, GachaPop::ITEM_DECORATION_NEW, 51},
        {"next needs a higher first pasture", {2, 1, 0, -1, -1}, 51, false, GachaPop::ITEM_DECORATION_DUPLICATE, 51},
        {"next pasture not bought", {4, 0, -1, -1, -1}, 53, false, GachaPop::ITEM_DECORATION_DUPLICATE, 53},
        {"next pasture too low", {4, 1, 0, -1, -1}, 54, false, GachaPop::ITEM_DECORATION_DUPLICATE, 54},
        {"next pasture high enough", {4, 2, 0, -1, -1}, 54, false, GachaPop::ITEM_DECORATION_NEW, 55},
        {"only the statue left", {4, 4, 4, 4, 4}, 69, false, GachaPop::ITEM_DECORATION_DUPLICATE, 69},
        {"all owned", {4, 4, 4, 4, 4}, 69, true, GachaPop::ITEM_DECORATION_DUPLICATE, 69},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAreas(c.areas);
        ownLandmarksUpTo(c.ownedUpTo);
        // The statue, number 70, is added separately because it lies outside the run that capsules
        // can give, which ends at 69.
        if (c.statueOwned) pro().addDecoration(70);
        pro().charges().setGoldGachaNoHitCount(3);
        pro().sales().setPeakSalesPerDay(1000);
        // Reset for each case so that the amount can be checked directly: a peak of 1000 times
        // five is 5000.
        setMoney(0);
        const GachaDrop drop = draw(true, 80);
        EXPECT_EQ(drop, (GachaDrop{c.item, 0, c.decoNo}));
        EXPECT_EQ(pro().charges().goldGachaNoHitCount(), 0u) << "any landmark resets the misses";
        const bool duplicate = c.item == std::string(GachaPop::ITEM_DECORATION_DUPLICATE);
        EXPECT_EQ(pro().money(), duplicate ? 5000 : 0) << "a duplicate pays the peak sales times five";
        EXPECT_EQ(pro().hasDecoration(70), c.statueOwned) << "the statue never comes from a capsule";
    }
}

TEST_F(GachaDrawTest, NoLandmarkBeforeTheFirstPastureLevelsUp) {
    setAreas({1, 0, -1, -1, -1});
    // Confirms the premise: with the first pasture at level 1 there is no next landmark, and none
    // is owned that could be given as a duplicate.
    ASSERT_EQ(pro().nextDecoNo(true), -1);
    // One count below the guarantee and one at it, since both must fall back to stones.
    for (uint32_t misses : {3u, 5u}) {
        SCOPED_TRACE(misses);
        pro().charges().setGoldGachaNoHitCount(misses);
        const uint32_t stones = pro().rainbowStone();
        platform::Log::clearHistory();
        // 100 would be a landmark. The fallback pays the golden stones instead, five for the
        // single pasture bought.
        EXPECT_EQ(draw(true, 100), (GachaDrop{GachaPop::ITEM_RAINBOW_STONE, 5, -1}));
        EXPECT_EQ(pro().rainbowStone(), stones + 5);
        // The misses grow past five, here from 5 to 6, so the guarantee is still due once a
        // landmark can be won.
        EXPECT_EQ(pro().charges().goldGachaNoHitCount(), misses + 1) << "the guarantee waits for a landmark";
        EXPECT_TRUE(ownedLandmarks().empty());
        EXPECT_EQ(pro().money(), 0);
        EXPECT_EQ(logCount("no landmark can be won yet"), 1);
    }
    pro().charges().setGoldGachaNoHitCount(0);
    // Nets are outside the landmark band, so they come as usual, with -1 as the landmark at stake.
    EXPECT_EQ(draw(true, 60), (GachaDrop{GachaPop::ITEM_TOAMI, 3, -1}));
}

TEST_F(GachaDrawTest, GrantsStopAtTheirCaps) {
    setTickets(99);
    pro().addToamiStock(99);
    pro().addRainbowStone(Pro::RAINBOW_STONE_MAX);
    // With every stock at its cap, the pulls try each grant in turn: a ticket, nets and stones
    // from the normal table, then nets and stones from the golden one.
    draw(false, 100);
    draw(false, 80);
    draw(false, 1);
    draw(true, 60);
    draw(true, 1);
    // The golden pulls leave the tickets at 99 as well: decide grants prizes but does not spend
    // the ticket.
    EXPECT_EQ(pro().goldGachaStock(), 99u);
    EXPECT_EQ(pro().toamiStock(), 99u);
    EXPECT_EQ(pro().rainbowStone(), Pro::RAINBOW_STONE_MAX);
}

TEST_F(GachaDrawTest, ADuplicateAtPeakZeroPaysNothing) {
    ownLandmarksUpTo(51);
    // Five times 0 is 0. Here a peak of zero is not raised to 1 as it is for the fever's pay.
    pro().sales().setPeakSalesPerDay(0);
    setMoney(123);
    EXPECT_EQ(draw(true, 90).item, GachaPop::ITEM_DECORATION_DUPLICATE);
    EXPECT_EQ(pro().money(), 123);
}

TEST_F(GachaDrawTest, TheBalanceLogHearsTheGuaranteeAndTheNewLandmark) {
    main->debug->debugEnable = true;
    pro().developer().clearLog();
    // Five misses make this single pull produce both lines, first the guarantee and then the
    // landmark it led to.
    pro().charges().setGoldGachaNoHitCount(5);
    draw(true, 1);
    ASSERT_EQ(pro().developer().logData().size(), 2u);
    // Full lines: index, skips, then the event (cut to 12 UTF-16 units) and the value.
    EXPECT_EQ(pro().developer().logData()[0].rfind("0\t0\t★ゴールドガチャ確定★\t-\t", 0), 0u);
    // The prefix and its colon take 5 of the 12 units, which leaves 7 for the name, so Signboard
    // ends as Signboa. Searching backwards from position 0 matches only at the start of the line.
    EXPECT_EQ(pro().developer().logData()[1].rfind("1\t0\t建物入手:Signboa\t", 0), 0u);
    main->debug->debugEnable = false;
}

TEST_F(GachaDrawTest, TheSeededDrawRepeats) {
    auto run = [this] {
        // Seeding inside the run makes both runs draw the same numbers.
        platform::Random::instance().seed(42);
        std::vector<GachaDrop> drops;
        // Goes through the popup's own entry point, which draws the number itself, and alternates
        // golden and normal pulls.
        for (int i = 0; i < 20; ++i) drops.push_back(GachaPop::decideDropItem(pro(), *main->debug, i % 2 == 0));
        return drops;
    };
    const auto first = run();
    // The same numbers give the same drops only from the same state: landmarks owned decide which
    // one is at stake, and misses decide when the guarantee applies.
    ownLandmarksUpTo(0);
    pro().charges().setGoldGachaNoHitCount(0);
    const auto second = run();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace tovinka::testing
