/*
 * Checks the farm's economy through pro_: sales figures, pasture gates, capacity, landmarks,
 * capture records, wallets and unlock events. Expected values are mostly written as products, so
 * each factor (flock sales, workshop rate, landmark bonus) can be followed from one step to the
 * next. Tests that need sheep on the field call startPlay or startGameManager, while the others
 * work on the state directly. State builds up inside a test, so later expectations depend on the
 * earlier calls, and resetData marks the places where a test starts again.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "data/Wool.h"
#include "support/ProFixture.h"

namespace tovinka::testing {
namespace {

using data::Master::Master;
using EconomyTest = ProFixture;

// One farm is carried through the whole test. Sales per day go from 500 to 1500 when the workshop
// opens and to 1650 with the signboard, and the later checks build on that last figure.
TEST_F(EconomyTest, SalesFiguresFollowSheepWorkshopsAndLandmarks) {
    startPlay();  // ten starter sheep of kind 1, each selling for 10
    EXPECT_DOUBLE_EQ(pro_->sales().totalSheepSales(), 100);
    EXPECT_DOUBLE_EQ(pro_->sales().avgSheepSales(), 10);
    EXPECT_DOUBLE_EQ(pro_->sales().avgFactoryRate(), 1);
    // The factors are flock sales, average workshop rate, a fixed 5, the landmark bonus and a last
    // factor that is 1 while no workshop is open.
    EXPECT_DOUBLE_EQ(pro_->sales().salesPerDay(), 100 * 1 * 5 * 1 * 1);

    pro_->updateFactoryLevel(Master::SOCKS_FACTORY, 1);  // rate 1.5 at level 1, grade 1
    // Opening the workshop moves two factors at once: the rate goes from 1 to 1.5 and the last
    // factor from 1 to 2, so 500 becomes 1500. beforeSalesPerDay keeps that last factor at 1 and
    // gives 750.
    EXPECT_DOUBLE_EQ(pro_->sales().salesPerDay(), 100 * 1.5 * 5 * 1 * 2);
    EXPECT_DOUBLE_EQ(pro_->sales().beforeSalesPerDay(), 100 * 1.5 * 5 * 1 * 1);
    EXPECT_DOUBLE_EQ(pro_->sales().peakSalesPerDay(), pro_->sales().salesPerDay());

    pro_->addDecoration(Master::DECO_SIGNBOARD);  // rate 0.1 + 1
    EXPECT_DOUBLE_EQ(pro_->facilities().decorationBonus(), 1.1);
    // The bonus can be read straight after addDecoration, but the test recalculates the sales
    // figures before it reads them.
    pro_->updateSalesPerDayAndSheepSales();
    EXPECT_DOUBLE_EQ(pro_->sales().salesPerDay(), 100 * 1.5 * 5 * 1.1 * 2);

    // The first argument is a sheep kind, and kind 5 sells for 50. A workshop of -1 means none, so
    // the rate is 1 and the result is 110. Level 2 at grade 2 has rate 6 and gives 660. With a
    // single open workshop the average rate is that workshop's own rate, 1.5.
    EXPECT_DOUBLE_EQ(pro_->calcWoolSales(5, -1, 0, 0), 50 * 1.1 * 2);
    EXPECT_DOUBLE_EQ(pro_->calcWoolSales(5, Master::SOCKS_FACTORY, 1, 1), 50 * 1.5 * 1.1 * 2);
    EXPECT_DOUBLE_EQ(pro_->calcWoolSales(5, Master::SOCKS_FACTORY, 2, 2), 50 * (2 * 3) * 1.1 * 2);
    EXPECT_DOUBLE_EQ(pro_->calcWoolSalesFactoryAvg(5), 50 * 1.5 * 1.1 * 2);
    EXPECT_DOUBLE_EQ(pro_->sheepSalesPerDay(1), 10 * 1.5 * 5 * 1.1 * 2);
    // The flock's sales are divided by the number of open workshops, here 1, and then multiplied
    // by the rate for the level and grade passed in. Level 0 counts as rate 1, so the result drops
    // from 1650 to 1100.
    EXPECT_DOUBLE_EQ(pro_->factorySalesPerDay(Master::SOCKS_FACTORY, 1, 1), 100 / 1.0 * 1.5 * 5 * 1.1 * 2);
    EXPECT_DOUBLE_EQ(pro_->factorySalesPerDay(Master::SOCKS_FACTORY, 0, 1), 100 / 1.0 * 5 * 1.1 * 2);

    // Rewards and duplicate prices follow the peak, while the coin bonus follows the current
    // sales. Both stand at 1650 here, which gives 24750, 8250 and 1650.
    EXPECT_DOUBLE_EQ(pro_->rewardedMoney(), pro_->sales().peakSalesPerDay() * 15);
    EXPECT_DOUBLE_EQ(pro_->duplicateDecoPrice(), pro_->sales().peakSalesPerDay() * 5);
    EXPECT_DOUBLE_EQ(pro_->calcCoinBonusPrice(), pro_->sales().salesPerDay());

    // Removing a sheep through the field manager lowers the flock total from 100 to 90 without a
    // recalculation by the test.
    gameManager_->fieldManager->removeSheep(*gameManager_->fieldManager->allSheep.front());
    EXPECT_DOUBLE_EQ(pro_->sales().totalSheepSales(), 90);
    EXPECT_DOUBLE_EQ(pro_->sales().peakSalesPerDay(), 100 * 1.5 * 5 * 1.1 * 2) << "the peak never falls";
}

TEST_F(EconomyTest, AnEmptyFieldSellsNothing) {
    pro_->initialize();
    // initialize puts the starter flock in the loaded list, and startGameManager builds the field
    // from it. The list has to be emptied between the two calls to get a field without sheep.
    pro_->sheepLists().clear(SheepLists::Place::LoadedField);
    startGameManager();
    EXPECT_EQ(pro_->sales().salesPerDay(), 0);
    EXPECT_EQ(pro_->sales().avgSheepSales(), 0);
    // With nothing to average the rate falls back to 1, the neutral factor, and not to 0.
    EXPECT_EQ(pro_->sales().avgFactoryRate(), 1);
    EXPECT_EQ(pro_->factorySalesPerDay(Master::SOCKS_FACTORY, 1, 1), 0) << "no workshop: no division by zero";
}

TEST_F(EconomyTest, SavedTokensInAWorkshopOrOnTheTrainPickupCellAreSoldAtStart) {
    pro_->initialize();
    pro_->updateFactoryLevel(Master::SOCKS_FACTORY, 2);
    pro_->updateFactoryGrade(Master::SOCKS_FACTORY, 2);
    // Four saved tokens take three paths. The hidden one in the workshop and the one standing at
    // 1, 66 are sold, the walking one at 1, 65 stays on the field, and the first one, whose
    // leading flag is true, is neither sold nor kept.
    pro_->sheepLists().replaceLoadedWool({
        data::WoolData(true, 3, "wool", false, "stay", "left", 5, 5, -1, -1, 0),
        data::WoolData(false, 3, "socks", true, "hide", "left", 2, 2, -1, -1, Master::SOCKS_FACTORY),
        data::WoolData(false, 4, "wool", false, "stay", "left", 1, 66, -1, -1, 0),
        data::WoolData(false, 5, "wool", false, "walk", "down", 1, 65, -1, -1, 0),
    });
    // The counter is compared with its value before the start, so the test measures just the two
    // sales made while the field is set up.
    const uint32_t soldBefore = pro_->records().total(Total::FactoryProcessed);
    startGameManager();
    // The token in the workshop earns that workshop's rate and the one on the pickup cell the
    // average rate. Both are 6 here, so kinds 3 and 4 bring 180 and 240 before the multipliers
    // they share.
    const double expected =
        pro_->calcWoolSales(3, Master::SOCKS_FACTORY, 2, 2) + pro_->calcWoolSalesFactoryAvg(4);
    EXPECT_DOUBLE_EQ(pro_->money(), expected);
    EXPECT_EQ(pro_->records().total(Total::FactoryProcessed), soldBefore + 2);
    ASSERT_EQ(gameManager_->fieldManager->allWools.size(), 1u) << "only the token on the road stays";
    EXPECT_EQ(gameManager_->fieldManager->allWools[0]->sheepNo, 5u);
    EXPECT_EQ(pro_->sheepLists().loadedWool().size(), 4u) << "the loaded records are left as they are";
}

// A gate has two halves: the previous pasture at level 4 and a given workshop at level 1.
// Whichever call completes the pair returns the number of the pasture it opens, and the call
// before it returns NONE_LOCATION.
TEST_F(EconomyTest, PasturesOpenWhenBothHalvesOfTheirGateAreMetInEitherOrder) {
    struct Gate {
        uint32_t previous, workshop, area;
    };
    for (const Gate gate : {Gate{1, 33, 2}, Gate{2, 35, 3}, Gate{3, 37, 4}, Gate{4, 38, 5}}) {
        for (bool workshopFirst : {false, true}) {
            pro_->resetData();
            // Earlier pastures are put at level 4 and the previous one at level 1, so the half
            // under test is still unmet when the two calls begin.
            for (uint32_t a = 1; a < gate.previous; ++a) pro_->updateAreaLevel(a, 4);
            if (gate.previous > 1) pro_->updateAreaLevel(gate.previous, 1);
            SCOPED_TRACE("area " + std::to_string(gate.area) + (workshopFirst ? ", workshop first" : ""));
            if (workshopFirst) {
                EXPECT_EQ(pro_->updateFactoryLevel(gate.workshop, 1), Master::NONE_LOCATION);
                EXPECT_EQ(pro_->updateAreaLevel(gate.previous, 4), gate.area);
            } else {
                EXPECT_EQ(pro_->updateAreaLevel(gate.previous, 4), Master::NONE_LOCATION);
                EXPECT_EQ(pro_->updateFactoryLevel(gate.workshop, 1), gate.area);
            }
            // Level 0 means that the pasture can be unlocked but has not been bought yet. A locked
            // one stands at -1.
            EXPECT_EQ(pro_->currentAreaLevel(gate.area), 0);
            EXPECT_EQ(pro_->updateFactoryLevel(gate.workshop, 2), Master::NONE_LOCATION) << "opens once";
        }
    }
    pro_->resetData();
    // Area 3 is put at level 0 by hand, so there is nothing left to open when its previous pasture
    // reaches level 4.
    pro_->updateAreaLevel(3, 0);
    pro_->updateFactoryLevel(Master::HAT_FACTORY, 1);
    EXPECT_EQ(pro_->updateAreaLevel(2, 4), Master::NONE_LOCATION) << "area 3 is already unlockable";
    // Numbers that belong to no gate get the same NONE_LOCATION answer, so callers need no
    // separate error case.
    EXPECT_EQ(pro_->updateAreaLevel(9, 1), Master::NONE_LOCATION);
    EXPECT_EQ(pro_->updateFactoryLevel(40, 1), Master::NONE_LOCATION);
}

TEST_F(EconomyTest, FreshFarmAndCapacity) {
    pro_->initialize();
    EXPECT_EQ(pro_->totalSheepCapacity(), 20u);
    EXPECT_EQ(pro_->unlockedAreaNo(), 1u);
    EXPECT_EQ(pro_->currentFactoryAreaLevel(), 0u);
    EXPECT_EQ(pro_->facilities().unlockedFactoryCount(), 0u);
    EXPECT_EQ(pro_->nextDecoNo(), 51);
    EXPECT_EQ(pro_->rewardedRainbowStone(), 10u);
    pro_->updateAreaLevel(1, 4);
    pro_->updateAreaLevel(2, 1);
    // Capacity is a stored total. It goes from 20 to 70 for a first pasture at level 4 and a
    // second at level 1.
    pro_->updateTotalSheepCapacity();
    EXPECT_EQ(pro_->totalSheepCapacity(), 70u);
    EXPECT_EQ(pro_->unlockedAreaNo(), 2u);

    pro_->updateFactoryLevel(31, 1);
    pro_->updateFactoryLevel(32, 3);
    // Workshop 34 is open but 33 is not, so the count ends after 31 and 32 and gives 2.
    pro_->updateFactoryLevel(34, 1);
    EXPECT_EQ(pro_->currentFactoryAreaLevel(), 2u) << "counted up to the first locked workshop";
}

// The starter flock of 10 leaves 10 of 20 places. Adding 15 arrivals makes 25, and since the
// results are compared as unsigned numbers, a plain 20 - 25 would wrap to a huge value instead of
// 0.
TEST_F(EconomyTest, RemainingCapacityStopsAtZeroWhenMoreSheepAreHeldThanFit) {
    startPlay();
    EXPECT_EQ(pro_->totalRemainingCapacity(), 10u);
    pro_->sheepLists().replace(SheepLists::Arrival::NewKind, SheepLists::Kinds(15, 3));
    EXPECT_EQ(pro_->totalSheepCount(), 25u);
    EXPECT_EQ(pro_->totalRemainingCapacity(), 0u);
}

// nextDecoNo() gives the next landmark in number order, whatever the farm's level. With true it
// considers only landmarks whose condition is met: it returns -1 if there is none and falls back
// to one already owned if the next is still out of reach.
TEST_F(EconomyTest, NextLandmarkAndUnlockableState) {
    pro_->initialize();
    EXPECT_EQ(pro_->nextDecoNo(true), -1) << "the signboard needs the first pasture at level 2";
    pro_->updateAreaLevel(1, 2);
    EXPECT_EQ(pro_->nextDecoNo(true), 51);
    pro_->addDecoration(51);
    EXPECT_EQ(pro_->nextDecoNo(), 52);
    EXPECT_EQ(pro_->nextDecoNo(true), 51) << "the well needs level 3: the prize falls on the signboard";
    EXPECT_EQ(pro_->decorationUnlockableState(Master::DECO_DUCK), 1u);
    EXPECT_EQ(pro_->decorationUnlockableState(Master::DECO_STATUE), 2u);
    // Once 51 to 69 are owned the answer stays at 69, and adding number 70 does not move it.
    for (uint32_t no = 51; no <= 69; ++no) pro_->addDecoration(no);
    EXPECT_EQ(pro_->nextDecoNo(), 69);
    EXPECT_TRUE(pro_->isCompleteGachaDecoration());
    pro_->addDecoration(70);
    EXPECT_EQ(pro_->nextDecoNo(), 69);
}

// The top grade is 2 for landmarks and 5 for workshops. Each flag needs the whole range, so a
// single entry one grade lower keeps it false or turns it back.
TEST_F(EconomyTest, AllUpgradedFlags) {
    for (uint32_t no = 51; no <= 69; ++no) pro_->updateDecorationGrade(no, 2);
    EXPECT_TRUE(pro_->facilities().isAllDecorationUpgraded()) << "the statue does not count";
    pro_->updateDecorationGrade(51, 1);
    EXPECT_FALSE(pro_->facilities().isAllDecorationUpgraded());
    for (uint32_t no = 31; no <= 38; ++no) pro_->updateFactoryGrade(no, 5);
    pro_->updateFactoryGrade(39, 4);
    EXPECT_FALSE(pro_->facilities().isAllFactoriesUpgraded());
    pro_->updateFactoryGrade(39, 5);
    EXPECT_TRUE(pro_->facilities().isAllFactoriesUpgraded());
}

TEST_F(EconomyTest, CaptureRecordsCountKindsAndReleaseTheGodSheep) {
    struct Case {
        std::vector<std::pair<uint32_t, uint32_t>> caught;
        uint32_t varieties;
    };
    // Kind 0 is left out of the variety count when its own count is above zero, so three rows give
    // 2. With a count of 0 its row is still counted and three rows give 3.
    const std::vector<Case> cases = {
        {{{0, 2}, {7, 1}, {9, 1}}, 2},
        {{{7, 1}, {9, 1}}, 2},
        {{{0, 0}, {7, 1}, {9, 1}}, 3},
        {{{0, 1}, {5, 1}, {7, 1}}, 2},
    };
    for (const auto& c : cases) {
        pro_->resetData();
        for (const auto& [no, count] : c.caught) pro_->addCapturedSheepCount(no, count);
        EXPECT_EQ(pro_->totalSheepCapturedVarietyCount(), c.varieties);
    }
    // This reads the records left by the last case, whose highest kind is 7. With no captures at
    // all the answer is 1.
    EXPECT_EQ(pro_->capturedTopSheepNo(), 7u);

    pro_->resetData();
    EXPECT_EQ(pro_->capturedTopSheepNo(), 1u);
    // Kinds 1 to 128 are one short of the release. The three extra sheep of kind 5 raise the total
    // to 131 but add no new kind, so the flags stay down until kind 129 arrives.
    for (uint32_t no = 1; no <= 128; ++no) pro_->addCapturedSheepCount(no, 1);
    EXPECT_FALSE(pro_->progress().has(Moment::GodSheepReleased));
    pro_->addCapturedSheepCount(5, 3);
    EXPECT_EQ(pro_->capturedTotalSheepCountBy(5), 4u);
    EXPECT_EQ(pro_->captures().totalCapturedSheepCount(), 131u);
    EXPECT_FALSE(pro_->progress().has(Moment::GodSheepPopPending));
    pro_->addCapturedSheepCount(129, 1);
    EXPECT_TRUE(pro_->progress().has(Moment::GodSheepReleased));
    EXPECT_TRUE(pro_->progress().has(Moment::GodSheepPopPending));
    pro_->progress().set(Moment::GodSheepPopPending, false);
    pro_->addCapturedSheepCount(129, 1);
    EXPECT_FALSE(pro_->progress().has(Moment::GodSheepPopPending)) << "a kind already recorded never touches the flags";
    EXPECT_EQ(pro_->captures().totalCapturedSheepCountByNo().front().no, 129u);
}

// An amount equal to the balance can be spent, and one above it is refused with a log line. A
// refused call leaves the balance as it was.
TEST_F(EconomyTest, WalletsRefuseBadAmountsAndCapStones) {
    pro_->addMoney(500);
    EXPECT_TRUE(pro_->subMoney(500));
    EXPECT_EQ(pro_->money(), 0);
    pro_->addMoney(10);
    EXPECT_FALSE(pro_->subMoney(11));
    EXPECT_TRUE(platform::Log::contains("所持金以上に使おうとした。"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN fails every ordered comparison, so a bare check against the balance would not stop it,
    // and a negative amount would turn spending into earning. All three values are ignored by both
    // wallets.
    for (double bad : {-1.0, nan, std::numeric_limits<double>::infinity()}) {
        pro_->addMoney(bad);
        EXPECT_FALSE(pro_->subMoney(bad));
        pro_->addRainbowStone(bad);
        EXPECT_FALSE(pro_->subRainbowStone(bad));
    }
    EXPECT_EQ(pro_->money(), 10);
    EXPECT_EQ(pro_->rainbowStone(), 0u);

    // 9995 + 10 is cut to the cap of 9999, not refused. The refused 10000 takes nothing, so the
    // full 9999 can still be spent afterwards.
    pro_->addRainbowStone(9995);
    pro_->addRainbowStone(10);
    EXPECT_EQ(pro_->rainbowStone(), 9999u);
    EXPECT_FALSE(pro_->subRainbowStone(10000));
    EXPECT_TRUE(platform::Log::contains("虹の石の所持数以上に使おうとした。"));
    EXPECT_TRUE(pro_->subRainbowStone(9999));
    EXPECT_EQ(pro_->rainbowStone(), 0u);
}

// With the workshop at grade 1, nine stones are too few and ten are enough. The ten stones are
// still held when grade 5 turns the answer back to false.
TEST_F(EconomyTest, GradeUpIsAffordableWithEnoughStones) {
    pro_->updateFactoryLevel(Master::SOCKS_FACTORY, 1);
    pro_->addRainbowStone(9);
    EXPECT_FALSE(pro_->existsCanGradeUpFactory());
    pro_->addRainbowStone(1);
    EXPECT_TRUE(pro_->existsCanGradeUpFactory());
    pro_->updateFactoryGrade(Master::SOCKS_FACTORY, 5);
    EXPECT_FALSE(pro_->existsCanGradeUpFactory()) << "grade 5 is the top";
}

TEST_F(EconomyTest, UnlockingThroughTheFieldSendsTheEvent) {
    startPlay();
    // This meets the pasture half of the gate first, so unlocking the workshop completes it and
    // the callback is told about the train area.
    pro_->updateAreaLevel(1, 4);
    std::vector<uint32_t> offered;
    gameManager_->fieldManager->newFacilityUnlockableCallback = [&](uint32_t no) { offered.push_back(no); };
    gameManager_->fieldManager->unlockFacility(Master::MUFFLER_FACTORY, 1);
    EXPECT_EQ(offered, std::vector<uint32_t>{Master::TRAIN_AREA});
    gameManager_->fieldManager->unlockFacility(Master::TRAIN_AREA, 1);
    // Unlocking through the field also refreshes the capacity, with no recalculation by the test.
    EXPECT_EQ(pro_->totalSheepCapacity(), 70u);
    EXPECT_TRUE(platform::Log::contains("sendEventUnique() @ Event: Unlock-MUFFLER-FACTORY"));
    EXPECT_TRUE(platform::Log::contains("sendEventUnique() @ Event: Unlock-TRAIN-AREA-1"));
    pro_->sendEventForUnlockCaptureArea(12);
    EXPECT_TRUE(platform::Log::contains("sendEventUnique() @ Event: UnlockCaptureArea-12"));
}

}  // namespace
}  // namespace tovinka::testing
