#include "scenes/Common/SheepDetailPop/SheepDetail.h"

#include <string>

#include "Main.h"
#include "Pro.h"
#include "data/Master/Master.h"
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

SheepDetail::SheepDetail() {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepDetailPop.SheepDetail");
    closeButton = ArtPart::clip(this, "closeButton", OWNER);
}

void SheepDetail::initialize(uint32_t sheepNo) {
    const Main* root = Main::getInstance();
    if (!root || !root->master || !root->pro) return;
    if (sheepNo < 1 || sheepNo > data::Master::SheepMaster::MAX_SHEEP_NO) {
        platform::Log::write(std::string(OWNER) + ": no kind " + std::to_string(sheepNo) + " to show");
        return;
    }
    const auto& master = *root->master->sheep;
    ArtPart::clip(this, "rankIcon", OWNER)->gotoAndStop(master.rank(sheepNo));
    ArtPart::clip(this, "sheepIcon", OWNER)->gotoAndStop(master.variety(sheepNo));
    const auto set = [this](const char* name, const std::string& value) {
        if (auto* field = RewardText::field(this, name, OWNER)) field->setText(value);
    };
    set("noText", std::to_string(sheepNo));
    set("nameText", master.name(sheepNo));
    set("countText", std::to_string(root->pro->capturedTotalSheepCountBy(sheepNo)));
    set("descriptionText", master.description(sheepNo));
    RewardText::setMoney(RewardText::field(this, "salesText", OWNER), root->pro->sheepSalesPerDay(sheepNo),
                         SALES_LETTER_SPACING, SALES_DECIMAL_SIZE);
}

}  // namespace tovinka::scenes::Common::SheepDetailPop
