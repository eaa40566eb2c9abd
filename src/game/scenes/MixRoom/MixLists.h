#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/SheepData.h"

namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::MixRoom {

// The moves between the three saved lists of the mix room (cage, machine, ball), kept apart from the
// scene so that every move can be checked against what the player sees.
class MixLists {
public:
    using List = std::vector<data::SheepData>;

    static constexpr uint32_t MACHINE_LANES = 10;

    MixLists(List& cage, List& machine, List& ball) : cage(cage), machine(machine), ball(ball) {}

    // Drops entries of kinds outside 1 to 130 from the three lists, with a log line naming them.
    void dropUnknownKinds();
    // One allowance of ten lanes, spent on the cage from its end, then on the machine from its end:
    // older cage entries go into the ball with their grown flag, older machine entries grown.
    void applyEntryAllowance();
    // Sheep in ball, machine and cage.
    uint32_t totalSheepCount() const;
    // Sheep in ball and machine.
    uint32_t mixSheepCount() const { return static_cast<uint32_t>(ball.size() + machine.size()); }
    // The highest kind in cage, machine and ball; 0 in an empty room.
    uint32_t topSheepNo() const;
    // The mix experience of ball and machine (the cage does not count).
    double baseExp(const data::Master::SheepMaster& master) const;
    // Offers `count` sheep of the kind, one by one, to `accept`; removes one record for each that is
    // accepted (from the machine's end, else the ball's end) and returns how many were.
    uint32_t returnSheep(uint32_t kind, uint32_t count, const std::function<bool(uint32_t kind)>& accept);

    // Removes the last record of the kind; false when there is none.
    static bool removeLastOf(List& list, uint32_t kind);

private:
    static void dropUnknown(List& list, const char* name);

    List& cage;
    List& machine;
    List& ball;
};

}  // namespace tovinka::scenes::MixRoom
