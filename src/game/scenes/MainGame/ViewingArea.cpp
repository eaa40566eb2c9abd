/*
 * Finds the one pasture a view shows by testing each mark against the view shrunk by INSET on all
 * sides.
 */
#include "scenes/MainGame/ViewingArea.h"

namespace tovinka::scenes::MainGame {

bool ViewingArea::isInView(const Mark& mark, const platform::Rect& view, double scale) {
    const double halfW = mark.width * scale / 2;
    const double halfH = mark.height * scale / 2;
    // Rearranged overlap test: a mark 200 wide at scale 0.5 has halfW 50, so with view.x at 0 its
    // centre counts from 100 - 50 = 50 on.
    return view.x + INSET - halfW <= mark.centre.x && mark.centre.x <= view.right() - INSET + halfW &&
           view.y + INSET - halfH <= mark.centre.y && mark.centre.y <= view.bottom() - INSET + halfH;
}

uint32_t ViewingArea::viewedArea(const std::array<std::optional<Mark>, AREA_COUNT>& marks, const platform::Rect& view,
                                 double scale) {
    uint32_t found = 0;
    for (uint32_t i = 0; i < AREA_COUNT; ++i) {
        if (!marks[i] || !isInView(*marks[i], view, scale)) continue;
        // Two marks in view leave no single pasture to name.
        if (found != 0) return 0;
        found = i + 1;
    }
    return found;
}

}  // namespace tovinka::scenes::MainGame
