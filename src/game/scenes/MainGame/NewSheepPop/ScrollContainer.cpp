/*
 * Shows a list of rows inside a masked clip and lets a vertical scroll move it. The caller fills
 * contents and then calls makeList, which stacks the rows between two transparent spacers and has
 * the scroll measure the result. playLoop steps the scroll, and resetContents takes the rows out
 * before a new list is built.
 */
#include "scenes/MainGame/NewSheepPop/ScrollContainer.h"

#include "lib/VerticalScroll.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Sprite.h"
#include "scenes/MainGame/NewSheepPop/NewSheepListContent.h"

namespace tovinka::scenes::MainGame::NewSheepPop {

namespace {

std::shared_ptr<platform::Sprite> makeSpacer(double width, double height) {
    auto spacer = std::make_shared<platform::Sprite>();
    // Fully transparent: it only gives the list its margins.
    spacer->graphics().beginFill(0xFFFFFF, 0);
    spacer->graphics().drawRect(0, 0, width, height);
    return spacer;
}

}  // namespace

ScrollContainer::ScrollContainer() {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    container = getChildAs<platform::MovieClip>("container");
    scrollMask = getChildAs<platform::MovieClip>("scrollMask");
    // Without this clip no scroll is made, and makeList and playLoop then do nothing. A missing
    // mask only leaves the list unclipped.
    if (container) {
        container->removeChildren();
        if (scrollMask) container->setMask(scrollMask);
        scroll = std::make_unique<lib::VerticalScroll>(container);
    }
    topSpacer = makeSpacer(SPACER_WIDTH, SPACER_HEIGHT);
    bottomSpacer = makeSpacer(SPACER_WIDTH, SPACER_HEIGHT);
}

// Defined here, where VerticalScroll is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::resetContents() {
    for (const auto& row : contents) {
        row->dispose();
        // A row that was never laid out has no parent. contents still owns the row here, so the
        // raw pointer stays valid until the clear below.
        if (row->parent()) row->parent()->removeChild(row.get());
    }
    contents.clear();
}

void ScrollContainer::makeList() {
    if (!container) return;
    container->addChild(topSpacer);
    topSpacer->setY(0);
    double y = SPACER_HEIGHT;
    for (const auto& row : contents) {
        container->addChild(row);
        row->setX(ROW_X);
        row->setY(y);
        // Two rows 60 high stand at 21 and 71, and the bottom spacer lands at 121, overlapping the
        // last row by 10 as well.
        y += row->height() - ROW_OVERLAP;
    }
    container->addChild(bottomSpacer);
    bottomSpacer->setY(y);
    if (scroll) scroll->refreshContainerSize();
}

void ScrollContainer::playLoop() {
    if (scroll) scroll->playLoop();
}

void ScrollContainer::dispose() {
    resetContents();
    if (scroll) scroll->dispose();
    scroll.reset();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::MainGame::NewSheepPop
