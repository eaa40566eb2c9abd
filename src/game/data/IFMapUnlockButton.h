#pragma once

#include <cstdint>

namespace tovinka::data {

// The price button of a facility's next level on the map, as the model drives it.
class IFMapUnlockButton {
public:
    virtual ~IFMapUnlockButton() = default;
    // Shows the unlock price of that level and the mark when the money suffices.
    virtual void initialize(uint32_t facilityNo, uint32_t nextLevel) = 0;
    // Shows the mark when the money held is at least the price.
    virtual void refresh() = 0;
    virtual void setPosition(double x, double y) = 0;
    virtual uint32_t facilityNo() const = 0;
    virtual uint32_t nextLevel() const = 0;
    // Releases the button; it is not used afterwards.
    virtual void dispose() = 0;
};

}  // namespace tovinka::data
