/*
 * Shows the player's landmarks as rows in a scroller, with a count of the owned ones. The
 * constructor builds the clips and puts the scroller in its slot; initialize then reads the
 * player's table and can be called again to refresh the same rows. The popup passes its playLoop
 * and dispose on to the scroller.
 */
#include "scenes/Gacha/DecorationListPop/DecorationListPop.h"

#include <string>

#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Gacha/CloseButton.h"
#include "common/ArtSlot.h"
#include "scenes/Gacha/DecorationListPop/DecorationListContent.h"
#include "scenes/Gacha/DecorationListPop/ScrollContainer.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Gacha::DecorationListPop {

using platform::Log;

DecorationListPop::DecorationListPop(const common::Services& services)
    : BasePopUp(services), scrollContainer(std::make_shared<ScrollContainer>(services.master)) {
    platform::ArtLibrary::instance().buildInto(*this, "DecorationListPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    background = getChildAs<platform::MovieClip>("background");
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    countText = Common::RewardText::field(this, "countText", logName());
    common::ArtSlot::fill(*this, "scrollContainer", scrollContainer, logName());
    CloseButton::attach(services, *this, closeButton);
}

DecorationListPop::~DecorationListPop() = default;

void DecorationListPop::initialize() {
    const auto& table = services->pro.facilities().decorationLevelData();
    const auto& rows = scrollContainer->contents();
    uint32_t owned = 0;
    for (uint32_t i = 0; i < ScrollContainer::ROW_COUNT; ++i) {
        // A short table still fills every row: with 2 entries, rows 0 and 1 show them, and the
        // rest get level 0, which locks them.
        if (i >= table.size()) {
            Log::write(logName() + ": the landmark table has no entry " + std::to_string(i) + "; its row is locked");
            if (i < rows.size()) rows[i]->initialize(0, 0, 1);
            continue;
        }
        const Pro::FacilityLevel& entry = table[i];
        // Counted before the row check, so the total follows the player's table even if the
        // scroller has fewer rows.
        if (entry.level >= 1) ++owned;
        if (i < rows.size()) rows[i]->initialize(entry.no, entry.level, entry.grade);
    }
    // The second number is the fixed row count, not the table's size, so a short table does not
    // lower it.
    if (countText) countText->setText(std::to_string(owned) + "/" + std::to_string(ScrollContainer::ROW_COUNT));
    // The rows are reused, so without this a refill would keep the earlier scroll position.
    scrollContainer->resetScrollPosition();
}

void DecorationListPop::playLoop() {
    BasePopUp::playLoop();
    scrollContainer->playLoop();
}

void DecorationListPop::dispose() {
    // The tap listeners go first, while the popup and its scroller are still whole; the base is
    // disposed last.
    services->clickManager.removeEventListenerAll(this);
    scrollContainer->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Gacha::DecorationListPop
