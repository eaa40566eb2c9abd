/*
 * Checks the smaller parts behind pro_ (facilities, capture records, charges, idle bonus and
 * clock) by calling their setters directly. Bad input is met in two ways, and the tests keep them
 * apart: some setters refuse it and leave the old value, others cut it to the nearest bound. The
 * capture tests cover the order of the records, highest kind first, and the difference between
 * putting a count and adding to it.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "data/Master/Master.h"
#include "support/ProFixture.h"

namespace tovinka::testing {
namespace {

using data::Master::Master;
using PartsTest = ProFixture;

// The parts refuse writes that would leave their tables outside the ranges a save may hold.
TEST_F(PartsTest, FacilityWritesOutsideTheTablesRangesChangeNothing) {
    Facilities& facilities = pro_->facilities();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. They get the
        // facilities as an argument instead.
        bool (*write)(Facilities&);
        bool accepted;
    };
    // The rows stand on both sides of each bound: workshop levels up to 100, workshop grades 1 to
    // 5, landmark grades up to 2. Workshop 30 lies just below the first one, 31.
    const std::vector<Case> cases = {
        {"workshop level 100", [](Facilities& f) { return f.setFactoryLevel(Master::SOCKS_FACTORY, 100); },
         true},
        {"workshop level 101", [](Facilities& f) { return f.setFactoryLevel(Master::SOCKS_FACTORY, 101); },
         false},
        {"workshop grade 5", [](Facilities& f) { return f.setFactoryGrade(Master::SOCKS_FACTORY, 5); }, true},
        {"workshop grade 6", [](Facilities& f) { return f.setFactoryGrade(Master::SOCKS_FACTORY, 6); },
         false},
        {"workshop grade 0", [](Facilities& f) { return f.setFactoryGrade(Master::SOCKS_FACTORY, 0); },
         false},
        {"no such workshop", [](Facilities& f) { return f.setFactory(30, 1, 1); }, false},
        {"landmark grade 2", [](Facilities& f) { return f.setDecorationGrade(Master::DECO_SIGNBOARD, 2); },
         true},
        {"landmark grade 3", [](Facilities& f) { return f.setDecorationGrade(Master::DECO_SIGNBOARD, 3); },
         false},
        {"landmark with grade 3", [](Facilities& f) { return f.setDecoration(Master::DECO_SIGNBOARD, 1, 3); },
         false},
    };
    for (const Case& c : cases) {
        pro_->resetData();
        // Both tables are kept whole and compared whole, so a half-done write shows up too.
        // Setting a landmark to level 1 and grade 3, for example, must not store the level and
        // then fail on the grade.
        const auto factories = facilities.factoryLevelData();
        const auto landmarks = facilities.decorationLevelData();
        EXPECT_EQ(c.write(facilities), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(facilities.factoryLevelData(), factories) << c.name;
            EXPECT_EQ(facilities.decorationLevelData(), landmarks) << c.name;
        }
    }
    pro_->resetData();
    // These two levels lie just outside the range of -1 to 4. The pasture is locked after the
    // reset, so reading -1 shows that neither value was stored.
    for (int32_t level : {-2, 5}) {
        EXPECT_EQ(pro_->updateAreaLevel(Master::TRAIN_AREA, level), Master::NONE_LOCATION);
        EXPECT_EQ(pro_->currentAreaLevel(Master::TRAIN_AREA), -1) << "a pasture level of " << level;
    }
}

TEST_F(PartsTest, CaptureAndChargeWritesKeepTheirBounds) {
    CaptureRecords& captures = pro_->captures();
    // Capture levels are cut to the range from 1 to MAX_CAPTURE_LEVEL: 0 becomes 1 and 500 becomes
    // the maximum.
    captures.setCaptureLevel(0);
    EXPECT_EQ(captures.captureLevel(), 1u);
    captures.setCaptureLevel(500);
    EXPECT_EQ(captures.captureLevel(), data::Master::CaptureMaster::MAX_CAPTURE_LEVEL);
    captures.setCaptureExp(12);
    captures.setCaptureNextExp(30);
    for (double bad : {-1.0, 0.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        // Zero is skipped for the current experience, where it is a valid amount. It is bad only
        // for the experience needed for the next level.
        if (bad != 0) captures.setCaptureExp(bad);
        captures.setCaptureNextExp(bad);
        EXPECT_EQ(captures.captureExp(), 12) << bad;
        EXPECT_EQ(captures.captureNextExp(), 30) << bad << ": a level always needs some experience";
    }

    Charges& charges = pro_->charges();
    // Remaining times are cut to the full charge interval, so no charge can be left waiting longer
    // than one whole interval.
    charges.setFeverChargeRemainingSec(99999);
    charges.setAmagoiChargeRemainingSec(99999);
    charges.setGoldenSheepChargeRemainingSec(99999);
    EXPECT_EQ(charges.feverChargeRemainingSec(), Pro::FEVER_CHARGE_INTERVAL_SEC);
    EXPECT_EQ(charges.amagoiChargeRemainingSec(), Pro::AMAGOI_CHARGE_INTERVAL_SEC);
    EXPECT_EQ(charges.goldenSheepChargeRemainingSec(), Pro::GOLDEN_SHEEP_CHARGE_INTERVAL_SEC);

    // The bonus refuses bad amounts instead of cutting them: -1 and NaN both leave the 40 in
    // place.
    pro_->idleBonus().setUnReceivedHouchiBonusPrice(40);
    pro_->idleBonus().setUnReceivedHouchiBonusPrice(-1);
    pro_->idleBonus().setUnReceivedHouchiBonusPrice(std::nan(""));
    EXPECT_EQ(pro_->idleBonus().unReceivedHouchiBonusPrice(), 40);

    pro_->clock().setElapsedSec(1000);
    EXPECT_EQ(pro_->clock().elapsedSec(), Pro::SEC_PER_DAY)
        << "the second of the day stays within a game day";
}

TEST_F(PartsTest, ACapturedCountPutBySaveOrderKeepsTheHighestKindFirst) {
    CaptureRecords& captures = pro_->captures();
    captures.clearCapturedCounts();
    for (uint32_t no : {3u, 9u, 1u}) captures.putCapturedCount({no, no * 2});
    // Putting a kind that is already there replaces its count and does not add to it: kind 9 goes
    // from 18 to 1. The rows arrive as 3, 9, 1 and are still held as 9, 3, 1.
    captures.putCapturedCount({9, 1});
    const std::vector<CaptureRecords::CapturedCount> expected = {{9, 1}, {3, 6}, {1, 2}};
    EXPECT_EQ(captures.totalCapturedSheepCountByNo(), expected);
    EXPECT_EQ(pro_->capturedTopSheepNo(), 9u);
}

TEST_F(PartsTest, CapturesOfKindsInAnyOrderStandHighestFirstAndAreFoundByKind) {
    CaptureRecords& captures = pro_->captures();
    captures.clearCapturedCounts();
    struct Catch {
        uint32_t no;
        bool newKind;
    };
    // The order makes new kinds land at the front (8, 9), at the back (2, 1) and on rows that
    // already exist (5, 2). The return value is true only for a kind seen for the first time, and
    // a repeat adds to its count, so 5 and 2 end at 2.
    for (const Catch& c :
         std::vector<Catch>{{5, true}, {2, true}, {8, true}, {5, false}, {1, true}, {9, true}, {2, false}}) {
        EXPECT_EQ(captures.addCapturedSheepCount(c.no, 1), c.newKind) << "kind " << c.no;
    }
    const std::vector<CaptureRecords::CapturedCount> expected = {{9, 1}, {8, 1}, {5, 2}, {2, 2}, {1, 1}};
    EXPECT_EQ(captures.totalCapturedSheepCountByNo(), expected);
    for (const auto& row : expected) EXPECT_EQ(captures.capturedTotalSheepCountBy(row.no), row.count);
    // The absent kinds lie below the lowest row, in a gap between rows and above the highest, so a
    // lookup that relies on the order is tried at each of these places.
    for (uint32_t absent : {0u, 3u, 10u}) EXPECT_EQ(captures.capturedTotalSheepCountBy(absent), 0u) << absent;
}

TEST_F(PartsTest, TheDeveloperTimeSkipMovesEveryChargeDateBack) {
    Charges& charges = pro_->charges();
    const int64_t now = platform::LocalDate::nowMs();
    // Each date is one millisecond earlier than the one before it, so a date that was missed or
    // mixed up with another shows in the comparison.
    charges.setLastFeverAt(now);
    charges.setLastAmagoiUsedAt(now - 1);
    charges.setLastGoldenSheepUsedAt(now - 2);
    charges.setLastRainbowStoneAutoUsedAt(now - 3);
    charges.setLastAmiEmptiedAt(now - 4);
    charges.setLastNormalGachaEmptyAt(now - 5);
    charges.shiftDatesBack(60'000);
    // The list has to keep the order of the setters above, because the index i stands for the
    // milliseconds each date was set back.
    const std::vector<int64_t> dates = {charges.lastFeverAt(),           charges.lastAmagoiUsedAt(),
                                        charges.lastGoldenSheepUsedAt(), charges.lastRainbowStoneAutoUsedAt(),
                                        charges.lastAmiEmptiedAt(),      charges.lastNormalGachaEmptyAt()};
    for (size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(dates[i], now - static_cast<int64_t>(i) - 60'000) << i;
}

}  // namespace
}  // namespace tovinka::testing
