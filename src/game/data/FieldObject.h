#pragma once

#include <cstdint>

namespace tovinka::data {

// The base of everything that stands on a cell of the field grid. Its kind is one attribute bit.
class FieldObject {
public:
    static constexpr uint32_t EMPTY = 0;
    static constexpr uint32_t WALL = 1;
    static constexpr uint32_t UP_ONLY = 2;
    static constexpr uint32_t DOWN_ONLY = 4;
    static constexpr uint32_t LEFT_ONLY = 8;
    static constexpr uint32_t RIGHT_ONLY = 16;
    static constexpr uint32_t GROWN_ONLY = 32;
    static constexpr uint32_t FORCE = 64;
    static constexpr uint32_t STAY = 128;
    static constexpr uint32_t FOOD = 256;
    static constexpr uint32_t WATER = 512;
    static constexpr uint32_t SHEEP = 1024;
    static constexpr uint32_t WOOL = 2048;
    static constexpr uint32_t EAT = 4096;

    virtual ~FieldObject() = default;

    // The object's kind: SHEEP, WOOL, FOOD or EAT.
    uint32_t attribute = EMPTY;
};

}  // namespace tovinka::data
