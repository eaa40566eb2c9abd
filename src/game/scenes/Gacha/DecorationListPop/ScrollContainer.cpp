/*
 * Fills the slots of the art's container with landmark rows and hands that container to a vertical
 * scroller, which the owner steps through playLoop. When the art has no container, construction
 * stops early: scroller stays null and rows stays empty, so the later methods test scroller before
 * using it.
 */
#include "scenes/Gacha/DecorationListPop/ScrollContainer.h"

#include <string>

#include "lib/VerticalScroll.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "common/ArtSlot.h"
#include "scenes/Gacha/DecorationListPop/DecorationListContent.h"

namespace tovinka::scenes::Gacha::DecorationListPop {

ScrollContainer::ScrollContainer(const data::Master::Master& master) {
    platform::ArtLibrary::instance().buildInto(*this, "DecorationListPop.ScrollContainer");
    container = getChildAs<platform::MovieClip>("container");
    scrollMask = getChildAs<platform::MovieClip>("scrollMask");
    if (!container) {
        platform::Log::write(std::string("ScrollContainer") + ": the art has no container; the list stays empty");
        return;
    }
    for (uint32_t i = 0; i < ROW_COUNT; ++i) {
        auto row = std::make_shared<DecorationListContent>(master);
        // Only a row that found its slot is kept, so positions can shift: without content_3,
        // rows[3] is the row of content_4.
        if (common::ArtSlot::fill(*container, "content_" + std::to_string(i), row, "ScrollContainer")) rows.push_back(row);
    }
    if (scrollMask) container->setMask(scrollMask);
    scroller = std::make_unique<lib::VerticalScroll>(container);
    scroller->refreshContainerSize();
}

// Defaulted here because deleting through unique_ptr needs the full VerticalScroll type, which the
// header only declares.
ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::playLoop() {
    if (scroller) scroller->playLoop();
}

void ScrollContainer::resetScrollPosition() {
    if (scroller) scroller->resetScrollPosition();
}

void ScrollContainer::dispose() {
    if (scroller) scroller->dispose();
    scroller.reset();
    for (const auto& row : rows) row->dispose();
    rows.clear();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::Gacha::DecorationListPop
