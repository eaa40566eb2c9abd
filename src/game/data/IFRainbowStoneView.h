#pragma once

namespace tovinka::data {

// The tappable view of a stone place on the field, as the model drives it.
class IFRainbowStoneView {
public:
    virtual ~IFRainbowStoneView() = default;
    // Shows the stone at once.
    virtual void appear() = 0;
    // Plays the vanishing frames over the next frames, then hides.
    virtual void disappear() = 0;
    // One frame of its animation.
    virtual void playLoop() = 0;
    // Puts the view on its place of the field.
    virtual void setPosition(double x, double y) = 0;
};

}  // namespace tovinka::data
