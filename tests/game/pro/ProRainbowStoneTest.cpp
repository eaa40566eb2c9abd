/*
 * Drives falling stones through timed and forced drops, then through picking up, automatic
 * collection and clearing. Each test starts with five stones and a registered counter, so field
 * count and notices can be read together. Plain drops and per-second ticks advance one shared
 * count, so earlier calls decide when the next stone falls.
 */
#include <vector>

#include "scenes/IFRainbowStonePopCallback.h"
#include "support/ProFixture.h"

namespace tovinka::testing {
namespace {

struct DropCounter : scenes::IFRainbowStonePopCallback {
    int notices = 0;
    void rainbowStoneChangedCallback() override { ++notices; }
};

class RainbowStoneTest : public ProFixture {
protected:
    void SetUp() override {
        ProFixture::SetUp();
        pro_->initialize();
        // Registered after initialize(), so nothing that call does to the field reaches notices.
        pro_->addRainbowStonePopCallbacks(&drops);
    }
    DropCounter drops;
};

TEST_F(RainbowStoneTest, AStoneFallsOnEvery121stCall) {
    ASSERT_EQ(pro_->fieldRainbowStoneCount(), 5u);
    for (int i = 0; i < 120; ++i) pro_->popFallingRainbowStone();
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 5u);
    EXPECT_EQ(drops.notices, 0);
    pro_->popFallingRainbowStone();
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 6u);
    EXPECT_EQ(drops.notices, 1);
    // These 363 ticks are three spans of 121 and take the count from 6 to 9.
    for (int i = 0; i < 121 * 3; ++i) pro_->everySecCallback();
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 9u) << "the per-second step drives the same count";
}

TEST_F(RainbowStoneTest, AForcedDropFallsAtOnceAndRestartsTheCount) {
    // Were these five calls still counted after the forced drop, the next stone would fall on call
    // 116 of the loop below.
    for (int i = 0; i < 5; ++i) pro_->popFallingRainbowStone();
    pro_->popFallingRainbowStone(true);
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 6u);
    for (int i = 0; i < 120; ++i) pro_->popFallingRainbowStone();
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 6u);
    pro_->popFallingRainbowStone();
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 7u);
}

TEST_F(RainbowStoneTest, StonesStayInUnlockedPasturesUpToTheCap) {
    for (int i = 0; i < 5; ++i) pro_->popFallingRainbowStone(true);
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 10u);
    // With one pasture open, its ten places are full and the other four rows must stay empty.
    for (const auto& row : {1, 2, 3, 4}) {
        for (bool stone : pro_->fieldStones().table()[row]) EXPECT_FALSE(stone);
    }
    const int before = drops.notices;
    pro_->popFallingRainbowStone(true);
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 10u);
    EXPECT_EQ(drops.notices, before) << "a drop at the cap tells nobody";
    EXPECT_EQ(pro_->fieldStones().popIntervalSec(), 0u);

    pro_->updateAreaLevel(1, 4);
    pro_->updateAreaLevel(2, 1);
    for (int i = 0; i < 10; ++i) pro_->popFallingRainbowStone(true);
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 20u);
}

TEST_F(RainbowStoneTest, PickingUpAndTheAutoCollect) {
    pro_->pickedUpRainbowStone(1, 0);
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 4u);
    EXPECT_EQ(pro_->rainbowStone(), 1u);
    // Areas run from 1 to 5 and places from 0 to 9, so 6 and 10 are each one past the end.
    pro_->pickedUpRainbowStone(6, 0);
    pro_->pickedUpRainbowStone(1, 10);
    EXPECT_EQ(pro_->rainbowStone(), 1u) << "places outside the table are ignored";

    EXPECT_FALSE(pro_->shouldShowRainbowStoneAutoButton()) << "the train pasture is not built";
    pro_->updateAreaLevel(1, 4);
    pro_->updateAreaLevel(2, 1);
    EXPECT_TRUE(pro_->shouldShowRainbowStoneAutoButton());

    // The popup opened at 4 stones; 6 more fell before the video ended: all 10 are paid.
    for (int i = 0; i < 6; ++i) pro_->popFallingRainbowStone(true);
    // Payment uses the field as it is now: 4 + 6 = 10 stones, plus a bonus of 2.
    EXPECT_EQ(pro_->receiveRainbowStoneAuto(), 10u + 2u);
    EXPECT_EQ(pro_->rainbowStone(), 1u + 12u);
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 0u);
    EXPECT_EQ(pro_->records().total(Total::RainbowStoneAutoReward), 1u);
    EXPECT_FALSE(pro_->shouldShowRainbowStoneAutoButton());
}

TEST_F(RainbowStoneTest, AutoCollectBonus) {
    // The expected bonus is count / 5 rounded down, but at least 1: 14 gives 2 and 0 gives 1.
    const std::vector<std::pair<uint32_t, uint32_t>> cases = {{0, 1},  {1, 1},  {9, 1},  {10, 2},
                                                              {14, 2}, {15, 3}, {50, 10}};
    for (const auto& [count, bonus] : cases) EXPECT_EQ(pro_->calcBonusRainbowStone(count), bonus) << count;
}

TEST_F(RainbowStoneTest, RemovingAllClearsTheFieldAndTellsTheObservers) {
    pro_->removeAllFieldRainbowStones();
    EXPECT_EQ(pro_->fieldRainbowStoneCount(), 0u);
    EXPECT_EQ(pro_->updateFieldRainbowStoneCount(), 0u);
    // One notice covers the clearing of all five stones.
    EXPECT_EQ(drops.notices, 1);
}

}  // namespace
}  // namespace tovinka::testing
