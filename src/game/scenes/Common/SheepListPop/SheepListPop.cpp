/*
 * Turns a capture area's kinds into rows of a scrolled popup. initialize joins the area's kinds
 * from the capture master, the caught counts from the player state and the owner's list of kinds
 * now present. playLoop and willAppear run the base class first and then the scroll container,
 * whose position is reset whenever the popup is about to appear.
 */
#include "scenes/Common/SheepListPop/SheepListPop.h"

#include <algorithm>
#include <string>

#include <cassert>

#include "Pro.h"
#include "common/ArtSlot.h"
#include "data/Master/CaptureMaster.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/SheepListPop/ScrollContainer.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common::SheepListPop {

using platform::Log;

SheepListPop::SheepListPop(const common::Services& services)
    : BasePopUp(services), scrollContainer(std::make_shared<ScrollContainer>()) {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepListPop.SheepListPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    common::ArtSlot::fill(*this, "scrollContainer", scrollContainer, logName());
    closeButton = ArtPart::clip(this, "closeButton", logName());
    registerButtons({closeButton});
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
}

SheepListPop::~SheepListPop() = default;

void SheepListPop::initialize(uint32_t areaNo, const std::optional<std::vector<uint32_t>>& appearanceSheepNoList) {
    std::vector<ListRow> rows;
    const Pro& pro = services->pro;
    const data::Master::Master& master = services->master;
    // Both masters must be loaded before this call, as they are dereferenced below.
    assert(master.capture != nullptr && master.sheep != nullptr);
    const std::vector<uint32_t> kinds = master.capture->popSheepNoList(areaNo);
    // An empty area is only logged; makeList still runs, so rows of an earlier area are cleared.
    if (kinds.empty()) Log::write(logName() + ": capture area " + std::to_string(areaNo) + " lists no kinds");
    for (const uint32_t no : kinds) {
        // The optional is tested first, so the search never touches a missing list. For kinds 1
        // and 4 with the list {4}, only kind 4 is marked; duplicates in the list change nothing.
        const bool exists = appearanceSheepNoList && std::find(appearanceSheepNoList->begin(),
                                                               appearanceSheepNoList->end(), no) !=
                                                         appearanceSheepNoList->end();
        // The count is copied here, so a later catch shows only after another initialize.
        rows.push_back(ListRow{no, pro.capturedTotalSheepCountBy(no), exists});
    }
    scrollContainer->makeList(rows, *master.sheep);
}

void SheepListPop::playLoop() {
    BasePopUp::playLoop();
    scrollContainer->playLoop();
}

void SheepListPop::willAppear() {
    BasePopUp::willAppear();
    scrollContainer->resetScrollPosition();
}

void SheepListPop::tapCloseButton() {
    // A tap that comes while shouldClose() is true is dropped before the sound and close().
    if (shouldClose()) return;
    playSE("CANCEL");
    close();
}

void SheepListPop::dispose() {
    // The close listener captures this, so it is removed before the list and the base class are
    // disposed.
    services->clickManager.removeEventListenerAll(this);
    scrollContainer->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common::SheepListPop
