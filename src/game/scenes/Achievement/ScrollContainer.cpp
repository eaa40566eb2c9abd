/*
 * Stacks the mission rows and lets them scroll under a mask. The owner empties the list with
 * resetContents, fills contents itself, and then calls makeList to place the rows and measure
 * them.
 */
#include "scenes/Achievement/ScrollContainer.h"

#include "platform/art/ArtLibrary.h"
#include "scenes/Achievement/AchievementListContent.h"

namespace tovinka::scenes::Achievement {

ScrollContainer::ScrollContainer() {
    platform::ArtLibrary::instance().buildInto(*this, "AchievementScrollContainer");
    container = getChildAs<platform::MovieClip>("container");
    scrollMask = getChildAs<platform::MovieClip>("scrollMask");
    if (container && scrollMask) container->setMask(scrollMask);
    scroll = std::make_unique<lib::VerticalScroll>(container);
}

ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::playLoop() {
    if (scroll) scroll->playLoop();
}

void ScrollContainer::resetScrollPosition() {
    if (scroll) scroll->resetScrollPosition();
}

void ScrollContainer::resetContents() {
    for (const auto& row : contents) {
        if (auto* p = row->parent()) p->removeChild(row.get());
        row->dispose();
    }
    contents.clear();
}

void ScrollContainer::makeList() {
    if (!container) return;
    for (size_t i = 0; i < contents.size(); ++i) {
        // Row 0 sits at y 0 and row 2 at 288.9.
        contents[i]->setY(static_cast<double>(i) * ROW_PITCH);
        // Rows already in the container are just moved, so a repeated call adds none twice.
        if (contents[i]->parent() != container.get()) container->addChild(contents[i]);
    }
    if (scroll) scroll->refreshContainerSize();
}

void ScrollContainer::dispose() {
    resetContents();
    if (scroll) scroll->dispose();
    // Empties the pointer, so the null checks above turn later scroll calls into nothing.
    scroll.reset();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::Achievement
