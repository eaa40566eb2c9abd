/*
 * Shows what a capture run caught as a popup with a scrolled list and a close button. The
 * constructor swaps the art's placed list for a ScrollContainer. setSheepData then turns the flat
 * list of caught numbers into sorted rows and passes them on. playLoop has to reach the list as
 * well as the base class, since the list scrolls from it.
 */
#include "scenes/CaptureGame/CapturedListPop/CapturedListPop.h"

#include <algorithm>
#include <cassert>

#include "Pro.h"
#include "data/Common.h"
#include "data/Master/Master.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "scenes/Common/ArtPart.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::CaptureGame::CapturedListPop {

CapturedListPop::CapturedListPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, "CapturedListPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    closeButton = Common::ArtPart::clip(this, "closeButton", logName());
    // The list is a class of its own: it takes the placed list's place.
    assert(services.master.sheep);
    scrollContainer = std::make_shared<ScrollContainer>(*services.master.sheep);
    if (auto placed = getChildByName("scrollContainer")) {
        scrollContainer->setX(placed->x());
        scrollContainer->setY(placed->y());
        // The index is read before the removal, so the new list lands on the same layer between
        // its neighbours.
        const int at = getChildIndex(placed.get());
        removeChild(placed.get());
        addChildAt(scrollContainer, at);
    } else {
        addChild(scrollContainer);
    }
    scrollContainer->setName("scrollContainer");
    registerButtons({closeButton});
    // The listener captures this, so dispose removes it before anything else is torn down.
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
}

void CapturedListPop::setSheepData(const std::vector<uint32_t>& sheepNoList,
                                   const std::vector<uint32_t>& newSheepNoList) {
    std::vector<ListRow> rows;
    // One row per kind: numbers 3, 1, 3 give kind 3 with count 2 and kind 1 with count 1, and the
    // sort below puts kind 1 first.
    for (const auto& [no, count] : data::Common::convertSheepNoListToCountList(sheepNoList)) {
        const double price = services->pro.sheepSalesPerDay(no);
        // Marks the kind and not the single sheep: one entry in newSheepNoList flags the whole
        // row.
        const bool isNew = std::find(newSheepNoList.begin(), newSheepNoList.end(), no) != newSheepNoList.end();
        rows.push_back({no, count, price, isNew});
    }
    std::sort(rows.begin(), rows.end(), [](const ListRow& a, const ListRow& b) { return a.no < b.no; });
    scrollContainer->setSheepData(rows);
}

void CapturedListPop::playLoop() {
    BasePopUp::playLoop();
    scrollContainer->playLoop();
}

void CapturedListPop::tapCloseButton() {
    services->sound.playSE("BUTTON");
    close();
}

void CapturedListPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    scrollContainer->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureGame::CapturedListPop
