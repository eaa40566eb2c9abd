#pragma once

#include <cstdint>
#include <string>

#include "platform/display/TextField.h"

namespace tovinka::scenes::MainGame::FactoryPop {

// The number texts of the upgrade popups and the grade-up result: money in the shared styled form, and
// a landmark's bonus as a whole percentage.
class UpgradeText {
public:
    // The colour of the money unit letter.
    static constexpr const char* UNIT_COLOR = "#e6630f";

    // The styled money text of value in field, with the letter spacing and the decimals' relative size,
    // the box following the text as autoSize says. Nothing for a null field.
    static void setMoney(platform::TextField* field, double value, double letterSpacing, int32_t decimalFontSize,
                         platform::TextFieldAutoSize autoSize);
    // No word wrap, and the box following the text as autoSize says (set only when it differs).
    static void fitToText(platform::TextField& field, platform::TextFieldAutoSize autoSize);
    // The whole percent of a bonus given as a fraction, cut and never rounded up, followed by "%UP". A
    // product within representation error of a whole number counts as that number, so 0.29 gives 29.
    static std::string percentage(double rate);
};

}  // namespace tovinka::scenes::MainGame::FactoryPop
