/*
 * Builds one list row from library art and fills it from the sheep table and the caller's figures.
 * The constructor looks up the icons once, while the text fields are looked up by name each time
 * setParam runs. A missing text field is logged and skipped, so the rest of the row is still
 * filled.
 */
#include "scenes/CaptureGame/CapturedListPop/CapturedListContent.h"

#include <cmath>
#include <string>

#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardText.h"

namespace tovinka::scenes::CaptureGame::CapturedListPop {

namespace {

constexpr const char* SYMBOL = "scenes.CaptureGame.CapturedListPop.ListContent";

}  // namespace

CapturedListContent::CapturedListContent(const data::Master::SheepMaster& sheepMaster)
    : sheepMaster(sheepMaster) {
    setName("ListContent");
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    disableTap();
    rankIcon = Common::ArtPart::clip(this, "rankIcon", name());
    sheepIcon = Common::ArtPart::clip(this, "sheepIcon", name());
    newIcon = Common::ArtPart::clip(this, "newIcon", name());
}

// Null covers both a missing child and a child that is not a text field, so callers test the
// result before using it.
platform::TextField* CapturedListContent::text(const char* field) const {
    auto* found = dynamic_cast<platform::TextField*>(getChildByName(field).get());
    if (!found) platform::Log::write(name() + ": no text field \"" + field + "\"");
    return found;
}

void CapturedListContent::setParam(uint32_t no, uint32_t captured, double price, bool isNew) {
    const std::string variety = sheepMaster.variety(no);
    // An empty variety is the sign of an unknown kind. Both icons then keep their present frame,
    // while the mark and the texts below are still set.
    if (variety.empty()) {
        platform::Log::write(name() + ": no sheep kind " + std::to_string(no) + "; the row stays blank");
    } else {
        rankIcon->gotoAndStop(sheepMaster.rank(no));
        sheepIcon->gotoAndStop(variety);
    }
    newIcon->setVisible(isNew);
    if (auto* field = text("nameText")) field->setText(sheepMaster.name(no));
    if (auto* field = text("priceText")) {
        field->setWordWrap(false);
        field->setAutoSize(platform::TextFieldAutoSize::Left);
        // An infinite or NaN price is shown as 0.
        Common::RewardText::setMoney(field, std::isfinite(price) ? price : 0, 1.5, -3);
    }
    if (auto* field = text("countText")) field->setText(std::to_string(captured));
}

}  // namespace tovinka::scenes::CaptureGame::CapturedListPop
