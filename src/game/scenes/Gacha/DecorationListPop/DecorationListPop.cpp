#include "scenes/Gacha/DecorationListPop/DecorationListPop.h"

#include <string>

#include "Main.h"
#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardRoad.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Gacha/CloseButton.h"
#include "common/ArtSlot.h"
#include "scenes/Gacha/DecorationListPop/DecorationListContent.h"
#include "scenes/Gacha/DecorationListPop/ScrollContainer.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Gacha::DecorationListPop {

using Common::RewardRoad;
using platform::Log;

DecorationListPop::DecorationListPop() : scrollContainer(std::make_shared<ScrollContainer>()) {
    platform::ArtLibrary::instance().buildInto(*this, "DecorationListPop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    background = getChildAs<platform::MovieClip>("background");
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    countText = Common::RewardText::field(this, "countText", logName());
    common::ArtSlot::fill(*this, "scrollContainer", scrollContainer, logName());
    CloseButton::attach(*this, closeButton);
}

DecorationListPop::~DecorationListPop() = default;

void DecorationListPop::initialize() {
    const Pro* pro = RewardRoad::pro(logName());
    const auto& table = pro ? pro->facilities().decorationLevelData() : std::vector<Pro::FacilityLevel>{};
    const auto& rows = scrollContainer->contents();
    uint32_t owned = 0;
    for (uint32_t i = 0; i < ScrollContainer::ROW_COUNT; ++i) {
        if (i >= table.size()) {
            Log::write(logName() + ": the landmark table has no entry " + std::to_string(i) + "; its row is locked");
            if (i < rows.size()) rows[i]->initialize(0, 0, 1);
            continue;
        }
        const Pro::FacilityLevel& entry = table[i];
        if (entry.level >= 1) ++owned;
        if (i < rows.size()) rows[i]->initialize(entry.no, entry.level, entry.grade);
    }
    if (countText) countText->setText(std::to_string(owned) + "/" + std::to_string(ScrollContainer::ROW_COUNT));
    scrollContainer->resetScrollPosition();
}

void DecorationListPop::playLoop() {
    BasePopUp::playLoop();
    scrollContainer->playLoop();
}

void DecorationListPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    scrollContainer->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Gacha::DecorationListPop
