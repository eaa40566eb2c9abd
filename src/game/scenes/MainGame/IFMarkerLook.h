#pragma once

namespace tovinka::scenes::MainGame {

// A field marker that the farm screen redraws by zoom: the unlock buttons and the two field reward
// buttons.
class IFMarkerLook {
public:
    virtual ~IFMarkerLook() = default;
    virtual void changeNormalIcon() = 0;
    // The small icon, scaled so that it keeps one screen size.
    virtual void changeMinimumIcon(double scale) = 0;
};

}  // namespace tovinka::scenes::MainGame
