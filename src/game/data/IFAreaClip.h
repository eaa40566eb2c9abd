#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tovinka::platform {
class DisplayObject;
}

namespace tovinka::data {

class IFShearingShedsClip;
class IFWoolFactoryClip;

// A pasture's front or back clip as the model drives it.
class IFAreaClip {
public:
    virtual ~IFAreaClip() = default;
    // Shows the frame of that level when it differs from the one shown.
    virtual void update(int32_t level) = 0;
    // Shows, hides and grades the pasture's landmark parts by the player's landmarks.
    virtual void updateDeco() = 0;
    // The shed's clip (a front clip's child) and the wool factory's (a back clip's child); null on the
    // other clip or when the art lacks it.
    virtual IFShearingShedsClip* shearingShedsClip() = 0;
    virtual IFWoolFactoryClip* woolFactoryClip() = 0;
    // The name board of the planned site (a front clip's part) shows the pasture's facility code.
    virtual void showPlannedSiteName(const std::string& facilityCode) = 0;
    // A vehicle's display object (a boat, an airship's clip) joins the clip: on top of its children, or
    // at the clip's vehicle depth (the boats' layer), beneath what was put there before.
    virtual void addVehicle(std::shared_ptr<platform::DisplayObject> vehicle, bool atVehicleLayer) = 0;
    // Takes it out when the clip holds it.
    virtual void removeVehicle(const platform::DisplayObject& vehicle) = 0;
    virtual bool hasVehicle(const platform::DisplayObject& vehicle) const = 0;
};

}  // namespace tovinka::data
