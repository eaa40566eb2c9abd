#pragma once

namespace tovinka::scenes::MainGame {

// How the farm draws its markers and names at a camera scale.
struct ZoomLook {
    // At or below this scale markers take their small icon.
    static constexpr double MINIMUM_ICON_MAX_SCALE = 0.4;
    // From this scale on sheep and tokens redraw their pictures.
    static constexpr double ANIMATION_MIN_SCALE = 0.3;
    // Below this scale the header shows the whole farm's name.
    static constexpr double AREA_NAME_MIN_SCALE = 0.2;
    // The share of its design size a small icon keeps on screen.
    static constexpr double MINIMUM_ICON_SCREEN_SCALE = 0.5;

    static bool isMinimumIcon(double scale) { return scale <= MINIMUM_ICON_MAX_SCALE; }
    // The icon's own scale that keeps it at half its design size on screen.
    static double minimumIconScale(double scale) { return MINIMUM_ICON_SCREEN_SCALE / scale; }
    static bool animates(double scale) { return scale >= ANIMATION_MIN_SCALE; }
    static bool showsWholeFarmName(double scale) { return scale < AREA_NAME_MIN_SCALE; }
};

}  // namespace tovinka::scenes::MainGame
