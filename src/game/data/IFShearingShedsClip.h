#pragma once

namespace tovinka::data {

// What a shearing shed asks of its front clip.
class IFShearingShedsClip {
public:
    virtual ~IFShearingShedsClip() = default;
    // Plays one of the shed's bleats, another than the last one.
    virtual void showBleat() = 0;
};

}  // namespace tovinka::data
