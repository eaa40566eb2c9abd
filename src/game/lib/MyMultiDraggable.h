#pragma once

#include <memory>
#include <optional>

#include "lib/MultiDraggable/MultiDraggable.h"

namespace tovinka::common {
struct Services;
}

namespace tovinka::lib {

// The farm's camera: the view reaches into the letterbox margins above and below the design area,
// the bounds grow upward when the zoomed-out map is shorter than the view (so the map sits at the
// view's bottom), and slideTo centres a point on the display.
class MyMultiDraggable : public MultiDraggable::MultiDraggable {
public:
    // What the camera needs of the screen fit.
    struct Screen {
        int adjY = 0;              // half the display height beyond the design height, at most 80
        int displayWidth = 640;    // the display's extent in design points
        int displayHeight = 1120;  // the display's extent in design points
    };

    // On the game's stage, with its screen fit, as the services hand them down.
    MyMultiDraggable(std::shared_ptr<platform::DisplayObject> target,
                     std::shared_ptr<platform::DisplayObject> eventTarget, const common::Services& services,
                     bool debug = false);
    // On a given stage and screen fit.
    MyMultiDraggable(std::shared_ptr<platform::DisplayObject> target,
                     std::shared_ptr<platform::DisplayObject> eventTarget, platform::Stage& stage, Screen screen,
                     bool debug = false);

    // The view is widened by adjY at the top and at the bottom.
    void setViewArea(double top, double left, double bottom, double right) override;
    // Also remembers the top as DISPLAY_AREA_RECT_INIT_TOP.
    void setDisplayArea(double top, double left, double bottom, double right) override;
    // Also remembers the top as DISPLAY_LIMIT_AREA_RECT_INIT_TOP.
    void setDisplayLimitArea(double top, double left, double bottom, double right) override;
    // Glides to (x + half the display width, y + half the display height): given minus a target point
    // times the scale, that point comes to the middle of the display.
    void slideTo(double x, double y) override;

protected:
    // The top re-fit (displayAreaRectTopResize).
    void prepareFrameStep() override;

private:
    void displayAreaRectTopResize();

    Screen screen;
    std::optional<double> DISPLAY_AREA_RECT_INIT_TOP;
    std::optional<double> DISPLAY_LIMIT_AREA_RECT_INIT_TOP;
    bool loggedUnsetTops = false;
};

}  // namespace tovinka::lib
