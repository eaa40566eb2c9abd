/*
 * Pins how money amounts become short text and then styled markup. An amount is scaled by
 * thousands to a unit letter and cut to two decimals, and that text, such as 1.23B, feeds the HTML
 * form. The markup names a letterSpacing class that the style sheet must define, so the last test
 * runs the chain from number to text field.
 */
#include "utilities/MoneyUtils.h"

#include "platform/core/Log.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <string>

namespace tovinka::utilities {
namespace {

struct MoneyCase {
    double amount;
    const char* text;
};

// The cut goes toward minus infinity, so -1.234 reads -1.24, and negatives stay in unit A, as
// -5000 does. A positive value still above 999 after scaling and cutting shows as 999.99.
TEST(MoneyUtilsTest, PlainTextCutsToTwoDecimalsWithUnitLetter) {
    const MoneyCase cases[] = {
        {0, "0.00A"},
        {12.3, "12.30A"},
        {500, "500.00A"},
        {999, "999.00A"},
        {999.5, "999.99A"},
        {1000, "1.00B"},
        {1234, "1.23B"},
        {1500, "1.50B"},
        {123456, "123.45B"},
        {999999, "999.99B"},
        {1e6, "1.00C"},
        {1234567, "1.23C"},
        {2.5e12, "2.50E"},
        {-1.234, "-1.24A"},
        {-0.5, "-0.50A"},
        {-5000, "-5000.00A"},
        {0.999, "0.99A"},
        {1.999, "1.99A"},
        // The test against 999 comes after the cut: 999.009 is cut to 999.00 and stays as it is.
        {999.01, "999.99A"},
        {999.009, "999.00A"},
        {999010, "999.99B"},
        {999009, "999.00B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyUtils::convertToOriginalUnitFormat(c.amount), c.text) << c.amount;
    }
}

// In binary 1.15 * 100 is 114.99999999999999, so a plain floor would show 1.14. The correction
// must stay finer than the 1e-8 gap in 1.14999999, which still has to read 1.14.
TEST(MoneyUtilsTest, AmountsJustBelowAHundredthInBinaryShowTheirTrueDecimals) {
    const MoneyCase cases[] = {
        {1.15, "1.15A"},
        {0.29, "0.29A"},
        {1150, "1.15B"},
        {4.35, "4.35A"},
        {0.57, "0.57A"},
        {1.15e15, "1.15F"},
        {2.01e30, "2.01K"},
        {8.7e6, "8.70C"},
        {0.1 + 0.2, "0.30A"},
        // Truly below the hundredth: still cut, never rounded up.
        {1.14999999, "1.14A"},
        {1149.99999, "1.14B"},
        {-1.15, "-1.15A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyUtils::convertToOriginalUnitFormat(c.amount), c.text) << c.amount;
    }
}

// Here 0.29 * 100 falls just short of 29 yet must give 29, while 0.2899 gives 28. Infinity and
// NaN, which have no integer value, give 0.
TEST(MoneyUtilsTest, WholePercentsOfRatesStoredJustBelowTheirHundredth) {
    const std::pair<double, int64_t> cases[] = {
        {0.29, 29}, {0.57, 57}, {0.58, 58}, {1.15, 115}, {0.1 + 0.2, 30}, {0, 0},
        // Truly below the whole percent: still cut, never rounded up.
        {0.2899, 28}, {0.999, 99},
        {std::numeric_limits<double>::infinity(), 0}, {std::nan(""), 0},
    };
    for (const auto& [rate, percent] : cases) EXPECT_EQ(MoneyUtils::wholePercent(rate), percent) << rate;
}

TEST(MoneyUtilsTest, EveryUnitLetterUpToZ) {
    double amount = 1.5;
    for (size_t n = 0; n < MoneyUtils::UNITS.size(); ++n) {
        EXPECT_EQ(MoneyUtils::convertToOriginalUnitFormat(amount),
                  std::string("1.50") + MoneyUtils::UNITS[n]);
        // Past 1.5e21 the product is no longer exact in a double, so the later letters also check
        // that rounding drift does not turn 1.50 into 1.49.
        amount *= 1000;
    }
}

// Z is the last letter, so 5e80, which would be 5000 Z, holds at 999.99Z, as does infinity. NaN
// and negative infinity keep unit A.
TEST(MoneyUtilsTest, HugeAndBadAmounts) {
    const double inf = std::numeric_limits<double>::infinity();
    const MoneyCase cases[] = {
        {1e78, "999.99Z"},     {5e80, "999.99Z"},         {1e300, "999.99Z"},      {inf, "999.99Z"},
        {999.5e75, "999.99Z"}, {std::nan(""), "NaN.00A"}, {-inf, "-Infinity.00A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyUtils::convertToOriginalUnitFormat(c.amount), c.text) << c.amount;
    }
}

struct HtmlCase {
    const char* formatted;
    const char* append;
    const char* color;
    int32_t size;
    const char* html;
};

// A second dot loses the digits after it but keeps the unit letter, so 1.2.3A becomes 1.2A. Text
// without a dot passes whole, multi-byte characters included. Size 0 and an empty colour leave out
// their font tags, and a positive size gains a plus sign.
TEST(MoneyUtilsTest, StyledForm) {
    const HtmlCase cases[] = {
        {"1.23B", "", "#e6630f", -2,
         "<span class='letterSpacing'>1.<font size='-2'>23</font><font color='#e6630f'>B</font></span>"},
        {"1.23B", "", "", 0, "<span class='letterSpacing'>1.23B</span>"},
        {"999.99Z", "", "", 3, "<span class='letterSpacing'>999.<font size='+3'>99</font>Z</span>"},
        {"12 stones", "", "", 0, "<span class='letterSpacing'>12 stones</span>"},
        {"5.00A", " each", "#e6630f", 0,
         "<span class='letterSpacing'>5.00<font color='#e6630f'>A</font> each</span>"},
        {"1.2.3A", "", "", 0, "<span class='letterSpacing'>1.2A</span>"},
        {"", "", "", 0, "<span class='letterSpacing'></span>"},
        {"3個", "", "", 0, "<span class='letterSpacing'>3個</span>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyUtils::generateFormattedHtml(c.formatted, c.append, c.color, c.size), c.html)
            << c.formatted;
    }
}

TEST(MoneyUtilsTest, StyleSheetCarriesTheLetterSpacingClass) {
    const auto sheet = MoneyUtils::generateStyle(1.5);
    const auto* style = sheet.getStyle("letterSpacing");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->letterSpacing, 1.5);

    platform::TextField field;
    field.setStyleSheet(sheet);
    // Emptied just before the parse so that the check below sees only what this markup logs.
    platform::Log::clearHistory();
    field.setHtmlText(
        MoneyUtils::generateFormattedHtml(MoneyUtils::convertToOriginalUnitFormat(1234), "", "#e6630f", -2));
    EXPECT_EQ(field.text(), "1.23B");
    EXPECT_FALSE(platform::Log::contains("unknown style class"));
}

}  // namespace
}  // namespace tovinka::utilities
