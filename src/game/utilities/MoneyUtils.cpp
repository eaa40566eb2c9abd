#include "utilities/MoneyUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tovinka::utilities {
namespace {

// Repeated division and the scaling by 100 leave amounts such as 1.15 a few ulps below their
// hundredth (114.99999999999999). A product this close to a whole number is that number; anything
// further away is cut as it is, so the text is never rounded up by more than representation error.
constexpr double kCutTolerance = 1e-9;

double cutToHundredths(double hundredths) {
    const double nearest = std::nearbyint(hundredths);
    if (std::fabs(hundredths - nearest) <= kCutTolerance * std::fmax(1.0, std::fabs(nearest))) {
        return nearest;
    }
    return std::floor(hundredths);
}

}  // namespace

int64_t MoneyUtils::wholePercent(double rate) {
    const double percent = rate * 100;
    if (!std::isfinite(percent)) return 0;
    return static_cast<int64_t>(cutToHundredths(percent));
}

std::string MoneyUtils::convertToOriginalUnitFormat(double value) {
    if (std::isnan(value)) return "NaN.00A";

    double x = value;
    size_t n = 0;
    while (x / 1000 >= 1 && n < UNITS.size() - 1) {
        x /= 1000;
        ++n;
    }

    char buf[352];
    size_t len = 0;
    const double hundredths = cutToHundredths(x * 100);
    if (hundredths / 100 > 999) {
        std::memcpy(buf, "999.99", 6);
        len = 6;
    } else if (std::isinf(hundredths)) {
        // Only minus infinity gets here; it stays in unit "A" like every negative amount.
        std::memcpy(buf, "-Infinity.00", 12);
        len = 12;
    } else {
        const double magnitude = std::fabs(hundredths);
        const double whole = std::floor(magnitude / 100);
        const int decimals = static_cast<int>(magnitude - whole * 100);
        if (hundredths < 0) buf[len++] = '-';
        len += static_cast<size_t>(std::snprintf(buf + len, sizeof(buf) - len - 4, "%.0f", whole));
        buf[len++] = '.';
        buf[len++] = static_cast<char>('0' + decimals / 10);
        buf[len++] = static_cast<char>('0' + decimals % 10);
    }
    buf[len++] = UNITS[n];
    return std::string(buf, len);
}

std::string MoneyUtils::generateFormattedHtml(std::string_view formattedStr, std::string_view appendStr,
                                              std::string_view unitFontColor, int32_t decimalFontSize) {
    std::string_view unit;
    std::string_view valueText = formattedStr;
    if (!formattedStr.empty()) {
        // The last character, not the last byte: texts that are not money may end in a word.
        size_t start = formattedStr.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(formattedStr[start]) & 0xC0) == 0x80) --start;
        unit = formattedStr.substr(start);
        valueText = formattedStr.substr(0, start);
    }

    const size_t point = valueText.find('.');
    const std::string_view integerPart = valueText.substr(0, point);

    std::string html;
    html.reserve(96 + formattedStr.size() + appendStr.size() + unitFontColor.size());
    html += "<span class='letterSpacing'>";
    html += integerPart;
    if (point != std::string_view::npos) {
        std::string_view digits = valueText.substr(point + 1);
        digits = digits.substr(0, digits.find('.'));
        html += '.';
        if (decimalFontSize == 0) {
            html += digits;
        } else {
            html += "<font size='";
            if (decimalFontSize > 0) html += '+';
            char size[16];
            const auto [end, ec] = std::to_chars(size, size + sizeof(size), decimalFontSize);
            html.append(size, end);
            html += "'>";
            html += digits;
            html += "</font>";
        }
    }
    if (unitFontColor.empty()) {
        html += unit;
    } else {
        html += "<font color='";
        html += unitFontColor;
        html += "'>";
        html += unit;
        html += "</font>";
    }
    html += appendStr;
    html += "</span>";
    return html;
}

platform::StyleSheet MoneyUtils::generateStyle(double letterSpacing) {
    platform::StyleSheet sheet;
    platform::TextStyle style;
    style.letterSpacing = letterSpacing;
    // The selector ".letterSpacing": the platform's sheet keys class selectors by the bare class name.
    sheet.setStyle("letterSpacing", style);
    return sheet;
}

}  // namespace tovinka::utilities
