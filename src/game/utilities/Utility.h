#pragma once

#include <cstdint>
#include <string>

namespace tovinka::utilities {

// Zero-padded numbers.
class Utility {
public:
    // The decimal text of num, padded on the left with "0" to fig characters; longer texts stay whole.
    static std::string numberPaddingZero(uint32_t num, uint32_t fig);
};

}  // namespace tovinka::utilities
