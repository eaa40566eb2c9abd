/*
 * Stacks the move list's rows in a masked clip that a vertical scroll moves. The popup calls
 * resetContents, pushes new rows into contents, fills them and then calls makeList, which
 * positions them and tells the scroll the new size. Frame ticks and the ending of holds are passed
 * on to the rows.
 */
#include "scenes/Common/SheepMoveListPop/ScrollContainer.h"

#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/SheepListPop/Spacer.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListContent.h"

namespace tovinka::scenes::Common::SheepMoveListPop {

using SheepListPop::Spacer;

ScrollContainer::ScrollContainer() : top(std::make_shared<Spacer>()), bottom(std::make_shared<Spacer>()) {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepMoveListPop.ScrollContainer");
    box = ArtPart::clip(this, "container", "SheepMoveListPop.ScrollContainer");
    if (auto mask = getChildByName("scrollMask")) box->setMask(mask);
    scroll = std::make_unique<lib::VerticalScroll>(box);
}

ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::playLoop() {
    scroll->playLoop();
    // A row's step can call back into the popup, which refreshes the rows in contents while this
    // loop is still running.
    for (size_t i = 0; i < contents.size(); ++i) contents[i]->playLoop();
}

void ScrollContainer::resetScrollPosition() {
    scroll->resetScrollPosition();
}

void ScrollContainer::resetContents() {
    for (const auto& row : contents) row->dispose();
    contents.clear();
}

void ScrollContainer::makeList() {
    box->removeChildren();
    top->setY(0);
    box->addChild(top);
    double y = Spacer::HEIGHT;
    for (const auto& row : contents) {
        row->setX(ROW_X);
        row->setY(y);
        box->addChild(row);
        y += row->height() + ROW_GAP;
    }
    // Each row adds a trailing gap, so the last one is taken back: were HEIGHT 20 and the only row
    // 50 high, y would end at 78 and the spacer go to 70.
    bottom->setY(contents.empty() ? y : y - ROW_GAP);
    box->addChild(bottom);
    scroll->refreshContainerSize();
}

void ScrollContainer::endHolds() {
    for (const auto& row : contents) row->endHold();
}

void ScrollContainer::dispose() {
    resetContents();
    scroll->dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::Common::SheepMoveListPop
