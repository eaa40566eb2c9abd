#include "scenes/MainGame/FactoryPop/UpgradeText.h"

#include <cmath>

#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::MainGame::FactoryPop {

using utilities::MoneyUtils;

void UpgradeText::fitToText(platform::TextField& field, platform::TextFieldAutoSize autoSize) {
    // Each change lays the text out again, and the lists redraw on every money notice.
    field.setWordWrap(false);
    if (field.autoSize() != autoSize) field.setAutoSize(autoSize);
}

void UpgradeText::setMoney(platform::TextField* field, double value, double letterSpacing, int32_t decimalFontSize,
                           platform::TextFieldAutoSize autoSize) {
    if (!field) return;
    fitToText(*field, autoSize);
    std::string html = MoneyUtils::generateFormattedHtml(MoneyUtils::convertToOriginalUnitFormat(value), {},
                                                         UNIT_COLOR, decimalFontSize);
    // A field keeps the letter spacing its place gives it, so the same text needs nothing redone.
    if (html == field->htmlText()) return;
    field->setStyleSheet(MoneyUtils::generateStyle(letterSpacing));
    field->setHtmlText(html);
}

std::string UpgradeText::percentage(double rate) {
    return std::to_string(MoneyUtils::wholePercent(rate)) + "%UP";
}

}  // namespace tovinka::scenes::MainGame::FactoryPop
