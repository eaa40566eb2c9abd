#pragma once

#include <string>

namespace tovinka::data {

// A vehicle's labelled clip (a child of its pasture's front or back clip) as the vehicle drives it.
class IFVehicleClip {
public:
    virtual ~IFVehicleClip() = default;
    // Goes to the frame of that label and stops there.
    virtual void gotoAndStop(const std::string& label) = 0;
    // Goes to the frame of that label and plays on.
    virtual void gotoAndPlay(const std::string& label) = 0;
    // The label of the frame now shown (the last label at or before it); empty when none.
    virtual std::string currentLabel() const = 0;
};

}  // namespace tovinka::data
