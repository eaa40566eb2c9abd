/*
 * Builds the tag from the art, looks its parts up by path once and keeps them as plain pointers
 * that may be null, hence the checks. initialize() sets the price and refresh() compares it with
 * the money held. NaN stands for no price, from construction on.
 */
#include "scenes/MainGame/Field/MapUnlockButton.h"

#include <cmath>
#include <limits>

#include "Pro.h"
#include "data/Master/PriceMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/MainGame/Field/ClipChildPath.h"
#include "scenes/MainGame/Field/TapSwitch.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::MainGame::Field {

MapUnlockButton::MapUnlockButton(const Pro* pro, const data::Master::PriceMaster* prices)
    : pro(pro), prices(prices), price_(std::numeric_limits<double>::quiet_NaN()) {
    setName("MapUnlockButton");
    platform::ArtLibrary::instance().buildInto(*this, "MapUnlockButton");
    iconMc = ClipChildPath::clip(*this, "icon/mc", "MapUnlockButton");
    attentionIcon = ClipChildPath::find(*this, "icon/mc/attentionIcon", "MapUnlockButton");
    priceLog = ClipChildPath::find(*this, "priceLog", "MapUnlockButton");
    priceText = dynamic_cast<platform::TextField*>(ClipChildPath::find(*this, "priceLog/priceText", "MapUnlockButton"));
    if (priceText) priceText->setStyleSheet(utilities::MoneyUtils::generateStyle());
    TapSwitch::off(priceLog);
    setMouseChildren(false);
    // The mark stays hidden until initialize() has a price to compare.
    if (attentionIcon) attentionIcon->setVisible(false);
}

void MapUnlockButton::initialize(uint32_t facilityNo, uint32_t nextLevel) {
    facilityNo_ = facilityNo;
    nextLevel_ = static_cast<int32_t>(nextLevel);
    price_ = prices ? prices->unlockPrice(facilityNo, nextLevel_) : std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(price_)) {
        platform::Log::write("MapUnlockButton: no unlock price for facility " + std::to_string(facilityNo) +
                             " level " + std::to_string(nextLevel) + "; no price shown");
        // Clears the text, so a button initialized again does not keep the price of its former
        // level.
        if (priceText) priceText->setText("");
    } else if (priceText) {
        const std::string money = utilities::MoneyUtils::convertToOriginalUnitFormat(price_);
        priceText->setHtmlText(utilities::MoneyUtils::generateFormattedHtml(money, "", "#e6630f", -2));
    }
    // Runs after price_ is set, and in the unpriced case too, where it hides a mark left from
    // before.
    refresh();
}

void MapUnlockButton::refresh() {
    if (!attentionIcon) return;
    // A price of 500 shows the mark at 500 held and hides it at 499.
    attentionIcon->setVisible(pro && !std::isnan(price_) && pro->money() >= price_);
}

void MapUnlockButton::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void MapUnlockButton::changeNormalButton() {
    if (iconMc) {
        iconMc->setScaleX(1);
        iconMc->setScaleY(1);
    }
    if (priceLog) priceLog->setVisible(true);
}

void MapUnlockButton::changeMinimumIcon(double scale) {
    // Only the icon is scaled, so the button's own position and scale stay as they are. The mark
    // sits inside icon/mc and shrinks with it, while priceLog is a separate child and is hidden
    // instead.
    if (iconMc) {
        iconMc->setScaleX(scale);
        iconMc->setScaleY(scale);
    }
    if (priceLog) priceLog->setVisible(false);
}

bool MapUnlockButton::showAttention() const {
    return attentionIcon && attentionIcon->visible();
}

void MapUnlockButton::dispose() {
    pro = nullptr;
    prices = nullptr;
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::MainGame::Field
