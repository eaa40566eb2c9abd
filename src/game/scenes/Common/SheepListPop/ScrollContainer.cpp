/*
 * Lays out rows two to a line in a masked box that VerticalScroll works on. makeList rebuilds the
 * whole content and then refreshes the scroll's size, while playLoop and resetScrollPosition just
 * pass the call on.
 */
#include "scenes/Common/SheepListPop/ScrollContainer.h"

#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/SheepListPop/SheepListContent.h"
#include "scenes/Common/SheepListPop/Spacer.h"

namespace tovinka::scenes::Common::SheepListPop {

ScrollContainer::ScrollContainer()
    : top(std::make_shared<Spacer>()), bottom(std::make_shared<Spacer>()) {
    setName("scrollContainer");
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepListPop.ScrollContainer");
    box = ArtPart::clip(this, "container", "SheepListPop.ScrollContainer");
    if (auto mask = getChildByName("scrollMask")) box->setMask(mask);
    scroll = std::make_unique<lib::VerticalScroll>(box);
}

ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::playLoop() {
    scroll->playLoop();
}

void ScrollContainer::resetScrollPosition() {
    scroll->resetScrollPosition();
}

void ScrollContainer::makeList(const std::vector<ListRow>& data, const data::Master::SheepMaster& kinds) {
    for (const auto& row : rows) row->dispose();
    rows.clear();
    // This takes out the two spacers as well; they are reused and added again below.
    box->removeChildren();
    top->setY(0);
    box->addChild(top);
    // The y where the next line starts. With rows 244 high, the first line starts at 25 and its
    // rows sit at 122 + 25 = 147; the next starts at 25 + 244 + 8 = 277, with rows at 399.
    double runningBottom = Spacer::HEIGHT;
    for (size_t i = 0; i < data.size(); ++i) {
        auto row = std::make_shared<SheepListContent>(kinds);
        row->setName("row" + std::to_string(i));
        row->setParam(data[i].sheepNo, data[i].captured, data[i].exists);
        const bool left = i % 2 == 0;
        row->setX(left ? LEFT_X : RIGHT_X);
        row->setY(ROW_OFFSET_Y + runningBottom);
        box->addChild(row);
        rows.push_back(row);
        // A line ends after its right row, or after a lone left row at the end.
        if (!left || i + 1 == data.size()) runningBottom += row->height() + LINE_GAP;
    }
    bottom->setY(runningBottom - LINE_GAP);
    box->addChild(bottom);
    // Comes last, once the rows and both spacers are in place.
    scroll->refreshContainerSize();
}

void ScrollContainer::dispose() {
    for (const auto& row : rows) row->dispose();
    rows.clear();
    scroll->dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::Common::SheepListPop
