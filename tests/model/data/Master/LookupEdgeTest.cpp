/*
 * Builds the master-data classes from short CSV texts, or from a sprite with named markers, and
 * pins what their lookups return at the edges: first and last numbers, empty cells, short rows,
 * unknown keys. A missing number comes back as NaN, 0 or -1 depending on the lookup, so the tests
 * keep these results apart. Bad input is also checked through the log, whose history is shared by
 * the whole process; a test that matches messages is surest of its own when it clears the history
 * before it constructs a master.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/Master/CaptureMaster.h"
#include "data/Master/DecorationMaster.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "data/Master/RainbowStoneMaster.h"
#include "data/Master/SheepMaster.h"
#include "platform/core/Log.h"
#include "platform/display/Sprite.h"

namespace tovinka::data::Master {
namespace {

// Two lines precede the data in the sheep files, and log messages count them: the first data row
// is reported as row 3. Rows are counted from 1, columns from 0.
const std::string kHeaders2 = "0,1,2,3,4,5,6,7,8\ntitles\n";

// 131 kinds, two per level from 1; kinds 3 and 4 share picture 9; thresholds 10 × number.
SheepMaster makeSheep() {
    // Kind 0 has a level of its own, 0, and stays out of the two-per-level run.
    std::string info = kHeaders2 + "F,0,0,0,Coin,bonus,-,x,yellow\n";
    std::string data = kHeaders2 + "0,0,0,0,0\n";
    for (int no = 1; no <= 130; ++no) {
        // The other kinds from 1 up get pictures from 201, so picture 9 belongs to kinds 3 and 4
        // alone and picture 5 to none.
        const int image = (no == 3 || no == 4) ? 9 : no + 200;
        // Integer division pairs the kinds: 3 and 4 both give level 2, and 129 and 130 give 65,
        // the highest level. The description is quoted because it holds a comma.
        info += "F," + std::to_string(no) + "," + std::to_string((no + 1) / 2) + "," + std::to_string(image) +
                ",Name,v" + std::to_string(no) + ",\"Soft, round.\",x,white\n";
        data += std::to_string(no) + ",5,1,2," + std::to_string(no * 10) + "\n";
    }
    return SheepMaster(info, data);
}

TEST(SheepMasterTest, LevelRunsExperienceAndPictures) {
    const SheepMaster sheep = makeSheep();
    EXPECT_EQ(sheep.sheepNoListFromLevel(0), std::vector<uint32_t>{0});
    EXPECT_EQ(sheep.sheepNoListFromLevel(2), (std::vector<uint32_t>{3, 4}));
    // 130 kinds fill levels 1 to 65, so 66 is the first level without an entry; the result is then
    // an empty optional, not an empty list.
    EXPECT_FALSE(sheep.sheepNoListFromLevel(66).has_value());
    // Below the first threshold of 10 the answer is still kind 1, not the special kind 0.
    EXPECT_EQ(sheep.sheepNoFromExp(0), 1u);
    // 35 has reached 30 (kind 3) but not 40 (kind 4). Beyond the last threshold, 1300, the answer
    // stays at 130.
    EXPECT_EQ(sheep.sheepNoFromExp(35), 3u);
    EXPECT_EQ(sheep.sheepNoFromExp(1e9), 130u);
    // When kinds share a picture, the lower number wins.
    EXPECT_EQ(sheep.imgNoToVariety(9), "v3");
    EXPECT_FALSE(sheep.imgNoToVariety(5).has_value());
    EXPECT_EQ(sheep.description(1), "Soft, round.");
    EXPECT_EQ(sheep.baseColor(130), "white");
}

TEST(SheepMasterTest, NanThresholdCountsAsReached) {
    // The thresholds read 0, NaN and 50. A comparison with NaN is false in both directions, so the
    // outcome depends on how the scan is written: kind 2 counts as reached with 10 experience only
    // if the scan stops on a greater threshold, not on one that fails to be smaller.
    const std::string data = kHeaders2 + "1,5,1,2,0\n2,5,1,2,abc\n3,5,1,2,50\n";
    const SheepMaster sheep(kHeaders2, data);
    EXPECT_EQ(sheep.sheepNoFromExp(10), 2u);
    EXPECT_TRUE(std::isnan(sheep.mixNeedExp(2)));
}

// Facility numbers run across the second line and levels down the first column. Row 1 has an empty
// cell under 70, row 2 ends before 70 and 99, and row 101 lies past the highest rank that has a
// price.
const std::string kUnlock = "title\n-,1,31,51,70,99\n1,100,200,0,,5\n2,300,400,500\n101,9,9,9\n";
// Laid out like the unlock table, with grades down the side. There is no row for grade 4, so grade
// 5 must be found by its first cell and not by its position.
const std::string kGrade = "title\n-,31,35,51,70\n1,0,0,0,0\n2,10,66,158,0\n3,15,99\n5,114,361\n";

TEST(PriceMasterTest, LimitsAndMissingCells) {
    const PriceMaster price(kUnlock, kGrade);
    EXPECT_EQ(price.unlockPrice(1, 2), 300);
    EXPECT_EQ(price.unlockPrice(70, 1), 0);             // empty cell
    EXPECT_TRUE(std::isnan(price.unlockPrice(99, 2)));  // short row
    EXPECT_EQ(price.unlockPrice(31, 101), 9);           // read from the file
    // The file holds 9 in this cell, as the line above shows, yet rankUpPrice answers 0 for 101.
    // For 2 it returns the same 400 that the unlock table holds.
    EXPECT_EQ(price.rankUpPrice(31, 101), 0);
    EXPECT_EQ(price.rankUpPrice(31, 2), 400);
    EXPECT_TRUE(std::isnan(price.gradeUpStone(51, 3)));
    // A grade with no row gives -1, for decoration 51 as for workshop 31. That differs from NaN,
    // which marks a row that exists but is too short.
    EXPECT_EQ(price.gradeUpStone(51, 6), -1);
    EXPECT_EQ(price.gradeUpStone(31, 6), -1);
    EXPECT_EQ(price.gradeUpStone(70, 2), 0);
    EXPECT_EQ(price.gradeUpStone(35, 5), 361);
}

TEST(FacilityMasterTest, RateFormula) {
    const FacilityMaster facility("title\n-,31,35,39,51,70\n1,1,2,3,0.05,0.5\n7,1.5,2.5,4,0.25\n");
    struct Case {
        uint32_t no;
        int level;
        int grade;
        bool increaseOnly;
        double expected;
    };
    // Workshops multiply the cell by 3 for each grade above the first: 35 at level 1, grade 5 is 2
    // × 3^4 = 162, and increaseOnly changes nothing. Decorations double the cell at grade 2 and
    // add 1 unless increaseOnly is set: 0.05 becomes 0.1, or 1.1. Grade 0 gives the same rate as
    // grade 1 in both groups.
    const Case cases[] = {{35, 1, 5, false, 2 * 81}, {35, 7, 1, false, 2.5},  {35, 7, 0, false, 2.5},
                          {39, 1, 2, false, 9},      {39, 1, 2, true, 9},     {51, 1, 2, false, 0.1 + 1},
                          {51, 1, 2, true, 0.1},     {51, 7, 1, false, 1.25}, {51, 7, 0, true, 0.25},
                          {70, 1, 1, false, 1.5}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(facility.rate(c.no, c.level, c.grade, c.increaseOnly), c.expected)
            << c.no << " " << c.level << " " << c.grade;
    }
    // The table has rows for levels 1 and 7 only; level 2 is not interpolated.
    EXPECT_TRUE(std::isnan(facility.rate(31, 2, 1)));
    for (uint32_t area = 1; area <= 5; ++area) {
        // The amounts are per level: 20, then three times 10, so four levels add up to 50.
        EXPECT_EQ(facility.additionalCapacity(area, 1), 20);
        for (int level = 2; level <= 4; ++level) EXPECT_EQ(facility.additionalCapacity(area, level), 10);
    }
    EXPECT_EQ(facility.additionalCapacity(1, 5), 0);
    EXPECT_EQ(facility.code(3), "mining_area");
    EXPECT_EQ(facility.name(33), "Scarf Workshop");
    EXPECT_EQ(facility.productCode(35), "hat");
    EXPECT_EQ(facility.maxLevel(5), 4u);
    EXPECT_EQ(facility.maxFactoryAreaLevel(), 9u);
    // 40 falls in the gap between the last workshop, 39, and the first decoration, 51.
    EXPECT_EQ(facility.name(40), "");
}

TEST(DecorationMasterTest, RowsOfTheTable) {
    const DecorationMaster decoration;
    EXPECT_EQ(DecorationMaster::table.size(), 20u);
    EXPECT_EQ(decoration.name(54), "Duck & Duckling");
    EXPECT_EQ(decoration.code(59), "pump_windmill");
    EXPECT_EQ(decoration.placementAreaNo(70), Master::NONE_LOCATION);
    // An assertion, because the next check dereferences the pointer.
    ASSERT_NE(decoration.info(53), nullptr);
    EXPECT_EQ(decoration.info(53)->requiredAreaLevel, 4);
    EXPECT_EQ(decoration.bonusRate(60), 0);
    EXPECT_EQ(decoration.info(71), nullptr);
}

TEST(CaptureMasterTest, AreasAndLevels) {
    const CaptureMaster capture("0,1\ntitles\n1,20\n2,22\n");
    // Kinds 100 and 101 are the seam between areas 16 and 17; a shifted table would show here
    // first.
    EXPECT_EQ(capture.popSheepNoList(16).back(), 100u);
    EXPECT_EQ(capture.popSheepNoList(17).front(), 101u);
    EXPECT_EQ(capture.popSheepNoList(21).back(), 130u);
    EXPECT_EQ(capture.name(21), "Sky Island");
    EXPECT_EQ(capture.baseType(21), 5u);
    EXPECT_EQ(capture.recommendCaptureLevel(12), 36u);
    EXPECT_EQ(capture.nextLevelExp(2), 22);
    EXPECT_TRUE(std::isnan(capture.nextLevelExp(3)));
    EXPECT_EQ(capture.dataFromNo(22), nullptr);
    EXPECT_TRUE(capture.popSheepNoList(0).empty());
}

// The rate formula tells workshops from decorations by number, and other code derives facility
// numbers by arithmetic, so renumbering a constant can break lookups without a compile error.
TEST(NumberingTest, RangesTheRateFormulaAndLocationsRelyOn) {
    EXPECT_LT(Master::COAT_FACTORY, Master::DECO_SIGNBOARD);
    EXPECT_EQ(Master::COAT_FACTORY, 39u);
    EXPECT_EQ(Master::TRAIN_1, 201u);
    for (uint32_t area = Master::FIRST_AREA; area <= Master::AIRSHIP_AREA; ++area) {
        // For pasture 3 the shearing shed is 13 and the wool factory 23.
        EXPECT_EQ(Master::SHEARING_SHEDS_FIRST + area - 1, area + 10);
        EXPECT_EQ(Master::WOOL_FACTORY_FIRST + area - 1, area + 20);
    }
    // Integer division by 100 turns the number of a lift, boat or airship into its pasture: 201
    // gives 2. The last of each series is tested, since it would be the first to run into the next
    // hundred.
    EXPECT_EQ(Master::ELEVATOR_4 / 100, Master::MINING_AREA);
    EXPECT_EQ(Master::BOAT_8 / 100, Master::BOAT_AREA);
    EXPECT_EQ(Master::AIRSHIP_WOOL / 100, Master::AIRSHIP_AREA);
    EXPECT_EQ(Master::DECO_STATUE - Master::DECO_SIGNBOARD, 19u);
}

std::shared_ptr<platform::Sprite> marker(const std::string& name, double x, double y) {
    auto child = std::make_shared<platform::Sprite>();
    child->setName(name);
    child->setX(x);
    child->setY(y);
    return child;
}

TEST(RainbowStoneMasterTest, MarkersSortedByIdAndDummySkipped) {
    platform::Sprite clip;
    // Names follow a<pasture>_<id>. The markers are added out of order to show that the result
    // does not depend on child order, and "dummy" and "other" do not match the pattern.
    clip.addChild(marker("a1_3", 30, 3));
    clip.addChild(marker("dummy", 0, 0));
    clip.addChild(marker("a1_1", 10, 1));
    clip.addChild(marker("a3_12", 120, 12));
    clip.addChild(marker("a1_2", 20, 2));
    clip.addChild(marker("a3_2", 21, 2));
    clip.addChild(marker("other", 5, 5));
    const RainbowStoneMaster stones(clip);
    // getPlace takes indexes from 0, while areaNo and id keep the numbers from the marker's name.
    // This assertion also covers the unchecked dereference of getPlace(0, 2) below.
    ASSERT_EQ(stones.fallingPlaces[0].size(), 3u);
    const auto first = stones.getPlace(0, 0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->areaNo, Master::FIRST_AREA);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(first->x, 10);
    EXPECT_EQ(first->y, 1);
    EXPECT_EQ(stones.getPlace(0, 2)->id, 3);
    // Ids are sorted as numbers: as texts, "12" would come before "2".
    EXPECT_EQ(stones.getPlace(2, 0)->id, 2);
    EXPECT_EQ(stones.getPlace(2, 1)->id, 12);
    EXPECT_EQ(stones.getPlace(2, 1)->areaNo, Master::MINING_AREA);
    EXPECT_FALSE(stones.getPlace(0, 3).has_value());
    EXPECT_FALSE(stones.getPlace(5, 0).has_value());
    // A pasture without markers is logged under its number, 2, not its index, 1.
    EXPECT_TRUE(platform::Log::contains("holds 0 markers for pasture 2"));
}

// Bad master files give the documented lookup result and a line naming file, row and column.
TEST(BadInputTest, ShortRowsNonNumbersAndUnclosedQuotes) {
    // Must come before the constructors, so that messages left by earlier tests cannot satisfy the
    // checks.
    platform::Log::clearHistory();
    const SheepMaster sheep(kHeaders2 + "F,1,x,3,Name\n", kHeaders2 + "1,abc,2\n");
    // An unreadable cell gives 0 for an unsigned field and NaN for a double, and a missing text
    // cell gives "". The good picture cell in the same row is still read.
    EXPECT_EQ(sheep.level(1), 0u);
    EXPECT_EQ(sheep.imageNo(1), 3u);
    EXPECT_EQ(sheep.variety(1), "");
    EXPECT_TRUE(std::isnan(sheep.sales(1)));
    EXPECT_TRUE(std::isnan(sheep.mixExp(1)));
    EXPECT_TRUE(platform::Log::contains("Master: SheepInfo.csv row 3 column 5: the row ends after 5 cells"));
    EXPECT_TRUE(platform::Log::contains("Master: SheepInfo.csv row 3 column 2: \"x\" is not a number"));
    EXPECT_TRUE(platform::Log::contains("Master: SheepSalesExp.csv row 3 column 1: \"abc\" is not a number"));

    // Row 1 has one cell more than the header; its first two prices survive. In row 2 the open
    // quote takes in the line break and all that follows, so row 3 no longer exists as a row.
    const PriceMaster price("t\n-,1,2\n1,5,6,7\n2,\"8\n3,9,9\n", "t\n-,31\n1,0\n");
    EXPECT_EQ(price.unlockPrice(1, 1), 5);
    EXPECT_EQ(price.unlockPrice(2, 1), 6);
    EXPECT_TRUE(std::isnan(price.unlockPrice(1, 3)));  // swallowed by the open quote
    EXPECT_TRUE(platform::Log::contains("Master: UnlockPrice.csv row 3 column 3: the row is longer"));
    EXPECT_TRUE(
        platform::Log::contains("Master: UnlockPrice.csv row 4 column 1: a quoted cell is never closed"));
    // An unknown facility is reported by the lookup itself, unlike the bad cells above.
    EXPECT_TRUE(std::isnan(price.unlockPrice(7, 1)));
    EXPECT_TRUE(platform::Log::contains("PriceMaster.unlockPrice: facility 7 has no column"));
    EXPECT_EQ(sheep.name(99), "");
    EXPECT_TRUE(platform::Log::contains("SheepInfo.csv has no kind 99"));
}

}  // namespace
}  // namespace tovinka::data::Master
