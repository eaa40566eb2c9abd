#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pro/ObserverList.h"

namespace tovinka {

namespace scenes {
class IFRainbowStonePopCallback;
}

// The rainbow stones lying on the pastures' ten places each, with how many lie there and the seconds
// until the next one falls. Every change of what lies there tells the observers.
class FieldStones {
    friend class ProSavedKeys;
    friend class ProSaveCodecs;

public:
    static constexpr size_t PASTURES = 5;
    static constexpr size_t PLACES = 10;
    using Table = std::array<std::array<bool, PLACES>, PASTURES>;

    const Table& table() const { return table_; }
    bool liesAt(size_t pasture, size_t place) const { return table_.at(pasture).at(place); }
    uint32_t count() const { return count_; }
    uint32_t popIntervalSec() const { return popIntervalSec_; }

    // One second of the falling clock; true when the next stone is due, or forced (the clock then
    // starts again).
    bool tick(uint32_t intervalSec, bool force);
    // Lays a stone on the first of `pastures` pastures: on a random free place, else on the first free
    // one; false when every place there holds one.
    bool drop(uint32_t pastures);
    // Takes the stone off a place (pasture from 1); false for a place that does not exist.
    bool pickUp(uint32_t pastureNo, size_t place);
    // Lays or takes off a stone without the falling rules (saved states, test set-ups).
    void place(size_t pasture, size_t place, bool lies);
    void replace(const Table& table);
    void clear();
    // Counts the stones lying on the field again.
    uint32_t recount();

    void addObserver(scenes::IFRainbowStonePopCallback* observer) { observers_.add(observer); }
    void removeObserver(scenes::IFRainbowStonePopCallback* observer) { observers_.remove(observer); }

private:
    void notify() const;

    Table table_{};
    uint32_t count_ = 0;
    uint32_t popIntervalSec_ = 0;
    ObserverList<scenes::IFRainbowStonePopCallback> observers_;
};

}  // namespace tovinka
