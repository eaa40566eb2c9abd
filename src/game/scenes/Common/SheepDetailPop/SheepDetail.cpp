/*
 * Builds the panel from the art library once, then writes one kind's data into its named children
 * on each initialize call. Descriptions of the kind come from the sheep master, the caught count
 * and sales from the player state; both are held by reference, so they must outlive the panel.
 */
#include "scenes/Common/SheepDetailPop/SheepDetail.h"

#include <string>

#include "Pro.h"
#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardText.h"

namespace tovinka::scenes::Common::SheepDetailPop {

namespace {

constexpr const char* OWNER = "SheepDetail";

}  // namespace

SheepDetail::SheepDetail(const data::Master::SheepMaster& kinds, const Pro& pro) : kinds(kinds), pro(pro) {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepDetailPop.SheepDetail");
    closeButton = ArtPart::clip(this, "closeButton", OWNER);
}

void SheepDetail::initialize(uint32_t sheepNo) {
    // Numbers start at 1, so 0 is refused too. The check comes before any child is touched, so a
    // refused number cannot leave the panel half filled with another kind.
    if (sheepNo < 1 || sheepNo > data::Master::SheepMaster::MAX_SHEEP_NO) {
        platform::Log::write(std::string(OWNER) + ": no kind " + std::to_string(sheepNo) + " to show");
        return;
    }
    ArtPart::clip(this, "rankIcon", OWNER)->gotoAndStop(kinds.rank(sheepNo));
    ArtPart::clip(this, "sheepIcon", OWNER)->gotoAndStop(kinds.variety(sheepNo));
    // A text field that is not found is skipped, and the remaining ones are still filled.
    const auto set = [this](const char* name, const std::string& value) {
        if (auto* field = RewardText::field(this, name, OWNER)) field->setText(value);
    };
    set("noText", std::to_string(sheepNo));
    set("nameText", kinds.name(sheepNo));
    set("countText", std::to_string(pro.capturedTotalSheepCountBy(sheepNo)));
    set("descriptionText", kinds.description(sheepNo));
    RewardText::setMoney(RewardText::field(this, "salesText", OWNER), pro.sheepSalesPerDay(sheepNo),
                         SALES_LETTER_SPACING, SALES_DECIMAL_SIZE);
}

}  // namespace tovinka::scenes::Common::SheepDetailPop
