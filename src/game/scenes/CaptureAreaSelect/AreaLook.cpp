/*
 * Draws an area's land picture and its price through static methods that keep no state, so the
 * caller passes the clip or field to change. Values that select no frame leave the picture as it
 * was, and a missing price field is skipped.
 */
#include "scenes/CaptureAreaSelect/AreaLook.h"

#include <cmath>
#include <string>

#include "data/Master/SheepMaster.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::CaptureAreaSelect {

using utilities::MoneyUtils;

void AreaLook::showLand(platform::MovieClip& landIcon, uint32_t areaNo, uint32_t baseType, uint32_t sheepNo1,
                        uint32_t sheepNo2, const data::Master::SheepMaster* sheep) {
    // The land frame first: the parts below keep their own frames across it.
    if (baseType >= 1) landIcon.gotoAndStop(static_cast<int>(baseType));
    if (auto background = landIcon.getChildAs<platform::MovieClip>("background"); background && areaNo >= 1) {
        background->gotoAndStop(static_cast<int>(areaNo));
    }
    // Without a sheep table the land and background are still drawn, and both sheep icons keep
    // their frames.
    if (!sheep) return;
    for (const auto& [name, no] : {std::pair{"sheepIcon1", sheepNo1}, {"sheepIcon2", sheepNo2}}) {
        auto icon = landIcon.getChildAs<platform::MovieClip>(name);
        const std::string& variety = sheep->variety(no);
        // Frames are chosen by variety name, so a kind with an empty name leaves its icon
        // unchanged.
        if (icon && !variety.empty()) icon->gotoAndStop(variety);
    }
}

void AreaLook::showPrice(platform::TextField* field, double price) {
    if (!field) return;
    // Infinity and NaN are caught before the money formatter sees them.
    if (!std::isfinite(price)) {
        field->setText("-");
        return;
    }
    field->setStyleSheet(MoneyUtils::generateStyle(PRICE_LETTER_SPACING));
    field->setHtmlText(MoneyUtils::generateFormattedHtml(MoneyUtils::convertToOriginalUnitFormat(price), {}, "#e6630f",
                                                         PRICE_DECIMAL_SIZE));
}

}  // namespace tovinka::scenes::CaptureAreaSelect
