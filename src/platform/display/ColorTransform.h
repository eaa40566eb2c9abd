#pragma once

namespace tovinka::platform {

// Per-channel colour adjustment: each channel becomes value * multiplier + offset (offsets in 0..255).
struct ColorTransform {
    double redMultiplier = 1;    // factor on red
    double greenMultiplier = 1;  // factor on green
    double blueMultiplier = 1;   // factor on blue
    double alphaMultiplier = 1;  // factor on alpha
    double redOffset = 0;        // added to red after the factor
    double greenOffset = 0;      // added to green after the factor
    double blueOffset = 0;       // added to blue after the factor
    double alphaOffset = 0;      // added to alpha after the factor

    // This adjustment applied inside `outer` (the child's then the parent's), as one adjustment.
    ColorTransform concat(const ColorTransform& outer) const {
        return {redMultiplier * outer.redMultiplier,
                greenMultiplier * outer.greenMultiplier,
                blueMultiplier * outer.blueMultiplier,
                alphaMultiplier * outer.alphaMultiplier,
                redOffset * outer.redMultiplier + outer.redOffset,
                greenOffset * outer.greenMultiplier + outer.greenOffset,
                blueOffset * outer.blueMultiplier + outer.blueOffset,
                alphaOffset * outer.alphaMultiplier + outer.alphaOffset};
    }
    // Whether only the alpha multiplier differs from identity.
    bool isAlphaOnly() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 &&
               greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // Whether it changes nothing.
    bool isIdentity() const { return isAlphaOnly() && alphaMultiplier == 1; }
    // Exact equality of all values.
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace tovinka::platform
