/*
 * Checks which unlock the idle popup names as the player's next goal: the cheapest among the next
 * capture area, the next workshop and the next pasture level. The price table is made up as CSV
 * text so that the expected prices can be worked out by hand. The tests exhaust the cheaper
 * candidates one group at a time and look at what find() picks from the rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Pro.h"
#include "data/Master/PriceMaster.h"
#include "platform/core/Log.h"
#include "scenes/HouchiBonus/NextUnlockTarget.h"

namespace tovinka::testing {
namespace {

using scenes::HouchiBonus::NextUnlockTarget;

// Prices: capture area n costs 30 n, pasture p at level l costs 1000 p + 100 l, workshop w costs
// 500 + w; withWorkshops false leaves the workshops out of the table.
std::string unlockCsv(bool withWorkshops = true) {
    // The header names the facility columns and the rows are levels. Row 2 reads
    // 2,1200,2200,3200,4200,5200, then 531 to 539 for the workshops and 60 for capture area 2.
    std::string csv = "UnlockPrice\nlevel,1,2,3,4,5";
    if (withWorkshops)
        for (int w = 31; w <= 39; ++w) csv += "," + std::to_string(w);
    csv += ",99\n";
    // Column 99 is read by capture area number, so the rows must reach 21, the last area the
    // expansion opens.
    for (int level = 1; level <= 21; ++level) {
        csv += std::to_string(level);
        for (int p = 1; p <= 5; ++p) csv += "," + std::to_string(1000 * p + 100 * level);
        if (withWorkshops)
            for (int w = 31; w <= 39; ++w) csv += "," + std::to_string(500 + w);
        csv += "," + std::to_string(30 * level) + "\n";
    }
    return csv;
}

class NextUnlockTargetTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::setEchoToStderr(false); }
    void unlockCaptureAreas(uint32_t upTo) {
        for (uint32_t a = 1; a <= upTo; ++a)
            if (!pro.isUnlockedCaptureArea(a)) pro.addUnlockedCaptureArea(a);
    }
    void setArea(uint32_t no, int32_t level) {
        pro.facilities().updateAreaLevel(no, level);
    }
    void buildAllWorkshops() {
        for (const auto& row : pro.facilities().factoryLevelData()) pro.facilities().setFactoryLevel(row.no, 1);
    }
    std::optional<NextUnlockTarget> target() { return NextUnlockTarget::find(pro, price); }

    Pro pro{Pro::Links{}};
    data::Master::PriceMaster price{unlockCsv(), "GradeUp\ngrade,31\n2,10\n"};
};

TEST_F(NextUnlockTargetTest, EachCandidateIsChosenWhenCheapest) {
    // A new game: capture area 2 (60), pasture 1 level 2 (1200), workshop 31 (531).
    auto t = target();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->facilityNo, 99u);
    EXPECT_EQ(t->level, 0);
    EXPECT_DOUBLE_EQ(t->price, 60);
    EXPECT_EQ(t->iconFrame(), "new_capture_area");

    // With 16 areas open, the capture areas drop out until the expansion, and workshop 31 at 531
    // beats the pasture at 1200.
    unlockCaptureAreas(16);
    t = target();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->facilityNo, 31u);
    EXPECT_EQ(t->level, 1);
    EXPECT_EQ(t->iconFrame(), "new_factory");

    buildAllWorkshops();
    t = target();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->facilityNo, 1u);
    EXPECT_EQ(t->level, 2);
    EXPECT_DOUBLE_EQ(t->price, 1200);
    EXPECT_EQ(t->iconFrame(), "area_extend");

    // Level 3 completes pasture 1, and level 0 puts pasture 2 on offer, so its level 1 comes next
    // with the icon for a new pasture.
    setArea(1, 3);
    setArea(2, 0);
    t = target();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->facilityNo, 2u);
    EXPECT_EQ(t->level, 1);
    EXPECT_EQ(t->iconFrame(), "new_area");
}

TEST_F(NextUnlockTargetTest, TheExpansionOpensCaptureAreasUpToTwentyOne) {
    unlockCaptureAreas(16);
    for (uint32_t p = 1; p <= 5; ++p) setArea(p, 3);
    buildAllWorkshops();
    EXPECT_FALSE(target()) << "nothing left before the expansion";

    pro.progress().finish(Tutorial::Expansion1);
    auto t = target();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->facilityNo, 99u);
    // Area 17 is the first one past the 16 already open: 510.
    EXPECT_DOUBLE_EQ(t->price, 30 * 17);

    unlockCaptureAreas(21);
    EXPECT_FALSE(target()) << "nothing left after the expansion";
}

TEST_F(NextUnlockTargetTest, PasturesNotOnOfferOrCompleteArePassedOver) {
    unlockCaptureAreas(16);
    buildAllWorkshops();
    setArea(1, 3);  // complete
    // Level 1 of pasture 2 would cost 2100 against 3300 for level 3 of pasture 3, so it would win
    // if -1 counted as on offer.
    setArea(2, -1);  // not on offer yet
    setArea(3, 2);
    auto t = target();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->facilityNo, 3u);
    EXPECT_EQ(t->level, 3);
}

TEST_F(NextUnlockTargetTest, ACandidateWithoutAPriceIsLoggedAndPassedOver) {
    data::Master::PriceMaster noWorkshops{unlockCsv(false), "GradeUp\ngrade,31\n2,10\n"};
    unlockCaptureAreas(16);
    platform::Log::clearHistory();
    // Ordering comparisons with NaN are false, so an unpriced workshop left among the candidates
    // could spoil the search for the cheapest.
    auto t = NextUnlockTarget::find(pro, noWorkshops);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->facilityNo, 1u) << "the pasture, although the missing workshop price would be NaN";
    EXPECT_TRUE(platform::Log::contains("no price for facility 31"));
}

}  // namespace
}  // namespace tovinka::testing
