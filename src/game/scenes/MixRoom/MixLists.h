#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/SheepData.h"
#include "pro/SheepLists.h"

namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::MixRoom {

// The moves between the three saved lists of the mix room (cage, machine, ball), kept apart from the
// scene so that every move can be checked against what the player sees.
class MixLists {
public:
    static constexpr uint32_t MACHINE_LANES = 10;

    explicit MixLists(SheepLists& lists) : lists(lists) {}

    // Drops entries of kinds outside 1 to 130 from the three lists, with a log line naming them.
    void dropUnknownKinds();
    // One allowance of ten lanes, spent on the cage from its end, then on the machine from its end:
    // older cage entries go into the ball with their grown flag, older machine entries grown.
    void applyEntryAllowance();
    // Sheep in ball, machine and cage.
    uint32_t totalSheepCount() const;
    // Sheep in ball and machine.
    uint32_t mixSheepCount() const {
        return static_cast<uint32_t>(lists.size(SheepLists::Place::MixBall) +
                                     lists.size(SheepLists::Place::MixMachine));
    }
    // The highest kind in cage, machine and ball; 0 in an empty room.
    uint32_t topSheepNo() const;
    // The mix experience of ball and machine (the cage does not count).
    double baseExp(const data::Master::SheepMaster& master) const;
    // Offers `count` sheep of the kind, one by one, to `accept`; removes one record for each that is
    // accepted (from the machine's end, else the ball's end) and returns how many were.
    uint32_t returnSheep(uint32_t kind, uint32_t count, const std::function<bool(uint32_t kind)>& accept);

private:
    void dropUnknown(SheepLists::Place place, const char* name);

    SheepLists& lists;
};

}  // namespace tovinka::scenes::MixRoom
