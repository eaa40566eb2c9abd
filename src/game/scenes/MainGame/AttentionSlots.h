#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Point.h"

namespace tovinka::scenes::MainGame {

// Which off-screen unlock buttons the farm's two edge arrows point to: one slot per direction, the
// first buttons in list order first.
class AttentionSlots {
public:
    struct Slot {
        std::string direction;  // "left", "right", "up" or "down"
        size_t buttonIndex = 0;
        bool operator==(const Slot&) const = default;
    };
    static constexpr size_t SLOT_COUNT = 2;

    // The edge a button at that stage position lies beyond, or none while it is on screen.
    static std::optional<std::string> outDirection(platform::Point at, double scale, double adjY);
    // Empties both slots, then enters each off-screen button of the list.
    void update(const std::vector<platform::Point>& buttonPositions, double scale, double adjY);
    // Where an arrow pointing that way stands, and the frame it shows.
    static platform::Point iconPosition(const std::string& direction, double adjY);
    static std::string iconFrame(const std::string& direction) { return "out_" + direction; }

    const std::array<std::optional<Slot>, SLOT_COUNT>& slots() const { return slots_; }

private:
    std::array<std::optional<Slot>, SLOT_COUNT> slots_;
};

}  // namespace tovinka::scenes::MainGame
