#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/StyleSheet.h"

namespace tovinka::utilities {

// Money text: at most three integer digits, two cut decimals and a unit letter per factor of 1000.
class MoneyUtils {
public:
    // The unit letters "A" to "Z"; the letter at index n stands for 1000 to the power n.
    static constexpr std::string_view UNITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // The plain money text of an amount, such as "1.23B".
    static std::string convertToOriginalUnitFormat(double value);

    // The styled form of a money text: decimals in a relative size, the unit letter in a colour.
    static std::string generateFormattedHtml(std::string_view formattedStr, std::string_view appendStr = {},
                                             std::string_view unitFontColor = {},
                                             int32_t decimalFontSize = 0);

    // The whole percent of a rate, cut (never rounded up) but with a tolerance for the representation
    // error of stored rates: 0.29 gives 29, not 28.
    static int64_t wholePercent(double rate);

    // A style sheet with the one class ".letterSpacing" that the styled form refers to.
    static platform::StyleSheet generateStyle(double letterSpacing = 0);
};

}  // namespace tovinka::utilities
