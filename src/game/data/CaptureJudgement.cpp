/*
 * Sorts the sheep under a net into caught and escaped. judgeNet walks the levels in order and asks
 * holds, which calls the draw given to the constructor only when the level gap leaves the result
 * open. No state changes between calls.
 */
#include "data/CaptureJudgement.h"

#include <utility>

namespace tovinka::data {

namespace {

// Out of ten, by how many levels the sheep stands above the player: 1, 2 or 3.
constexpr int32_t HELD_AT_MOST[] = {0, 7, 4, 1};
constexpr int64_t NEVER_FROM = 4;

}  // namespace

CaptureJudgement::CaptureJudgement(bool tutorialFinished, uint32_t captureLevel, uint32_t bonusLevel, Draw draw)
    : tutorialFinished(tutorialFinished), playerLevel(captureLevel + bonusLevel), draw(std::move(draw)) {}

bool CaptureJudgement::holds(uint32_t sheepLevel) const {
    if (!tutorialFinished) return true;
    // Signed 64-bit values let a weaker sheep give a negative gap, where unsigned subtraction
    // would wrap. Player level 6 against sheep level 8 gives 2, so a draw of 4 or less holds.
    const int64_t above = static_cast<int64_t>(sheepLevel) - static_cast<int64_t>(playerLevel);
    if (above <= 0) return true;
    if (above >= NEVER_FROM) return false;
    return draw(1, 10) <= HELD_AT_MOST[above];
}

CaptureJudgement::Outcome CaptureJudgement::judgeNet(const std::vector<uint32_t>& levelsNearestFirst,
                                                     bool throwingNet, size_t alreadyCaught, size_t limit) const {
    // Already being past the limit gives 0, not a wrapped huge count.
    const size_t takes = throwingNet ? (limit > alreadyCaught ? limit - alreadyCaught : 0) : 1;
    Outcome outcome;
    for (size_t i = 0; i < levelsNearestFirst.size(); ++i) {
        // Room is tested first, so no draw is spent once the net is full.
        if (outcome.caught.size() >= takes || (throwingNet && !holds(levelsNearestFirst[i]))) {
            outcome.escaped.push_back(i);
        } else {
            outcome.caught.push_back(i);
        }
    }
    if (!throwingNet && !outcome.caught.empty()) outcome.breaksOut = !holds(levelsNearestFirst[outcome.caught.front()]);
    return outcome;
}

double CaptureJudgement::experience(double exp, bool throwingNet) { return throwingNet && exp >= 2 ? exp - 1 : exp; }

}  // namespace tovinka::data
