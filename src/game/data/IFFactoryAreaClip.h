#pragma once

#include <cstdint>

namespace tovinka::data {

class IFFactoryClip;

// The factory district's front or back clip as the model drives it.
class IFFactoryAreaClip {
public:
    virtual ~IFFactoryAreaClip() = default;
    // Shows the frame of that district level.
    virtual void update(uint32_t level) = 0;
    // The clip of workshop 31 to 39 for step 1 or 2 (only the two-step workshops have a step 2); null
    // when there is none.
    virtual IFFactoryClip* factoryClip(uint32_t factoryNo, uint32_t step) = 0;
};

}  // namespace tovinka::data
