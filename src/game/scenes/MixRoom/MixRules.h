#pragma once

#include <cstdint>

namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::MixRoom {

// The mix room's arithmetic on the sheep master: experience with rolls, the kind it yields under the
// two caps, the rolls still needed for the next kind and the counting of rolls from the ball's speed.
class MixRules {
public:
    // What the player has unlocked: the kinds above 100, and the top kind.
    struct Limits {
        bool expansion = false;
        bool godReleased = false;
        uint32_t maxSheepNo() const;
    };

    static constexpr double ROLL_EXP_RATE = 0.04;
    static constexpr double ROLL_SPEED = 10;
    static constexpr uint32_t ROLL_FRAMES = 10;
    static constexpr uint32_t BOOST_ROLLS = 1000;
    static constexpr uint32_t GOD_SHEEP_NO = 130;

    explicit MixRules(const data::Master::SheepMaster& master) : master(master) {}

    // The base with every roll adding 4 % of it.
    static double totalExp(double baseExp, uint32_t rolls);
    // The last kind the experience reaches, capped at 100 before the expansion, else at 129 while the
    // top kind is locked (only the first cap that applies).
    uint32_t resultSheepNo(double totalExp, const Limits& limits) const;
    // Rolls still needed to reach the kind after the result; 0 at a cap and in an empty room.
    int32_t remainingRolls(uint32_t resultNo, double baseExp, double totalExp, const Limits& limits) const;
    // The mix gives nothing above the best kind put in.
    static bool isWarning(uint32_t topSheepNo, uint32_t resultNo) { return topSheepNo >= resultNo; }

    // Counts fast frames of the ball; slow frames neither count nor reset.
    class RollCounter {
    public:
        // One frame at the speed; true when it completes a roll.
        bool step(double speed);
        uint32_t frames() const { return mixSwipingFrame; }

    private:
        uint32_t mixSwipingFrame = 0;
    };

private:
    const data::Master::SheepMaster& master;
};

}  // namespace tovinka::scenes::MixRoom
