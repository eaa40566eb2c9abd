/*
 * Fills a scrolling list with the sheep that went into a mix. initialize() has the sheep list
 * turned into pairs of kind and count, makes a row for each pair and pads the list with blank rows
 * up to MIN_ROWS. The rows hang in contentsContainer, which verticalScroll moves behind a mask.
 * The owner steps playLoop() for the scrolling and may call initialize() again, as the old rows
 * are removed first.
 */
#include "scenes/MixRoom/MixResultPop/MixResultBinder.h"

#include <algorithm>
#include <string>

#include "data/Common.h"
#include "lib/VerticalScroll.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/MixRoom/MixResultPop/MixResultListContent.h"

namespace tovinka::scenes::MixRoom::MixResultPop {

MixResultBinder::MixResultBinder(const data::Master::SheepMaster& sheepKinds) : sheepKinds(sheepKinds) {
    platform::ArtLibrary::instance().buildInto(*this, "MixRoom_MixResultPop_MixResultBinder");
    scrollContainer = getChildAs<platform::MovieClip>("scrollContainer");
    if (scrollContainer) {
        contentsContainer = scrollContainer->getChildAs<platform::MovieClip>("contentsContainer");
        auto mask = scrollContainer->getChildAs<platform::MovieClip>("scrollMask");
        if (contentsContainer && mask) contentsContainer->setMask(mask);
    }
    // A second scrollMask may sit directly on this clip, apart from the one in scrollContainer. It
    // masks nothing here, so it is hidden.
    if (auto own = getChildAs<platform::MovieClip>("scrollMask")) own->setVisible(false);
    if (contentsContainer) verticalScroll = std::make_unique<lib::VerticalScroll>(contentsContainer);
}

MixResultBinder::~MixResultBinder() = default;

void MixResultBinder::initialize(const std::vector<data::SheepData>& sheepList) {
    if (auto total = getChildAs<platform::TextField>("totalCountText")) total->setText(std::to_string(sheepList.size()));
    for (const auto& row : contents) {
        row->dispose();
        if (contentsContainer) contentsContainer->removeChild(row.get());
    }
    contents.clear();
    const auto kinds = data::Common::convertSheepDataListToLevelCountList(sheepList);
    // Two kinds still give four rows: indexes 0 and 1 are filled, 2 and 3 are blank.
    const size_t rowCount = std::max(kinds.size(), MIN_ROWS);
    for (size_t i = 0; i < rowCount; ++i) {
        auto row = std::make_shared<MixResultListContent>(sheepKinds);
        row->setX(ROW_X);
        // The third row, i = 2, stands at 22 + 80.5 × 2 = 183.
        row->setY(ROW_Y + MixResultListContent::PITCH * static_cast<double>(i));
        const bool striped = i % 2 == 1;
        if (i < kinds.size()) {
            row->setParam(kinds[i].first, kinds[i].second, striped);
        } else {
            row->setEmpty(striped);
        }
        if (contentsContainer) contentsContainer->addChild(row);
        contents.push_back(row);
    }
    // The scroll has to measure the container after the rows have changed, or it would keep the
    // old length.
    if (verticalScroll) verticalScroll->refreshContainerSize();
}

void MixResultBinder::playLoop() {
    if (verticalScroll) verticalScroll->playLoop();
}

void MixResultBinder::dispose() {
    for (const auto& row : contents) row->dispose();
    contents.clear();
    if (verticalScroll) verticalScroll->dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::MixRoom::MixResultPop
