/*
 * Adapts the camera's rectangles and glide targets to the screen fit. The area setters pass their
 * edges to the base class and remember the tops it took over. Before each frame's motion, the
 * re-fit derives both tops anew from these remembered values, the scale and the view height, so
 * both areas must be set before it has any effect.
 */
#include "lib/MyMultiDraggable.h"

#include <algorithm>
#include <utility>

#include "common/Services.h"
#include "platform/core/Log.h"

namespace tovinka::lib {

MyMultiDraggable::MyMultiDraggable(std::shared_ptr<platform::DisplayObject> target,
                                   std::shared_ptr<platform::DisplayObject> eventTarget,
                                   const common::Services& services, bool debug)
    : MyMultiDraggable(std::move(target), std::move(eventTarget), services.stage,
                       Screen{services.adjY, services.displayWidth, services.displayHeight}, debug) {}

MyMultiDraggable::MyMultiDraggable(std::shared_ptr<platform::DisplayObject> target,
                                   std::shared_ptr<platform::DisplayObject> eventTarget, platform::Stage& stage,
                                   Screen screen, bool debug)
    : MultiDraggable(std::move(target), std::move(eventTarget), stage, debug), screen(screen) {}

void MyMultiDraggable::setViewArea(double top, double left, double bottom, double right) {
    // With adjY 80, a view of 0 to 960 becomes -80 to 1040.
    MultiDraggable::setViewArea(top - screen.adjY, left, bottom + screen.adjY, right);
}

void MyMultiDraggable::setDisplayArea(double top, double left, double bottom, double right) {
    MultiDraggable::setDisplayArea(top, left, bottom, right);
    // Compared after the base call, so a top that the base did not take over is not remembered.
    if (displayAreaRect().y == top) DISPLAY_AREA_RECT_INIT_TOP = top;
}

void MyMultiDraggable::setDisplayLimitArea(double top, double left, double bottom, double right) {
    MultiDraggable::setDisplayLimitArea(top, left, bottom, right);
    if (displayLimitAreaRect() && displayLimitAreaRect()->y == top) DISPLAY_LIMIT_AREA_RECT_INIT_TOP = top;
}

void MyMultiDraggable::slideTo(double x, double y) {
    MultiDraggable::slideTo(x + screen.displayWidth / 2.0, y + screen.displayHeight / 2.0);
}

void MyMultiDraggable::prepareFrameStep() {
    displayAreaRectTopResize();
}

void MyMultiDraggable::displayAreaRectTopResize() {
    if (!DISPLAY_AREA_RECT_INIT_TOP || !DISPLAY_LIMIT_AREA_RECT_INIT_TOP || !displayLimitAreaRect()) {
        if (!loggedUnsetTops) platform::Log::write("MyMultiDraggable: display or limit area not set, no top re-fit");
        loggedUnsetTops = true;
        return;
    }
    // Below the resting minimum (while pinching) the bounds stay as they are at the minimum.
    const double s = std::max(scale(), minScale());
    // Measured from the remembered top, not the current one; otherwise the growth of one frame
    // would feed into the next.
    const double h = (displayAreaRect().bottom() - *DISPLAY_AREA_RECT_INIT_TOP) * s;
    const double viewHeight = viewAreaRect()->height;
    if (h < viewHeight) {
        // Divided by s because the tops are target-local: a height of 1000 at scale 0.8 covers 800
        // of a view of 1120, so both tops rise by 320 / 0.8 = 400.
        const double grow = (viewHeight - h) / s;
        setDisplayAreaTop(*DISPLAY_AREA_RECT_INIT_TOP - grow);
        setDisplayLimitAreaTop(*DISPLAY_LIMIT_AREA_RECT_INIT_TOP - grow);
    } else {
        // Takes back any earlier growth once the map is tall enough again.
        setDisplayAreaTop(*DISPLAY_AREA_RECT_INIT_TOP);
        setDisplayLimitAreaTop(*DISPLAY_LIMIT_AREA_RECT_INIT_TOP);
    }
}

}  // namespace tovinka::lib
