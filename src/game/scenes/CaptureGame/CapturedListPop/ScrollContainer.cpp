/*
 * Lays out rows in a masked container and lets a VerticalScroll move it. The constructor clears
 * the sample rows and attaches the mask before creating the scroll. setSheepData rebuilds the rows
 * from nothing, then sizes the background and resets the scroll, so it can be called again with
 * new records.
 */
#include "scenes/CaptureGame/CapturedListPop/ScrollContainer.h"

#include <algorithm>

#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"

namespace tovinka::scenes::CaptureGame::CapturedListPop {

namespace {

constexpr const char* SYMBOL = "scenes.CaptureGame.CapturedListPop.ScrollContainer";

}  // namespace

ScrollContainer::ScrollContainer(const data::Master::SheepMaster& sheepMaster) : sheepMaster(sheepMaster) {
    setName("ScrollContainer");
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    contentsContainer = Common::ArtPart::clip(this, "contentsContainer", name());
    scrollBack = contentsContainer->getChildByName("scrollBack");
    scrollMask = getChildByName("scrollMask");
    // The art's sample rows only show where the rows go; the list builds its own.
    for (int i = 1; i <= 6; ++i) {
        // Samples are found by the names icon1 to icon6; one that is absent is skipped.
        if (auto sample = contentsContainer->getChildByName("icon" + std::to_string(i))) {
            contentsContainer->removeChild(sample.get());
        }
    }
    if (scrollMask) contentsContainer->setMask(scrollMask);
    scroll = std::make_unique<lib::VerticalScroll>(contentsContainer);
}

void ScrollContainer::setSheepData(const std::vector<ListRow>& records) {
    for (const auto& row : contents) {
        contentsContainer->removeChild(row.get());
        row->dispose();
    }
    contents.clear();
    for (size_t i = 0; i < records.size(); ++i) {
        auto row = std::make_shared<CapturedListContent>(sheepMaster);
        row->setName("icon" + std::to_string(i + 1));
        // Rows are stacked from the top by index: the first at 0, the third at 2 * 150 = 300.
        row->setY(static_cast<double>(i) * CapturedListContent::ROW_HEIGHT);
        row->setParam(records[i].no, records[i].captured, records[i].price, records[i].isNew);
        contentsContainer->addChild(row);
        contents.push_back(row);
    }
    // At least one row's height is kept: no records give 150, six give 900.
    if (scrollBack) scrollBack->setHeight(std::max<double>(1, records.size()) * CapturedListContent::ROW_HEIGHT);
    // Four rows stay fixed; from five on the list scrolls.
    scroll->scroll = records.size() >= SCROLL_FROM_ROWS;
    scroll->resetScrollPosition();
    // Comes last, once the rows and the background have their final places and heights.
    scroll->refreshContainerSize();
}

void ScrollContainer::playLoop() {
    scroll->playLoop();
}

void ScrollContainer::dispose() {
    for (const auto& row : contents) row->dispose();
    contents.clear();
    scroll->dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::CaptureGame::CapturedListPop
