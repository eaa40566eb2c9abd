#pragma once

#include <cstdint>

namespace tovinka::data {

// A pasture's front or back clip as the model drives it.
class IFAreaClip {
public:
    virtual ~IFAreaClip() = default;
    // Shows the frame of that level when it differs from the one shown.
    virtual void update(int32_t level) = 0;
    // Shows, hides and grades the pasture's landmark parts by the player's landmarks.
    virtual void updateDeco() = 0;
};

}  // namespace tovinka::data
