/*
 * Checks which rows the upgrade popups list, in what order and at what positions. Each test sets
 * facility levels through the fixture, opens a popup and compares its rows' numbers or geometry
 * with the expected ones. The order follows a score that is the facility number, or that number
 * followed by 999 once rank and grade are both at their caps, and it is settled at opening. Tests
 * that need a new order therefore close the popup and open another.
 */
#include <gtest/gtest.h>

#include "game/upgrade/UpgradeFixture.h"
#include "platform/display/Sprite.h"

namespace tovinka::testing {
namespace {

using UpgradeListTest = UpgradeFixture;

struct OrderCase {
    const char* name;
    // [facility, rank, grade]; rank 0 is locked.
    std::vector<std::array<uint32_t, 3>> workshops;
    std::vector<uint32_t> expected;
};

// Rows that stand at both caps follow the others; each group keeps facility order; locked
// workshops are not listed; one cap alone does not move a row.
TEST_F(UpgradeListTest, RowsAreOrderedByTheirScore) {
    // Workshops are capped at rank 100 and grade 5. In "capped move last" the scores are 31999,
    // 32, 33999, 35999 and 36, which sort to 32, 36, 31, 33, 35.
    const std::vector<OrderCase> cases = {
        {"none unlocked", {}, {}},
        {"plain order", {{31, 1, 1}, {32, 5, 2}, {34, 3, 1}}, {31, 32, 34}},
        {"capped move last",
         {{31, 100, 5}, {32, 7, 1}, {33, 100, 5}, {35, 100, 5}, {36, 1, 1}},
         {32, 36, 31, 33, 35}},
        {"one cap is not both", {{31, 100, 4}, {32, 99, 5}, {33, 100, 5}}, {31, 32, 33}},
        {"at the caps counts as capped", {{31, 100, 5}, {39, 2, 1}}, {39, 31}},
        {"locked left out", {{31, 0, 1}, {33, 4, 1}, {38, 0, 1}, {39, 100, 5}}, {33, 39}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player state, so all nine workshops are locked again before a case
        // sets its own.
        for (uint32_t no = 31; no <= 39; ++no) setWorkshop(no, 0);
        for (const auto& [no, rank, grade] : c.workshops) setWorkshop(no, rank, grade);
        auto made = open<FactoryPop>();
        ASSERT_NE(made->list(), nullptr);
        EXPECT_EQ(order(*made->list()), c.expected);
        closePop();
    }
}

TEST_F(UpgradeListTest, ScoresAreTheNumberOrTheNumberFollowedBy999) {
    setWorkshop(31, 100, 5);
    setWorkshop(35, 20, 5);
    auto made = open<FactoryPop>();
    EXPECT_EQ(FactoryListScrollContainer::score(*row(*made->list(), 31)), 31999u);
    EXPECT_EQ(FactoryListScrollContainer::score(*row(*made->list(), 35)), 35u);
}

TEST_F(UpgradeListTest, WithoutRowsTheSizingBoxKeepsItsSize) {
    // SetUp left the workshops locked, so the list opens empty.
    auto made = open<FactoryPop>();
    ASSERT_NE(made->list()->sizingBox(), nullptr);
    EXPECT_TRUE(made->list()->contents().empty());
    EXPECT_DOUBLE_EQ(made->list()->sizingBox()->width(), 100);
    EXPECT_DOUBLE_EQ(made->list()->sizingBox()->height(), 100);
}

TEST_F(UpgradeListTest, RowsStandAtTheirPitchAndTheBoxCoversThem) {
    for (uint32_t no = 31; no <= 35; ++no) setWorkshop(no, 2);
    auto made = open<FactoryPop>();
    const auto& rows = made->list()->contents();
    ASSERT_EQ(rows.size(), 5u);
    const double h = rows[0]->rowHeight();
    ASSERT_GT(h, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(rows[i]->x(), 5);
        // With a row height of 60 the pitch is 63.5: rows stand at 14, 77.5, 141 and so on, and
        // for five rows the box is 28 + 317.5 = 345.5 high, including a gap after the last row.
        EXPECT_DOUBLE_EQ(rows[i]->y(), 14 + (h + 3.5) * static_cast<double>(i));
    }
    EXPECT_DOUBLE_EQ(made->list()->sizingBox()->height(), 2 * 14 + (h + 3.5) * 5);
    EXPECT_FALSE(made->list()->sizingBox()->mouseEnabled());
}

// A row that reaches both caps while the popup is open keeps its place until the next opening.
TEST_F(UpgradeListTest, TheOrderIsFixedWhileOpen) {
    setWorkshop(31, 99, 5);
    setWorkshop(32, 3);
    // Far more money than needed, so the price cannot stop the rank up.
    setMoney(1e30);
    auto made = open<FactoryPop>();
    ASSERT_EQ(order(*made->list()), (std::vector<uint32_t>{31, 32}));
    tapOn(row(*made->list(), 31)->rankUpButton);
    EXPECT_EQ(pro().currentFactoryLevel(31), 100u);
    EXPECT_TRUE(row(*made->list(), 31)->isFullyUpgraded());
    EXPECT_EQ(order(*made->list()), (std::vector<uint32_t>{31, 32}));
    step(10);
    closePop();
    // Only this new popup sorts with the changed score, 31999 against 32.
    auto again = open<FactoryPop>();
    EXPECT_EQ(order(*again->list()), (std::vector<uint32_t>{32, 31}));
}

// The two-tab popup lists the unlocked workshops and the nineteen landmarks, owned or not, the
// statue never; an unowned landmark keeps its place by number.
TEST_F(UpgradeListTest, TheLandmarkTabListsNineteenLandmarks) {
    setWorkshop(31, 4);
    setWorkshop(33, 100, 5);
    // Landmark 52 is at both of its caps with rank 50 and grade 2, so it scores 52999 and comes
    // after 69.
    setLandmark(52, 50, 2);
    setLandmark(60, 3);
    // Landmark 70 is owned but missing from the expected list, which shows that owning it does not
    // bring it in.
    setLandmark(70, 1);
    auto made = open<FactoryAndDecorationPop>();
    EXPECT_EQ(order(*made->factoryList()), (std::vector<uint32_t>{31, 33}));
    std::vector<uint32_t> expected;
    for (uint32_t no = 51; no <= 69; ++no) {
        if (no != 52) expected.push_back(no);
    }
    expected.push_back(52);
    EXPECT_EQ(order(*made->decorationList()), expected);
    const auto unowned = row(*made->decorationList(), 51);
    EXPECT_FALSE(unowned->isUnlocked);
    EXPECT_TRUE(unowned->unlockCover->visible());
    EXPECT_EQ(unowned->nameText->text(), "Signboard");
    EXPECT_FALSE(row(*made->decorationList(), 60)->unlockCover->visible());
}

}  // namespace
}  // namespace tovinka::testing
