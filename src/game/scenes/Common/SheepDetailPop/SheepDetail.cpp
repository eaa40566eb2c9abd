#include "scenes/Common/SheepDetailPop/SheepDetail.h"

#include <string>

#include "Main.h"
#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"

namespace tovinka::scenes::Common::SheepDetailPop {

SheepDetail::SheepDetail() {
    platform::ArtLibrary::instance().buildInto(*this, "SheepDetailPop_SheepDetail");
}

void SheepDetail::initialize(uint32_t sheepNo) {
    const Main* root = Main::getInstance();
    if (!root || !root->master || !root->pro) return;
    const auto& master = *root->master->sheep;
    if (auto rank = getChildAs<platform::MovieClip>("rankIcon")) rank->gotoAndStop(master.rank(sheepNo));
    if (auto icon = getChildAs<platform::MovieClip>("sheepIcon")) icon->gotoAndStop(master.variety(sheepNo));
    const auto set = [this](const char* name, const std::string& value) {
        if (auto* field = RewardText::field(this, name, "SheepDetail")) field->setText(value);
    };
    set("noText", std::to_string(sheepNo));
    set("nameText", master.name(sheepNo));
    set("countText", std::to_string(root->pro->capturedTotalSheepCountBy(sheepNo)));
    set("descriptionText", master.description(sheepNo));
    RewardText::setMoney(RewardText::field(this, "salesText", "SheepDetail"), root->pro->sheepSalesPerDay(sheepNo),
                         SALES_LETTER_SPACING, SALES_DECIMAL_SIZE);
}

}  // namespace tovinka::scenes::Common::SheepDetailPop
