#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/display/Point.h"
#include "platform/display/Rect.h"

namespace tovinka::scenes::MainGame {

// The pasture that the farm camera looks at: the single pasture whose viewing mark lies well inside the
// view, else none (0).
class ViewingArea {
public:
    // A pasture's viewing mark: its centre on screen and its size in field points; none when the art
    // lacks it.
    struct Mark {
        platform::Point centre;
        double width = 0;
        double height = 0;
    };
    static constexpr uint32_t AREA_COUNT = 5;
    // How far inside the view a mark's edge may start.
    static constexpr double INSET = 100;

    // view: the field's view rectangle on screen, already grown by the adjustment at top and bottom.
    static bool isInView(const Mark& mark, const platform::Rect& view, double scale);
    // Pasture 1 to 5 when exactly one mark is in view, else 0.
    static uint32_t viewedArea(const std::array<std::optional<Mark>, AREA_COUNT>& marks, const platform::Rect& view,
                               double scale);
};

}  // namespace tovinka::scenes::MainGame
