#pragma once

#include <array>
#include <string_view>

namespace tovinka::data {

// The move directions as the texts that movers and save records hold.
class DIRECTION {
public:
    static constexpr std::string_view UP = "up";
    static constexpr std::string_view DOWN = "down";
    static constexpr std::string_view RIGHT = "right";
    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view NONE = "none";
    // The order in which the field tries a cell's neighbours.
    static constexpr std::array<std::string_view, 4> ALL_DIRECTIONS = {UP, DOWN, LEFT, RIGHT};

    // The constant equal to the text, so that movers keep views of static texts; NONE for any other text.
    static constexpr std::string_view canonical(std::string_view direction) {
        for (std::string_view known : ALL_DIRECTIONS) {
            if (direction == known) return known;
        }
        return NONE;
    }

    // Up and down, left and right swapped; "none" for any other text.
    static constexpr std::string_view reverse(std::string_view direction) {
        if (direction == UP) return DOWN;
        if (direction == DOWN) return UP;
        if (direction == LEFT) return RIGHT;
        if (direction == RIGHT) return LEFT;
        return NONE;
    }
};

}  // namespace tovinka::data
