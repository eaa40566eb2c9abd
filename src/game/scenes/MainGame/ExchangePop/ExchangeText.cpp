/*
 * Builds the count labels and writes them into text fields, changing just the letter spacing of a
 * field's own default format.
 */
#include "scenes/MainGame/ExchangePop/ExchangeText.h"

#include <cmath>

#include "platform/display/TextField.h"

namespace tovinka::scenes::MainGame::ExchangePop {

namespace {

// Drops the fraction, so 12.9 gives "12". Infinity and NaN give "0", because converting them to an
// integer is undefined.
std::string count(double n) {
    return std::isfinite(n) ? std::to_string(static_cast<long long>(n)) : "0";
}

}  // namespace

std::string ExchangeText::stones(double n) {
    return count(n) + " stones";
}

std::string ExchangeText::nets(double n) {
    return count(n) + " nets";
}

void ExchangeText::set(platform::TextField* field, const std::string& text, double letterSpacing) {
    if (!field) return;
    platform::TextFormat format = field->defaultTextFormat();
    format.letterSpacing = letterSpacing;
    field->setDefaultTextFormat(format);
    field->setWordWrap(false);
    field->setAutoSize(platform::TextFieldAutoSize::Center);
    field->setText(text);
}

}  // namespace tovinka::scenes::MainGame::ExchangePop
