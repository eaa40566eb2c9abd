/*
 * Finds text fields in popup art and writes plain numbers or styled money into them. A null field
 * passes through the setters as a no-op, so a field absent from the art costs a log line and an
 * empty spot.
 */
#include "scenes/Common/RewardText.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::Common {

using utilities::MoneyUtils;

namespace {

// Centre autosizing keeps the field's middle where the art put it whatever the text's width.
void centred(platform::TextField& field) {
    field.setWordWrap(false);
    field.setAutoSize(platform::TextFieldAutoSize::Center);
}

}  // namespace

platform::TextField* RewardText::field(const platform::DisplayObjectContainer* holder, const std::string& name,
                                       const std::string& owner) {
    // A child of another type counts as missing too, because the cast then gives null.
    auto* found = holder ? dynamic_cast<platform::TextField*>(holder->getChildByName(name).get()) : nullptr;
    if (!found) platform::Log::write(owner + ": no text field \"" + name + "\" in the art");
    return found;
}

void RewardText::setNumber(platform::TextField* field, double num) {
    if (!field) return;
    centred(*field);
    // The cast drops the fraction, so 12.9 shows as 12; NaN and the infinities show as 0.
    field->setText(std::isfinite(num) ? std::to_string(static_cast<long long>(num)) : "0");
}

void RewardText::setMoney(platform::TextField* field, double value, double letterSpacing, int decimalFontSize) {
    if (!field) return;
    centred(*field);
    field->setStyleSheet(MoneyUtils::generateStyle(letterSpacing));
    field->setHtmlText(MoneyUtils::generateFormattedHtml(MoneyUtils::convertToOriginalUnitFormat(value), {},
                                                         UNIT_COLOR, decimalFontSize));
}

}  // namespace tovinka::scenes::Common
