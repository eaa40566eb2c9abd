#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/ClipCommon.h"
#include "lib/VerticalScroll.h"
#include "scenes/CaptureGame/CapturedListPop/CapturedListContent.h"

namespace tovinka::scenes::CaptureGame::CapturedListPop {

// A list row's record: kind, how many were caught, sales per day of one, caught for the first time.
struct ListRow {
    uint32_t no = 0;
    uint32_t captured = 0;
    double price = 0;
    bool isNew = false;
};

// The scrolled list of the captured-list popup: one row per kind under a masked container, with the
// background sized to the rows; it scrolls once the rows outgrow the window.
class ScrollContainer : public common::ClipCommon {
public:
    static constexpr size_t SCROLL_FROM_ROWS = 5;

    explicit ScrollContainer(const data::Master::SheepMaster& sheepMaster);

    // Builds one row per record, top to bottom, in the order given.
    void setSheepData(const std::vector<ListRow>& rows);
    void playLoop();
    void dispose() override;

    const std::vector<std::shared_ptr<CapturedListContent>>& rows() const { return contents; }
    const lib::VerticalScroll& verticalScroll() const { return *scroll; }
    std::shared_ptr<platform::MovieClip> contentsContainer;
    std::shared_ptr<platform::DisplayObject> scrollBack;

private:
    const data::Master::SheepMaster& sheepMaster;
    std::shared_ptr<platform::DisplayObject> scrollMask;
    std::unique_ptr<lib::VerticalScroll> scroll;
    std::vector<std::shared_ptr<CapturedListContent>> contents;
};

}  // namespace tovinka::scenes::CaptureGame::CapturedListPop
