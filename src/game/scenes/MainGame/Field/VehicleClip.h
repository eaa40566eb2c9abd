#pragma once

#include <string>

#include "data/IFVehicleClip.h"
#include "platform/display/MovieClip.h"

namespace tovinka::scenes::MainGame::Field {

// A vehicle's labelled part in a pasture clip (the mine's elevators and ferris wheel, front and rear),
// driven by its vehicle through its frame labels.
class VehicleClip : public platform::MovieClip, public data::IFVehicleClip {
public:
    explicit VehicleClip(const std::string& symbol);

    using platform::MovieClip::gotoAndPlay;
    using platform::MovieClip::gotoAndStop;
    void gotoAndStop(const std::string& label) override { platform::MovieClip::gotoAndStop(label); }
    void gotoAndPlay(const std::string& label) override { platform::MovieClip::gotoAndPlay(label); }
    std::string currentLabel() const override { return platform::MovieClip::currentLabel(); }
};

}  // namespace tovinka::scenes::MainGame::Field
