/*
 * Checks the rules by which three lists of sheep (cage, machine and ball) are trimmed, counted and
 * emptied. A test builds the lists, hands them to MixLists and then reads its own lists again,
 * because the operations work on them in place. The helpers build lists with known kinds and
 * reduce a list to its kinds, so that order and membership are compared in one step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheepMasterFixture.h"
#include "platform/core/Log.h"
#include "scenes/MixRoom/MixLists.h"

namespace tovinka::testing {

using data::SheepData;
using scenes::MixRoom::MixLists;
using List = MixLists::List;

namespace {

// Kinds from first to first + count − 1; grown on odd kinds.
List kinds(uint32_t first, uint32_t count) {
    List list;
    for (uint32_t no = first; no < first + count; ++no) list.emplace_back(no, no % 2 == 1);
    return list;
}

std::vector<uint32_t> nos(const List& list) {
    std::vector<uint32_t> out;
    for (const auto& s : list) out.push_back(s.no);
    return out;
}

std::vector<uint32_t> range(uint32_t first, uint32_t count) {
    std::vector<uint32_t> out;
    for (uint32_t no = first; no < first + count; ++no) out.push_back(no);
    return out;
}

}  // namespace

TEST(MixListsTest, OneAllowanceOfTenSpentOnTheCageThenOnTheMachine) {
    struct Case {
        uint32_t cage, machine, ball;
        std::vector<uint32_t> cageAfter, machineAfter, ballAfter;
    };
    // Cage kinds start at 1, machine kinds at 41, ball kinds at 81.
    const std::vector<Case> cases = {
        {12, 0, 0, range(3, 10), {}, {1, 2}},
        {4, 9, 0, range(1, 4), range(44, 6), {41, 42, 43}},
        {0, 13, 2, {}, range(44, 10), {81, 82, 41, 42, 43}},
        {10, 5, 0, range(1, 10), {}, range(41, 5)},
        {3, 7, 1, range(1, 3), range(41, 7), {81}},
        {0, 0, 0, {}, {}, {}},
    };
    // The entries kept are the newest: with cage 4 and machine 9 the cage takes 4 of the 10, so
    // the machine keeps its last 6 (44 to 49) and 41 to 43 go to the ball, behind what it already
    // holds.
    for (const auto& c : cases) {
        List cage = kinds(1, c.cage), machine = kinds(41, c.machine), ball = kinds(81, c.ball);
        MixLists(cage, machine, ball).applyEntryAllowance();
        EXPECT_EQ(nos(cage), c.cageAfter) << c.cage << "/" << c.machine;
        EXPECT_EQ(nos(machine), c.machineAfter) << c.cage << "/" << c.machine;
        EXPECT_EQ(nos(ball), c.ballAfter) << c.cage << "/" << c.machine;
        EXPECT_LE(cage.size() + machine.size(), MixLists::MACHINE_LANES);
    }
}

TEST(MixListsTest, OlderCageEntriesKeepTheirGrownFlagAndOlderMachineEntriesGoInGrown) {
    List cage = {SheepData(5, false), SheepData(6, true)};
    // Ten entries of kind 7 use up the whole allowance, so 5 and 6 leave the cage and nothing is
    // left for the machine's 8.
    for (int i = 0; i < 10; ++i) cage.emplace_back(7, false);
    List machine = {SheepData(8, false)};
    List ball;
    MixLists(cage, machine, ball).applyEntryAllowance();
    ASSERT_EQ(ball.size(), 3u);
    EXPECT_EQ(ball[0], SheepData(5, false));
    EXPECT_EQ(ball[1], SheepData(6, true));
    EXPECT_EQ(ball[2], SheepData(8, true));
    EXPECT_TRUE(machine.empty());
}

TEST(MixListsTest, CountsTopKindAndExperienceOverBallAndMachineOnly) {
    // Kind n is worth n * 1.5, so ball and machine give 6 + 3 + 4.5 = 13.5. The cage's 90 counts
    // for the total and the top kind but adds nothing to the mix count or the experience.
    const auto master = smallSheepMaster(nullptr, [](uint32_t no) { return no * 1.5; });
    List cage = {SheepData(90, false)}, machine = {SheepData(2, true), SheepData(3, true)}, ball = {SheepData(4, true)};
    const MixLists lists(cage, machine, ball);
    EXPECT_EQ(lists.totalSheepCount(), 4u);
    EXPECT_EQ(lists.mixSheepCount(), 3u);
    EXPECT_EQ(lists.topSheepNo(), 90u);
    EXPECT_DOUBLE_EQ(lists.baseExp(master), 4 * 1.5 + 2 * 1.5 + 3 * 1.5);
    List none1, none2, none3;
    EXPECT_EQ(MixLists(none1, none2, none3).topSheepNo(), 0u);
}

TEST(MixListsTest, ReturnsOnlyWhatTheFarmAcceptsFromTheMachineEndThenTheBallEnd) {
    struct Case {
        std::vector<bool> farmAnswers;
        uint32_t returned;
        std::vector<uint32_t> machineAfter, ballAfter;
    };
    // Kind 5 twice in the machine and twice in the ball; 3 of them asked back.
    const std::vector<Case> cases = {
        {{true, true, true}, 3, {6}, {5, 7}},
        {{false, false, false}, 0, {5, 6, 5}, {5, 7, 5}},
        {{true, false, true}, 2, {6}, {5, 7, 5}},
        {{false, true, false}, 1, {5, 6}, {5, 7, 5}},
    };
    // The answers decide how many leave, not which: with yes, no, yes two are accepted, and both
    // come off the machine's end although the second offer was refused. The ball loses one only in
    // the first case, where the machine's two fives do not cover three.
    for (const auto& c : cases) {
        List cage, machine = {SheepData(5, false), SheepData(6, false), SheepData(5, false)};
        List ball = {SheepData(5, true), SheepData(7, true), SheepData(5, true)};
        size_t asked = 0;
        const uint32_t returned = MixLists(cage, machine, ball).returnSheep(5, 3, [&](uint32_t kind) {
            EXPECT_EQ(kind, 5u);
            return c.farmAnswers[asked++];
        });
        EXPECT_EQ(asked, 3u) << "each sheep is offered once";
        EXPECT_EQ(returned, c.returned);
        EXPECT_EQ(nos(machine), c.machineAfter);
        EXPECT_EQ(nos(ball), c.ballAfter);
    }
}

TEST(MixListsTest, SavedEntriesOfUnknownKindsAreDroppedWithTheirNames) {
    List cage = {SheepData(0, false), SheepData(3, false)}, machine = {SheepData(131, true), SheepData(130, true)};
    List ball = {SheepData(4000, true)};
    // 130 is kept and 131 dropped, which pins the upper end of the known kinds; 0 is not a kind
    // either.
    MixLists(cage, machine, ball).dropUnknownKinds();
    EXPECT_EQ(nos(cage), std::vector<uint32_t>{3});
    EXPECT_EQ(nos(machine), std::vector<uint32_t>{130});
    EXPECT_TRUE(ball.empty());
    const auto& lines = platform::Log::history();
    // Matches a part of a line, so whatever else the log puts around the message does not matter.
    const auto has = [&lines](const std::string& text) {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has("cage entries of unknown kinds dropped: 0"));
    EXPECT_TRUE(has("machine entries of unknown kinds dropped: 131"));
    EXPECT_TRUE(has("ball entries of unknown kinds dropped: 4000"));
}

}  // namespace tovinka::testing
