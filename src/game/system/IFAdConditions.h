#pragma once

#include <cstdint>

namespace tovinka::system {

// What the player state asks of the ads: the interstitial clock and the resets of the ad conditions.
class IFAdConditions {
public:
    virtual ~IFAdConditions() = default;
    // Whole seconds since the interstitial clock was last restarted.
    virtual int32_t getLastInterSec() const = 0;
    // Restarts the interstitial conditions.
    virtual void resetInterAdCondition() = 0;
    // Restarts the rectangle-ad conditions.
    virtual void resetRectanAdCondition() = 0;
};

}  // namespace tovinka::system
