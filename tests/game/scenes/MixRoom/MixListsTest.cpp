/*
 * Checks the rules that move sheep between the cage, the mixing machine and the ball, without a
 * scene. A Room holds the three lists, a MixLists built on them applies one operation, and the
 * lists are then read back through the Room. Order matters throughout: entries at the front of a
 * list spill into the ball first, while sheep handed back are taken from the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SheepMasterFixture.h"
#include "platform/core/Log.h"
#include "scenes/MixRoom/MixLists.h"

namespace tovinka::testing {

using data::SheepData;
using scenes::MixRoom::MixLists;
using List = SheepLists::Records;
using Place = SheepLists::Place;

namespace {

// Kinds from first to first + count − 1; grown on odd kinds.
List kinds(uint32_t first, uint32_t count) {
    List list;
    for (uint32_t no = first; no < first + count; ++no) list.emplace_back(no, no % 2 == 1);
    return list;
}

// Keeps order and duplicates but drops the grown flag, so comparisons through it say nothing about
// that flag.
std::vector<uint32_t> nos(const List& list) {
    std::vector<uint32_t> out;
    for (const auto& s : list) out.push_back(s.no);
    return out;
}

// The expected counterpart of kinds(): range(44, 6) is 44 to 49, and a count of 0 gives an empty
// list.
std::vector<uint32_t> range(uint32_t first, uint32_t count) {
    std::vector<uint32_t> out;
    for (uint32_t no = first; no < first + count; ++no) out.push_back(no);
    return out;
}

// A player state's sheep lists holding the given cage, machine and ball.
struct Room {
    Room(List cage, List machine, List ball) {
        lists.replace(Place::Cage, std::move(cage));
        lists.replace(Place::MixMachine, std::move(machine));
        lists.replace(Place::MixBall, std::move(ball));
    }
    const List& cage() const { return lists.records(Place::Cage); }
    const List& machine() const { return lists.records(Place::MixMachine); }
    const List& ball() const { return lists.records(Place::MixBall); }
    SheepLists lists;
};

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
    for (const auto& c : cases) {
        Room room(kinds(1, c.cage), kinds(41, c.machine), kinds(81, c.ball));
        MixLists(room.lists).applyEntryAllowance();
        EXPECT_EQ(nos(room.cage()), c.cageAfter) << c.cage << "/" << c.machine;
        EXPECT_EQ(nos(room.machine()), c.machineAfter) << c.cage << "/" << c.machine;
        EXPECT_EQ(nos(room.ball()), c.ballAfter) << c.cage << "/" << c.machine;
        EXPECT_LE(room.cage().size() + room.machine().size(), MixLists::MACHINE_LANES);
    }
}

TEST(MixListsTest, OlderCageEntriesKeepTheirGrownFlagAndOlderMachineEntriesGoInGrown) {
    // Twelve caged sheep are two over the allowance, so kinds 5 and 6 spill. That leaves no place
    // for the machine, and its only sheep spills too.
    List cage = {SheepData(5, false), SheepData(6, true)};
    for (int i = 0; i < 10; ++i) cage.emplace_back(7, false);
    Room room(cage, {SheepData(8, false)}, {});
    MixLists(room.lists).applyEntryAllowance();
    ASSERT_EQ(room.ball().size(), 3u);
    EXPECT_EQ(room.ball()[0], SheepData(5, false));
    EXPECT_EQ(room.ball()[1], SheepData(6, true));
    // Stored as not grown in the machine, yet grown once in the ball; the caged kind 5 above stays
    // not grown.
    EXPECT_EQ(room.ball()[2], SheepData(8, true));
    EXPECT_TRUE(room.machine().empty());
}

TEST(MixListsTest, CountsTopKindAndExperienceOverBallAndMachineOnly) {
    // Each kind is worth 1.5 times its number, so a sheep wrongly counted in or out shows up in
    // the sum.
    const auto master = smallSheepMaster(nullptr, [](uint32_t no) { return no * 1.5; });
    // The caged kind 90 counts towards the total of 4 and is the top kind, but is left out of the
    // mix count of 3 and of the experience, which is (4 + 2 + 3) × 1.5 = 13.5.
    Room room({SheepData(90, false)}, {SheepData(2, true), SheepData(3, true)}, {SheepData(4, true)});
    const MixLists lists(room.lists);
    EXPECT_EQ(lists.totalSheepCount(), 4u);
    EXPECT_EQ(lists.mixSheepCount(), 3u);
    EXPECT_EQ(lists.topSheepNo(), 90u);
    EXPECT_DOUBLE_EQ(lists.baseExp(master), 4 * 1.5 + 2 * 1.5 + 3 * 1.5);
    Room empty({}, {}, {});
    // With no sheep at all the top kind is 0, which is no valid kind number.
    EXPECT_EQ(MixLists(empty.lists).topSheepNo(), 0u);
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
    for (const auto& c : cases) {
        Room room({}, {SheepData(5, false), SheepData(6, false), SheepData(5, false)},
                  {SheepData(5, true), SheepData(7, true), SheepData(5, true)});
        size_t asked = 0;
        // Stands in for the farm: it replies with the prepared answers in turn, so a case needs
        // one answer per offer.
        const uint32_t returned = MixLists(room.lists).returnSheep(5, 3, [&](uint32_t kind) {
            EXPECT_EQ(kind, 5u);
            return c.farmAnswers[asked++];
        });
        // A refusal is not retried and does not end the round; three asked back means three
        // offers.
        EXPECT_EQ(asked, 3u) << "each sheep is offered once";
        EXPECT_EQ(returned, c.returned);
        EXPECT_EQ(nos(room.machine()), c.machineAfter);
        EXPECT_EQ(nos(room.ball()), c.ballAfter);
    }
}

TEST(MixListsTest, SavedEntriesOfUnknownKindsAreDroppedWithTheirNames) {
    // Kinds 0, 131 and 4000 lie outside the known range, while 3 and 130 are kept, which pins 130
    // as still valid and 131 as the first one too high.
    Room room({SheepData(0, false), SheepData(3, false)}, {SheepData(131, true), SheepData(130, true)},
              {SheepData(4000, true)});
    MixLists(room.lists).dropUnknownKinds();
    EXPECT_EQ(nos(room.cage()), std::vector<uint32_t>{3});
    EXPECT_EQ(nos(room.machine()), std::vector<uint32_t>{130});
    EXPECT_TRUE(room.ball().empty());
    const auto& lines = platform::Log::history();
    // Searches the whole log for a part of a line, so prefixes and lines logged by other tests do
    // not matter.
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
