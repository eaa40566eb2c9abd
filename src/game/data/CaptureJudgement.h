#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tovinka::data {

// Which of the sheep under a released net it holds. A sheep at or below the player's capture level
// (with the visit's tool bonus) is always held, and any sheep while the capture tutorial runs; one
// four or more levels above never; one to three levels above on a draw of one to ten that comes to at
// most 7, 4 or 1. The throwing net judges each sheep it may still take; the hand net takes the
// nearest and judges it only to learn whether it breaks out later.
class CaptureJudgement {
public:
    // A whole number from min to max, both included.
    using Draw = std::function<int32_t(int32_t min, int32_t max)>;
    struct Outcome {
        // Indices into the judged list, in its order.
        std::vector<size_t> caught;
        std::vector<size_t> escaped;
        // The hand net's sheep breaks out at the end of its fall.
        bool breaksOut = false;
    };

    CaptureJudgement(bool tutorialFinished, uint32_t captureLevel, uint32_t bonusLevel, Draw draw);

    // Draws only when the level difference leaves it to chance.
    bool holds(uint32_t sheepLevel) const;
    // levelsNearestFirst: the levels of the candidate sheep, nearest to the net first. alreadyCaught
    // counts the sheep credited in this visit against limit, which only the throwing net heeds.
    Outcome judgeNet(const std::vector<uint32_t>& levelsNearestFirst, bool throwingNet, size_t alreadyCaught,
                     size_t limit) const;
    // The experience a held sheep gives: the throwing net gives one less from two up.
    static double experience(double exp, bool throwingNet);

private:
    bool tutorialFinished;
    uint32_t playerLevel;
    Draw draw;
};

}  // namespace tovinka::data
