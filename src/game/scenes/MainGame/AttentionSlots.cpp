/*
 * Works out which edge each button lies beyond and keeps up to two results, rebuilt from nothing
 * on every update.
 */
#include "scenes/MainGame/AttentionSlots.h"

#include <algorithm>

#include "scenes/MainGame/ZoomLook.h"

namespace tovinka::scenes::MainGame {

std::optional<std::string> AttentionSlots::outDirection(platform::Point at, double scale, double adjY) {
    // Far out the small icons sit further inside the edges.
    const bool minimum = ZoomLook::isMinimumIcon(scale);
    const double right = minimum ? 650 : 720;
    const double left = minimum ? -10 : -160;
    // adjY widens the range at both ends: with normal icons and adjY 20, y from 60 to 920 counts
    // as on screen.
    const double top = (minimum ? 100 : 80) - adjY;
    const double bottom = (minimum ? 920 : 900) + adjY;
    // The sides are tested first, so a button beyond a corner counts as left or right.
    if (at.x > right) return "right";
    if (at.x < left) return "left";
    if (at.y < top) return "up";
    if (at.y > bottom) return "down";
    return std::nullopt;
}

void AttentionSlots::update(const std::vector<platform::Point>& buttonPositions, double scale, double adjY) {
    slots_ = {};
    for (size_t i = 0; i < buttonPositions.size(); ++i) {
        const auto direction = outDirection(buttonPositions[i], scale, adjY);
        if (!direction) continue;
        // A second button beyond the same edge is dropped, leaving the other slot free for another
        // direction.
        const bool taken = std::any_of(slots_.begin(), slots_.end(),
                                       [&](const auto& slot) { return slot && slot->direction == *direction; });
        if (taken) continue;
        // With both slots filled, this loop changes nothing and the button is left out.
        for (auto& slot : slots_) {
            if (slot) continue;
            slot = Slot{*direction, i};
            break;
        }
    }
}

platform::Point AttentionSlots::iconPosition(const std::string& direction, double adjY) {
    if (direction == "left") return {0, 450};
    if (direction == "right") return {640, 450};
    if (direction == "up") return {320, 200 - adjY};
    return {320, 900 + adjY};
}

}  // namespace tovinka::scenes::MainGame
