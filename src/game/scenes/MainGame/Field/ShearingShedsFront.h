#pragma once

#include <array>
#include <functional>
#include <memory>

#include "common/ClipCommon.h"
#include "data/IFShearingShedsClip.h"

namespace tovinka::scenes::MainGame::Field {

// The shearing shed's front with its three bleat bubbles; each bleat picks another bubble than the
// last one. The draws come from the views' random source, never the model's.
class ShearingShedsFront : public common::ClipCommon, public data::IFShearingShedsClip {
public:
    static constexpr int MAX_DRAWS = 20;

    // A uniform draw in [0, 1).
    using Draw = std::function<double()>;

    // Draws from the views' random source.
    ShearingShedsFront();
    explicit ShearingShedsFront(Draw draw);

    void showBleat() override;

    int lastBleatIndex = -1;

private:
    Draw draw;
    std::array<std::shared_ptr<platform::MovieClip>, 3> bleatList;
};

}  // namespace tovinka::scenes::MainGame::Field
