#pragma once

#include <cstdint>
#include <string>

namespace tovinka::platform {
class DisplayObjectContainer;
}

namespace tovinka::data {

class IFShearingShedsClip;
class IFVehicleClip;
class IFWoolFactoryClip;

// A pasture's front or back clip as the model drives it.
class IFAreaClip {
public:
    virtual ~IFAreaClip() = default;
    // Shows the frame of that level when it differs from the one shown.
    virtual void update(int32_t level) = 0;
    // Shows, hides and grades the pasture's landmark parts by the player's landmarks.
    virtual void updateDeco() = 0;
    // Shows the pasture's facility code on the board of a site not yet opened (front clips of pastures 2
    // to 5; the others have no board).
    virtual void showPlannedSite(const std::string& facilityCode) = 0;
    // The shed's clip (a front clip's child) and the wool factory's (a back clip's child); null on the
    // other clip or when the art lacks it.
    virtual IFShearingShedsClip* shearingShedsClip() = 0;
    virtual IFWoolFactoryClip* woolFactoryClip() = 0;
    // One frame of the clip's own decorations (the back clips run them); nothing by default.
    virtual void playLoop() {}
    // Where the pasture's vehicles that are display objects (train cars, the electric train) are added
    // as children; null on a clip without one (the art lacks it, or the pasture has no such vehicles).
    virtual platform::DisplayObjectContainer* vehicleLayer() { return nullptr; }
    // The labelled child clip of a vehicle by its instance name ("elevator1", "ferrisWheel", ...); null
    // when the clip has no such child.
    virtual IFVehicleClip* vehicleClip(const std::string& name) {
        (void)name;
        return nullptr;
    }
};

}  // namespace tovinka::data
