/*
 * Times, places and counts the rainbow stones on the pastures. The caller ticks the clock and,
 * once it reports a stone due, calls drop. Changes to the table end in a fresh count; drop and
 * clear also notify the observers, while pickUp, place and replace do not.
 */
#include "pro/FieldStones.h"

#include <algorithm>

#include "scenes/IFRainbowStonePopCallback.h"
#include "utilities/RandomUtils.h"

namespace tovinka {

// With an interval of 3, three calls return false and the fourth returns true and restarts the
// clock.
bool FieldStones::tick(uint32_t intervalSec, bool force) {
    if (!force && popIntervalSec_ < intervalSec) {
        ++popIntervalSec_;
        return false;
    }
    popIntervalSec_ = 0;
    return true;
}

bool FieldStones::drop(uint32_t pastures) {
    const uint32_t areas = std::min<uint32_t>(pastures, PASTURES);
    bool placed = false;
    // Random tries are limited to 50, so a nearly full field cannot hold up the game; the ordered
    // search below then settles it.
    for (int attempt = 0; attempt < 50 && !placed; ++attempt) {
        const auto area = static_cast<size_t>(utilities::RandomUtils::range(0, static_cast<int32_t>(areas) - 1));
        const auto spot = static_cast<size_t>(utilities::RandomUtils::range(0, static_cast<int32_t>(PLACES) - 1));
        if (!table_[area][spot]) {
            table_[area][spot] = true;
            placed = true;
        }
    }
    // Few places are left: take the first empty one in pasture order.
    for (size_t area = 0; area < areas && !placed; ++area) {
        for (auto& spot : table_[area]) {
            if (!spot) {
                spot = true;
                placed = true;
                break;
            }
        }
    }
    recount();
    notify();
    return placed;
}

bool FieldStones::pickUp(uint32_t pastureNo, size_t spot) {
    if (pastureNo < 1 || pastureNo > PASTURES || spot >= PLACES) return false;
    table_[pastureNo - 1][spot] = false;
    recount();
    return true;
}

// Counts pastures from 0, unlike pickUp, and at() throws for a place outside the table.
void FieldStones::place(size_t pasture, size_t spot, bool lies) {
    table_.at(pasture).at(spot) = lies;
    recount();
}

void FieldStones::replace(const Table& table) {
    table_ = table;
    recount();
}

void FieldStones::clear() {
    for (auto& row : table_) row.fill(false);
    count_ = 0;
    notify();
}

uint32_t FieldStones::recount() {
    uint32_t stones = 0;
    for (const auto& row : table_) stones += static_cast<uint32_t>(std::count(row.begin(), row.end(), true));
    count_ = stones;
    return stones;
}

void FieldStones::notify() const {
    observers_.notify(false, [](scenes::IFRainbowStonePopCallback* o) { o->rainbowStoneChangedCallback(); });
}

}  // namespace tovinka
