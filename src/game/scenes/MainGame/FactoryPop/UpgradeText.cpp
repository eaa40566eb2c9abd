#include "scenes/MainGame/FactoryPop/UpgradeText.h"

#include <cmath>

#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::MainGame::FactoryPop {

using utilities::MoneyUtils;

namespace {

// Rates such as 0.29 are stored a few ulps below their hundredth, so × 100 gives 28.999999999999996.
constexpr double kCutTolerance = 1e-9;

}  // namespace

void UpgradeText::setMoney(platform::TextField* field, double value, double letterSpacing, int32_t decimalFontSize,
                           platform::TextFieldAutoSize autoSize) {
    if (!field) return;
    field->setWordWrap(false);
    field->setAutoSize(autoSize);
    field->setStyleSheet(MoneyUtils::generateStyle(letterSpacing));
    field->setHtmlText(MoneyUtils::generateFormattedHtml(MoneyUtils::convertToOriginalUnitFormat(value), {},
                                                         UNIT_COLOR, decimalFontSize));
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
