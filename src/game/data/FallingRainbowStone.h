#pragma once

#include <cstdint>

namespace tovinka::data {

class IFRainbowStoneView;

// One of the 50 places where a rainbow stone can lie on the field. The place lives with the model and
// follows the player state's table of stones; its view comes and goes with the farm screen and is told
// each change while attached.
class FallingRainbowStone {
public:
    FallingRainbowStone(uint32_t areaNo, uint32_t placeId, double x, double y);

    // Shows the stone.
    void appear();
    // Takes it away (the view plays its vanishing frames).
    void disappear();
    void playLoop();
    // Gives the place its view, put on the place and showing the stone at once when one lies here; null
    // detaches.
    void setView(IFRainbowStoneView* view);
    IFRainbowStoneView* view() const { return view_; }
    bool isAppearing() const { return appearing; }

    uint32_t areaNo;
    uint32_t placeId;
    double x;
    double y;

private:
    bool appearing = false;
    IFRainbowStoneView* view_ = nullptr;
};

}  // namespace tovinka::data
