/*
 * Checks that the saved records survive conversion to a row of cells and back, and that the
 * counting helpers group sheep by kind. Rows are positional, so the order of cells is the save
 * format: fromArray has to read them just as toArray wrote them, and new cells can only go at the
 * end. Cells may arrive as numbers or as decimal texts, and older rows may be shorter.
 */
#include <gtest/gtest.h>

#include "data/Common.h"
#include "data/GrassData.h"
#include "data/SheepData.h"
#include "data/WoolData.h"

namespace tovinka::data {
namespace {

using system::SaveList;

TEST(SheepDataTest, DefaultsAndRoundTrip) {
    // With only kind and growth given, the constructor fills in a pose, a direction and a starting
    // cell; -1 as a target means none is set.
    const SheepData queued(12, true);
    EXPECT_EQ(queued.pose, "none");
    EXPECT_EQ(queued.direction, "left");
    EXPECT_EQ(queued.posV, 2u);
    EXPECT_EQ(queued.posH, 90u);
    EXPECT_EQ(queued.tgtV, -1);
    EXPECT_EQ(queued.tgtH, -1);
    EXPECT_FALSE(queued.isInField);
    EXPECT_EQ(SheepData::fromArray(queued.toArray()), queued);

    // The numbers all differ from one another, so two swapped cells would break the equality
    // check.
    const SheepData placed(130, false, "walk", "up", 50, 60, 51, -1, 3, 301, true);
    EXPECT_EQ(placed.toArray().size(), 11u);
    EXPECT_EQ(SheepData::fromArray(placed.toArray()), placed);
}

TEST(SheepDataTest, DecimalTextsAndTheTenCellFieldRow) {
    // As the store gives a row back: numbers as texts, "true"/"false" as Booleans.
    const SaveList stored = {"7", true, "walk", "right", "10", "84", "-1", "85", "1", "0"};
    // The same row with doubles in place of texts; both forms must read alike.
    const SaveList numeric = {7.0, true, "walk", "right", 10.0, 84.0, -1.0, 85.0, 1.0, 0.0};
    const SheepData fromText = SheepData::fromArray(stored);
    EXPECT_EQ(fromText, SheepData::fromArray(numeric));
    // The stored row has ten cells, so the eleventh field, a flag, reads as false.
    EXPECT_EQ(fromText, SheepData(7, true, "walk", "right", 10, 84, -1, 85, 1, 0, false));
    EXPECT_EQ(SheepData::fromArray({"3.9", false}).no, 3u);   // the fraction is cut
    EXPECT_EQ(SheepData::fromArray({"oops", false}).no, 0u);  // not a number
    // Cells that are absent become "", 0 or false: the target is 0 here, whereas a freshly
    // constructed record holds -1.
    const SheepData shortRow = SheepData::fromArray({"5"});   // short rows take no defaults
    EXPECT_FALSE(shortRow.isGrown);
    EXPECT_EQ(shortRow.pose, "");
    EXPECT_EQ(shortRow.posV, 0u);
    EXPECT_EQ(shortRow.tgtV, 0);
}

TEST(WoolDataTest, RoundTripAndTextCells) {
    const WoolData token(false, 42, "socks", true, "walk", "down", 20, 98, 25, 98, 31);
    EXPECT_EQ(WoolData::fromArray(token.toArray()), token);
    // The short constructor leaves the position at 0, unlike the sheep's, which starts at 2, 90;
    // the target is -1 in both.
    const WoolData pooled(true, 0, "wool", false);
    EXPECT_EQ(pooled.posV, 0u);
    EXPECT_EQ(pooled.tgtH, -1);
    EXPECT_TRUE(WoolData::fromArray(pooled.toArray()).isReusable);
    const SaveList stored = {false, "42", "socks", true, "walk", "down", "20", "98", "-1", "-1", "31"};
    EXPECT_EQ(WoolData::fromArray(stored),
              WoolData(false, 42, "socks", true, "walk", "down", 20, 98, -1, -1, 31));
}

TEST(WoolDataTest, TheProcessingWorkshopIsKeptAndOlderElevenCellRowsReadUnprocessed) {
    WoolData socks(false, 42, "socks", true, "walk", "right", 13, 108, -1, -1, 0);
    // The constructor does not take these three, so they are set afterwards; they become cells 12
    // to 14 of the row.
    socks.processedFactoryNo = 31;
    socks.processedFactoryLevel = 3;
    socks.processedFactoryGrade = 2;
    ASSERT_EQ(socks.toArray().size(), 14u);
    EXPECT_EQ(WoolData::fromArray(socks.toArray()), socks);
    // An eleven-cell row must read as -1, not 0 as other missing numbers do, so that unprocessed
    // wool is not mistaken for wool with real values.
    const WoolData old = WoolData::fromArray({false, "42", "socks", true, "walk", "right", "13", "108", "-1", "-1", "0"});
    EXPECT_EQ(old.processedFactoryNo, -1);
    EXPECT_EQ(old.processedFactoryLevel, -1);
    EXPECT_EQ(old.processedFactoryGrade, -1);
    // The last three cells are number, level and grade, in that order, and may be texts as well.
    EXPECT_EQ(WoolData::fromArray({false, 1, "socks", true, "walk", "right", 1, 1, -1, -1, 0, "31", "4", "1"})
                  .processedFactoryLevel,
              4);
}

TEST(GrassDataTest, RoundTrip) {
    const GrassData grass(false, "grown", 9, 88);
    EXPECT_EQ(GrassData::fromArray(grass.toArray()), grass);
    EXPECT_EQ(GrassData(true).phase, "none");
}

TEST(CommonTest, CountsByKindInBothOrders) {
    EXPECT_TRUE(Common::convertSheepDataListToLevelCountList({}).empty());
    EXPECT_TRUE(Common::convertSheepNoListToCountList({}).empty());
    const std::vector<SheepData> records = {SheepData(5, true), SheepData(2, true), SheepData(5, false)};
    // Counts come out in order of first appearance, 5 before 2, and grown and young sheep of a
    // kind are counted together.
    EXPECT_EQ(Common::convertSheepDataListToLevelCountList(records),
              (std::vector<Common::KindCount>{{5, 2}, {2, 1}}));
    // This variant sorts by kind instead, so 2 comes first although 5 was met first.
    EXPECT_EQ(Common::convertSheepNoListToCountList({5, 2, 5}),
              (std::vector<Common::KindCount>{{2, 1}, {5, 2}}));
}

}  // namespace
}  // namespace tovinka::data
