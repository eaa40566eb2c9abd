#pragma once

namespace tovinka::data {

// What the field model reads of the attached farm scene.
class IFFieldScene {
public:
    virtual ~IFFieldScene() = default;
    // True on a frame on which the camera zoomed.
    virtual bool isZooming() const = 0;
};

}  // namespace tovinka::data
