#pragma once

#include <cstdint>
#include <string>

namespace tovinka::data {

class Sheep;

// What every passenger vehicle of a pasture offers its pasture and the field model.
class IFAreaGimmick {
public:
    virtual ~IFAreaGimmick() = default;
    // The vehicle's display name, for log lines.
    virtual std::string gimmickName() const = 0;
    // True while it takes no more passengers.
    virtual bool isFull() const = 0;
    // The passengers now registered.
    virtual uint32_t sheepCount() const = 0;
    // Registers a passenger (init: restored from the save); true exactly when the vehicle is full after it.
    virtual bool entry(Sheep& sheep, bool init = false) = 0;
    // The passenger has reached the hiding cell: hidden, stopped and taken off the grid.
    virtual void entered(Sheep& sheep, bool init = false) = 0;
    // Forgets the passenger and frees its place.
    virtual void remove(Sheep& sheep) = 0;
    // Forgets every passenger (only the boats act on it).
    virtual void removeAll() = 0;
    // Redraws the seat pictures (trains and boats).
    virtual void refresh() = 0;
};

}  // namespace tovinka::data
