#pragma once

namespace tovinka::data {

class Grass;

// The sprite of one grass tuft as the model drives it; the field view implements it.
class IFGrassView {
public:
    virtual ~IFGrassView() = default;
    // Places itself by the tuft's cell.
    virtual void initialize(const Grass& grass) = 0;
    // Plays the 10-frame growing animation once from its start.
    virtual void grow() = 0;
    // Shows the last, full frame.
    virtual void grown() = 0;
    // Shows nothing.
    virtual void hide() = 0;
    // Advances a running animation by one frame.
    virtual void playLoop() = 0;
    // Empties the sprite; it is not used afterwards.
    virtual void dispose() = 0;
};

}  // namespace tovinka::data
