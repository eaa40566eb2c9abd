#pragma once

#include <cstdint>

namespace tovinka::data {

// The factory district's front or back clip as the model drives it.
class IFFactoryAreaClip {
public:
    virtual ~IFFactoryAreaClip() = default;
    // Shows the frame of that district level.
    virtual void update(uint32_t level) = 0;
};

}  // namespace tovinka::data
