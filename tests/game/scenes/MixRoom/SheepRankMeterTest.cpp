#include <gtest/gtest.h>

#include <vector>

#include "SheepMasterFixture.h"
#include "scenes/MixRoom/SheepRankMeter.h"

namespace tovinka::testing {

using scenes::MixRoom::SheepRankMeter;

TEST(SheepRankMeterLayoutTest, PointerAndStripOnBothFramesWithTheLock) {
    const auto master = smallSheepMaster();
    struct Case {
        double exp;
        bool expansion;
        bool locked;
        uint32_t shown;
        double pointerX;
        double meterX;
    };
    // Kind k is reached at 100 × (k − 1); a slot is 35 points.
    const std::vector<Case> cases = {
        {0, false, true, 1, 0, 0},
        {200, false, true, 3, 70, 0},
        {350, false, true, 4, 121, -1.5},
        {9800 + 3000.0 / 35, false, true, 99, 125, -3335},
        {9900, false, true, 99, 130, -3335},
        {9950, false, true, 99, 185, -3335},
        // Far beyond, the kind found is 130, which only the lock caps; the end mark holds all the same.
        {1e9, false, true, 129, 185, -3335},
        {200, true, true, 3, 70, 0},
        {9900, true, true, 100, 121, -3344},
        {9950, true, true, 100, 121, -3396.5},
        {10000, true, true, 101, 121, -3449},
        {12800, true, true, 129, 121, -4429},
        {12900, true, true, 129, 130, -4455},
        {13000, true, true, 129, 129, -4455},
        {13000, true, false, 130, 185, -4455},
        {12800, true, false, 129, 121, -4429},
    };
    for (const auto& c : cases) {
        const auto at = SheepRankMeter::layout(master, c.exp, c.expansion, c.locked);
        EXPECT_EQ(at.sheepNo, c.shown) << c.exp << " expansion " << c.expansion;
        EXPECT_NEAR(at.pointerX, c.pointerX, 1e-6) << c.exp << " expansion " << c.expansion << " locked " << c.locked;
        EXPECT_NEAR(at.meterX, c.meterX, 1e-6) << c.exp << " expansion " << c.expansion << " locked " << c.locked;
    }
}

TEST(SheepRankMeterLayoutTest, ThresholdsThatDoNotRiseShowTheSlotStart) {
    // Kinds 99 and 100 share a threshold; 100 is capped to 99 before the expansion, whose slot has no width.
    const auto master = smallSheepMaster([](uint32_t no) { return no == 100 ? 9800.0 : no == 0 ? 0 : 100.0 * (no - 1); });
    const auto at = SheepRankMeter::layout(master, 9850, false, true);
    EXPECT_EQ(at.sheepNo, 99u);
    EXPECT_DOUBLE_EQ(at.distance, 35 * 98);
}

}  // namespace tovinka::testing
