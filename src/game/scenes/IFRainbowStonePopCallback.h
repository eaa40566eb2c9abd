#pragma once

namespace tovinka::scenes {

// Hears that rainbow stones fell on the field or were all cleared from it.
class IFRainbowStonePopCallback {
public:
    virtual ~IFRainbowStonePopCallback() = default;
    virtual void rainbowStoneChangedCallback() = 0;
};

}  // namespace tovinka::scenes
