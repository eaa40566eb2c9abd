/*
 * Checks which sheep a net keeps, a matter of how far a sheep's level lies above the player's
 * capture level plus a bonus. The tests hand CaptureJudgement a scripted draw function, so each
 * result follows from known numbers, and the count of draws taken shows whether chance played a
 * part at all. The rule for a single sheep is pinned first; the two net tests then apply it to
 * lists of levels and compare the indexes that come back.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "data/CaptureJudgement.h"

namespace tovinka::data {
namespace {

// Hands out the queued draws and counts how many were asked for.
class QueuedDraws {
public:
    // The returned function keeps a pointer to this object, so a QueuedDraws must outlive the
    // judgement that uses it and must not be moved meanwhile.
    CaptureJudgement::Draw draw() {
        return [this](int32_t min, int32_t max) {
            EXPECT_EQ(min, 1);
            EXPECT_EQ(max, 10);
            ++taken;
            if (queue.empty()) {
                ADD_FAILURE() << "a draw nobody queued";
                return max;
            }
            const int32_t next = queue.front();
            queue.pop_front();
            return next;
        };
    }
    std::deque<int32_t> queue;
    int taken = 0;
};

// One level above, a draw of 7 or less holds the sheep; two above, 4 or less; three above, only a
// 1. Sheep level 7 shows the bonus at work: with bonus 0 it is two above and a 5 fails, with bonus
// 1 it is one above and a 7 still holds.
TEST(CaptureJudgementTest, TheLevelAboveThePlayerDecidesAndOnlyTheMiddleDraws) {
    struct Case {
        uint32_t sheepLevel;
        uint32_t bonus;
        int32_t drawn;
        bool held;
        int draws;
    };
    // The player's capture level is 5; above = sheep level − (5 + bonus).
    for (const Case& c : {Case{5, 0, 10, true, 0}, Case{1, 0, 10, true, 0}, Case{6, 0, 7, true, 1},
                          Case{6, 0, 8, false, 1}, Case{7, 0, 4, true, 1}, Case{7, 0, 5, false, 1},
                          Case{8, 0, 1, true, 1}, Case{8, 0, 2, false, 1}, Case{9, 0, 1, false, 0},
                          Case{40, 0, 1, false, 0}, Case{7, 1, 7, true, 1}, Case{6, 1, 1, true, 0}}) {
        QueuedDraws draws;
        // A draw is queued even where none is expected, so a needless draw shows up in the count
        // and, for levels 5 and 9, would also tip the result.
        draws.queue = {c.drawn};
        const CaptureJudgement judgement(true, 5, c.bonus, draws.draw());
        EXPECT_EQ(judgement.holds(c.sheepLevel), c.held) << "level " << c.sheepLevel << " drew " << c.drawn;
        EXPECT_EQ(draws.taken, c.draws) << "level " << c.sheepLevel;
    }
}

// With the first argument false the level rule is off: level 90 is held against a capture level of
// 1.
TEST(CaptureJudgementTest, DuringTheTutorialEverySheepIsHeldWithoutADraw) {
    QueuedDraws draws;
    const CaptureJudgement judgement(false, 1, 0, draws.draw());
    EXPECT_TRUE(judgement.holds(1));
    EXPECT_TRUE(judgement.holds(90));
    EXPECT_EQ(draws.taken, 0);
}

TEST(CaptureJudgementTest, TheThrowingNetJudgesInOrderUpToWhatIsLeftOfTheLimit) {
    struct Case {
        const char* what;
        std::vector<uint32_t> levels;
        std::deque<int32_t> drawn;
        size_t alreadyCaught;
        size_t limit;
        std::vector<size_t> caught;
        std::vector<size_t> escaped;
        int draws;
    };
    // The bonus makes the reference level 6. In the second case 7 is one above and held by the 7,
    // 8 is two above and lost to the 5, 10 is four above and lost undrawn, and 6 is held outright.
    const std::vector<Case> cases = {
        {"all at or below the level", {5, 3, 1}, {}, 0, 999, {0, 1, 2}, {}, 0},
        {"failures escape and take no place", {7, 8, 10, 6}, {7, 5}, 0, 999, {0, 3}, {1, 2}, 2},
        {"one place left", {1, 1, 1}, {}, 998, 999, {0}, {1, 2}, 0},
        // Once the limit is reached the rest escape undrawn.
        {"the limit reached before a chancy sheep", {1, 7}, {}, 998, 999, {0}, {1}, 0},
        {"no place left", {1}, {}, 999, 999, {}, {0}, 0},
        {"more credited than the limit", {1}, {}, 1200, 999, {}, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QueuedDraws draws;
        draws.queue = c.drawn;
        const CaptureJudgement judgement(true, 5, 1, draws.draw());
        // Both counts are unsigned, so a plain 999 − 1200 would wrap to a huge number of free
        // places; the last case pins that nothing is caught then.
        const auto outcome = judgement.judgeNet(c.levels, true, c.alreadyCaught, c.limit);
        EXPECT_EQ(outcome.caught, c.caught);
        EXPECT_EQ(outcome.escaped, c.escaped);
        EXPECT_FALSE(outcome.breaksOut);
        EXPECT_EQ(draws.taken, c.draws);
    }
}

TEST(CaptureJudgementTest, TheHandNetTakesTheNearestAndDrawsOnlyForItsBreakOut) {
    struct Case {
        uint32_t nearestLevel;
        std::deque<int32_t> drawn;
        bool breaksOut;
        int draws;
    };
    for (const Case& c : {Case{5, {}, false, 0}, Case{7, {4}, false, 1}, Case{7, {5}, true, 1}, Case{9, {}, true, 0}}) {
        QueuedDraws draws;
        draws.queue = c.drawn;
        const CaptureJudgement judgement(true, 5, 0, draws.draw());
        // The hand net ignores the visit's limit.
        const auto outcome = judgement.judgeNet({c.nearestLevel, 1, 20}, false, 999, 999);
        // Index 0 is caught even when the net breaks; a failed judgement only sets breaksOut. The
        // level 1 sheep at index 1 escapes although its level alone would hold it.
        EXPECT_EQ(outcome.caught, std::vector<size_t>{0}) << "level " << c.nearestLevel;
        EXPECT_EQ(outcome.escaped, (std::vector<size_t>{1, 2}));
        EXPECT_EQ(outcome.breaksOut, c.breaksOut) << "level " << c.nearestLevel;
        EXPECT_EQ(draws.taken, c.draws) << "level " << c.nearestLevel;
    }
    QueuedDraws none;
    const auto empty = CaptureJudgement(true, 5, 0, none.draw()).judgeNet({}, false, 0, 999);
    EXPECT_TRUE(empty.caught.empty());
    EXPECT_FALSE(empty.breaksOut);
}

TEST(CaptureJudgementTest, TheThrowingNetGivesOneExperienceLessFromTwoUp) {
    struct Case {
        double exp;
        bool throwingNet;
        double expected;
    };
    // The deduction starts at exactly 2, so 1.5 stays whole, while 2 and 1 both end up as 1.
    for (const Case& c : {Case{0, true, 0}, Case{1, true, 1}, Case{2, true, 1}, Case{5, true, 4}, Case{1.5, true, 1.5},
                          Case{5, false, 5}, Case{2, false, 2}}) {
        EXPECT_EQ(CaptureJudgement::experience(c.exp, c.throwingNet), c.expected) << c.exp << " " << c.throwingNet;
    }
}

}  // namespace
}  // namespace tovinka::data
