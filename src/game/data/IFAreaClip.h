#pragma once

#include <cstdint>
#include <string>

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
    // Shows the pasture's facility code on the board of a site not yet opened (front clips of pastures 2
    // to 5; the others have no board).
    virtual void showPlannedSite(const std::string& facilityCode) = 0;
    // The shed's clip (a front clip's child) and the wool factory's (a back clip's child); null on the
    // other clip or when the art lacks it.
    virtual IFShearingShedsClip* shearingShedsClip() = 0;
    virtual IFWoolFactoryClip* woolFactoryClip() = 0;
};

}  // namespace tovinka::data
