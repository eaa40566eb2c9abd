#include "scenes/MainGame/FactoryPop/UpgradeText.h"

#include <cmath>

#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::MainGame::FactoryPop {

using utilities::MoneyUtils;

namespace {

// Rates such as 0.29 are stored a few ulps below their hundredth, so × 100 gives 28.999999999999996.
constexpr double kCutTolerance = 1e-9;

}  // namespace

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
    const double percent = rate * 100;
    if (!std::isfinite(percent)) return "0%UP";
    const double nearest = std::nearbyint(percent);
    const double whole =
        std::fabs(percent - nearest) <= kCutTolerance * std::fmax(1.0, std::fabs(nearest)) ? nearest : std::floor(percent);
    return std::to_string(static_cast<long long>(whole)) + "%UP";
}

}  // namespace tovinka::scenes::MainGame::FactoryPop
