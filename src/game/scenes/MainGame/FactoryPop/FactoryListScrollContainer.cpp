/*
 * Builds a scrolling list of upgrade rows and keeps it running frame by frame. The constructor
 * loads the art and prepares an emptied, masked container; addContent then collects rows without
 * displaying them, and makeList sorts, attaches and places them. The transparent box is resized to
 * the rows' total height before the scroll measures the container, so the two steps must stay in
 * that order. After dispose the list is empty and has no scroll.
 */
#include "scenes/MainGame/FactoryPop/FactoryListScrollContainer.h"

#include <algorithm>

#include "lib/VerticalScroll.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Sprite.h"

namespace tovinka::scenes::MainGame::FactoryPop {

FactoryListScrollContainer::FactoryListScrollContainer(const common::Services& services)
    : FactoryListScrollContainer(services, SYMBOL) {}

FactoryListScrollContainer::FactoryListScrollContainer(const common::Services& services, const char* symbol)
    : services(services), box(std::make_shared<platform::Sprite>()) {
    platform::ArtLibrary::instance().buildInto(*this, symbol);
    container = getChildAs<platform::MovieClip>("container");
    scrollMask = getChildAs<platform::MovieClip>("scrollMask");
    // The box spans the content, so it must not take the mouse input meant for the rows.
    box->setMouseEnabled(false);
    drawSizingBox(SIZING_BOX_SIZE);
    // Art without a container leaves scroll null, which is why later methods test both before use.
    if (!container) return;
    // Whatever the art placed in the content goes; the content is the rows and the box.
    container->removeChildren();
    container->addChild(box);
    if (scrollMask) container->setMask(scrollMask);
    scroll = std::make_unique<lib::VerticalScroll>(container);
}

FactoryListScrollContainer::~FactoryListScrollContainer() = default;

void FactoryListScrollContainer::drawSizingBox(double height) {
    // Clearing first lets a shorter list shrink the box; otherwise the old rectangle would still
    // count towards its extent.
    box->graphics().clear();
    box->graphics().beginFill(0xFFFFFF, 0);
    box->graphics().drawRect(0, 0, SIZING_BOX_SIZE, height);
}

void FactoryListScrollContainer::addContent(uint32_t facilityNo, FactoryListContent::TapCallback rankUp,
                                            FactoryListContent::TapCallback gradeUp) {
    auto row = std::make_shared<FactoryListContent>(services);
    row->initialize(facilityNo);
    row->tapRankUpButtonCallback = std::move(rankUp);
    row->tapGradeUpButtonCallback = std::move(gradeUp);
    rows.push_back(std::move(row));
}

// Finished rows sort behind unfinished ones: facility 3 at both caps scores 3999, while an
// unfinished facility 52 scores 52. The 64-bit cast keeps the multiplication from wrapping.
uint64_t FactoryListScrollContainer::score(const FactoryListContent& row) {
    return row.isFullyUpgraded() ? static_cast<uint64_t>(row.facilityNo) * 1000 + 999 : row.facilityNo;
}

void FactoryListScrollContainer::makeList() {
    if (rows.empty() || !container) return;
    // The sort key reads the cap flags, so they must be current before sorting.
    refreshContents();
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return score(*a) < score(*b); });
    // The first row's height sets the spacing for the whole list. With a height of 100 the pitch
    // is 103.5, giving y positions 14, 117.5 and 221, and three rows make the box 338.5 high.
    const double pitch = rows.front()->rowHeight() + ROW_GAP;
    for (size_t i = 0; i < rows.size(); ++i) {
        container->addChild(rows[i]);
        rows[i]->setX(ROW_X);
        rows[i]->setY(MARGIN_Y + pitch * static_cast<double>(i));
    }
    drawSizingBox(2 * MARGIN_Y + pitch * static_cast<double>(rows.size()));
    if (scroll) scroll->refreshContainerSize();
}

void FactoryListScrollContainer::refreshContents() {
    for (const auto& row : rows) row->refresh();
}

void FactoryListScrollContainer::resetScrollPosition() {
    if (scroll) scroll->resetScrollPosition();
}

void FactoryListScrollContainer::playLoop() {
    if (scroll) scroll->playLoop();
    for (const auto& row : rows) row->playLoop();
}

void FactoryListScrollContainer::dispose() {
    if (container) container->removeChildren();
    for (const auto& row : rows) row->dispose();
    rows.clear();
    if (scroll) scroll->dispose();
    scroll.reset();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::MainGame::FactoryPop
