#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tovinka::data::Master {

// Converts the text cells of the master files when a lookup reads them: an empty cell reads as 0, a
// text that is not a number as 0 for integers and NaN for reals, and a cell the row lacks as 0, NaN or
// the empty text.
class MasterCell {
public:
    using Row = std::vector<std::string>;

    // The cell's number; 0 for an empty cell, NaN for a text that is not a number.
    static double toDouble(const std::string& text);
    // The number cut towards zero and wrapped to 32 bits; 0 for a text that is not a number.
    static int32_t toInt(const std::string& text);
    // As toInt, read as unsigned (a negative number wraps as a 32-bit value does).
    static uint32_t toUint(const std::string& text);
    // Whether the cell reads as a number (an empty cell does, as 0).
    static bool isNumber(const std::string& text);

    // Cell `column` of the row; NaN when the row is too short.
    static double doubleAt(const Row& row, size_t column);
    // Cell `column` of the row as an integer; 0 when the row is too short.
    static int32_t intAt(const Row& row, size_t column);
    static uint32_t uintAt(const Row& row, size_t column);
    // Cell `column` of the row; the empty text when the row is too short.
    static const std::string& textAt(const Row& row, size_t column);
};

}  // namespace tovinka::data::Master
