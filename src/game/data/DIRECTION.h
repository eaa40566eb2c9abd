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

    // The places of the directions in ALL_DIRECTIONS.
    static constexpr int UP_INDEX = 0;
    static constexpr int DOWN_INDEX = 1;
    static constexpr int LEFT_INDEX = 2;
    static constexpr int RIGHT_INDEX = 3;

    // The place of the direction in ALL_DIRECTIONS, -1 for any other text. Movers hold views of the
    // constants, found by their address before any letters are compared.
    static int indexOf(std::string_view direction) {
        for (int i = 0; i < static_cast<int>(ALL_DIRECTIONS.size()); ++i) {
            if (direction.data() == ALL_DIRECTIONS[static_cast<size_t>(i)].data() &&
                direction.size() == ALL_DIRECTIONS[static_cast<size_t>(i)].size()) {
                return i;
            }
        }
        for (int i = 0; i < static_cast<int>(ALL_DIRECTIONS.size()); ++i) {
            if (direction == ALL_DIRECTIONS[static_cast<size_t>(i)]) return i;
        }
        return -1;
    }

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
