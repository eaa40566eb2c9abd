#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::lib::PopUp {
class PopUpProvider;
}

namespace tovinka::scenes::Common::SheepDetailPop {
class SheepDetailPop;
}

namespace tovinka::scenes::PictureBook {

class Cell;

// The paged catalogue of the sheep kinds, nine a page from kind 1; a caught kind opens its detail,
// whose arrows step through the caught kinds.
class PictureBookPop : public lib::PopUp::BasePopUp {
public:
    static constexpr uint32_t CELL_COUNT = 9;
    static constexpr uint32_t MAX_PAGE_INDEX_DEFAULT = 11;
    static constexpr uint32_t MAX_PAGE_INDEX_EXPANSION1 = 14;

    explicit PictureBookPop(const common::Services& services);
    ~PictureBookPop() override;

    // Counts the pages from the expansion flag and opens page 1.
    void initialize();
    // Fills the cells of the current page and the page indicator.
    void refresh();
    // Cell i shows kind startSheepNo + i.
    void refreshCells(uint32_t startSheepNo);
    void playLoop() override;
    void tapPageLeft();
    void tapPageRight();
    void tapCell(const Cell& cell);
    // The detail's arrows: the previous or next caught kind, wrapping around.
    void tapDetailLeft();
    void tapDetailRight();
    void dispose() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return whiteBackground; }

    uint32_t pageIndex = 0;
    uint32_t maxPageIndex = MAX_PAGE_INDEX_DEFAULT;
    std::array<std::shared_ptr<Cell>, CELL_COUNT> cells;

    const std::shared_ptr<Common::SheepDetailPop::SheepDetailPop>& detail() const { return sheepDetailPop; }
    lib::PopUp::PopUpProvider& presenter() const { return *popUpProvider; }

private:
    bool isCaught(uint32_t sheepNo) const;
    uint32_t maxSheepNo() const;

    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> pageLeftButton;
    std::shared_ptr<platform::MovieClip> pageRightButton;
    std::shared_ptr<platform::MovieClip> pageLeftTapArea;
    std::shared_ptr<platform::MovieClip> pageRightTapArea;
    std::shared_ptr<platform::MovieClip> whiteBackground;
    platform::TextField* pageText = nullptr;
    std::shared_ptr<platform::MovieClip> popUpLayer;
    std::unique_ptr<lib::PopUp::PopUpProvider> popUpProvider;
    std::shared_ptr<Common::SheepDetailPop::SheepDetailPop> sheepDetailPop;
};

}  // namespace tovinka::scenes::PictureBook
