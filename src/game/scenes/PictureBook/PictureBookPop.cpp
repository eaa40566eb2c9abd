/*
 * The constructor builds the pop-up, its nine cells and its listeners once; initialize then
 * chooses the page range, and every page turn refills the same cells through refresh. Data flows
 * one way, from pageIndex to a first kind number to the cells, while caught counts are asked of
 * the player state at the moment of a tap. The detail pop-up is made on the first successful cell
 * tap and kept; its arrows call back into this class, which looks for the next caught kind and
 * refreshes the detail in place.
 */
#include "scenes/PictureBook/PictureBookPop.h"

#include <string>

#include <cassert>

#include "Pro.h"
#include "common/ArtSlot.h"
#include "data/Master/Master.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Common/SheepDetailPop/SheepDetailPop.h"
#include "scenes/PictureBook/Cell.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::PictureBook {

using Common::ArtPart;
using platform::Log;

PictureBookPop::PictureBookPop(const common::Services& services) : BasePopUp(services) {
    assert(services.master.sheep);
    platform::ArtLibrary::instance().buildInto(*this, "scenes.PictureBook.PictureBookPop");
    // The book stands at the centre of the design area, so its children are placed relative to
    // that centre.
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    for (uint32_t i = 0; i < CELL_COUNT; ++i) {
        cells[i] = std::make_shared<Cell>(services.pro, *services.master.sheep);
        common::ArtSlot::fill(*this, "cell" + std::to_string(i), cells[i], logName());
    }
    closeButton = ArtPart::clip(this, "closeButton", logName());
    pageLeftButton = ArtPart::clip(this, "pageLeftButton", logName());
    pageRightButton = ArtPart::clip(this, "pageRightButton", logName());
    pageLeftTapArea = ArtPart::clip(this, "pageLeftTapArea", logName());
    pageRightTapArea = ArtPart::clip(this, "pageRightTapArea", logName());
    whiteBackground = ArtPart::clip(this, "whiteBackground", logName());
    pageText = Common::RewardText::field(this, "pageText", logName());
    hideObject(pageLeftTapArea.get());
    hideObject(pageRightTapArea.get());
    // The drawn arrows must not take the pointer: page taps are heard on the tap areas, and the
    // arrows only show the push animation.
    pageLeftButton->setMouseEnabled(false);
    pageRightButton->setMouseEnabled(false);
    // The detail shows above the book: its presenter works in stage coordinates.
    popUpLayer = std::make_shared<platform::MovieClip>();
    // Minus half the design size cancels the centre offset set above, which puts this layer's
    // origin back at the stage's corner.
    popUpLayer->setX(-platform::Stage::DESIGN_WIDTH / 2.0);
    popUpLayer->setY(-platform::Stage::DESIGN_HEIGHT / 2.0);
    addChild(popUpLayer);
    popUpProvider = std::make_unique<lib::PopUp::PopUpProvider>(popUpLayer.get());
    registerButtons({closeButton, pageLeftTapArea, pageRightTapArea});
    for (const auto& cell : cells) registerButtons({cell});
    auto& clicks = services.clickManager;
    clicks.addEventListener(closeButton, [this](platform::MouseEvent&) {
        if (shouldClose()) return;
        playSE("CANCEL");
        close();
    });
    clicks.addEventListener(pageLeftTapArea, [this](platform::MouseEvent&) { tapPageLeft(); });
    clicks.addEventListener(pageRightTapArea, [this](platform::MouseEvent&) { tapPageRight(); });
    for (const auto& cell : cells) {
        clicks.addEventListener(cell, [this, c = cell.get()](platform::MouseEvent&) { tapCell(*c); });
    }
}

PictureBookPop::~PictureBookPop() = default;

uint32_t PictureBookPop::maxSheepNo() const {
    return services->pro.maxSheepNo();
}

bool PictureBookPop::isCaught(uint32_t sheepNo) const {
    return services->pro.capturedTotalSheepCountBy(sheepNo) > 0;
}

void PictureBookPop::initialize() {
    const bool expanded = services->pro.progress().isFinished(Tutorial::Expansion1);
    // Both limits are the last valid index, not a page count: 11 gives 12 pages and kinds 1 to
    // 108, 14 gives 15 pages and kinds 1 to 135.
    maxPageIndex = expanded ? MAX_PAGE_INDEX_EXPANSION1 : MAX_PAGE_INDEX_DEFAULT;
    pageIndex = 0;
    refresh();
}

void PictureBookPop::refresh() {
    // Kinds count from 1 and pages from 0, hence the added 1: page index 2 starts at 2 * 9 + 1 =
    // 19 and covers kinds 19 to 27.
    refreshCells(pageIndex * CELL_COUNT + 1);
    if (pageText) pageText->setText(std::to_string(pageIndex + 1) + "/" + std::to_string(maxPageIndex + 1));
    pageLeftButton->setVisible(pageIndex > 0);
    pageRightButton->setVisible(pageIndex < maxPageIndex);
}

void PictureBookPop::refreshCells(uint32_t startSheepNo) {
    for (uint32_t i = 0; i < CELL_COUNT; ++i) cells[i]->initialize(startSheepNo + i);
}

void PictureBookPop::playLoop() {
    BasePopUp::playLoop();
    popUpProvider->playLoop();
    if (sheepDetailPop) sheepDetailPop->playLoop();
}

void PictureBookPop::tapPageLeft() {
    // The tap area stays in place when its arrow is hidden, so the first page has to be checked
    // here. Without the check the unsigned index would wrap below 0 to a huge page number.
    if (shouldClose() || pageIndex == 0) return;
    playSE("BUTTON");
    pageLeftButton->gotoAndPlay("push");
    --pageIndex;
    refresh();
}

void PictureBookPop::tapPageRight() {
    if (shouldClose() || pageIndex >= maxPageIndex) return;
    ++pageIndex;
    playSE("BUTTON");
    pageRightButton->gotoAndPlay("push");
    refresh();
}

void PictureBookPop::tapCell(const Cell& cell) {
    if (shouldClose() || !isCaught(cell.sheepNo)) return;
    // A caught count alone does not open the detail: the number must also lie within 1 to
    // maxSheepNo(), the range the detail's arrows search.
    if (cell.sheepNo < 1 || cell.sheepNo > maxSheepNo()) {
        Log::write(logName() + ": kind " + std::to_string(cell.sheepNo) + " is outside the book; no detail");
        return;
    }
    playSE("BUTTON");
    // Later taps reuse this object, so the arrow callbacks are set just once, while initialize
    // runs before each show to switch it to the tapped kind.
    if (!sheepDetailPop) {
        sheepDetailPop = std::make_shared<Common::SheepDetailPop::SheepDetailPop>(*services);
        sheepDetailPop->tapLeftButtonCallback = [this] { tapDetailLeft(); };
        sheepDetailPop->tapRightButtonCallback = [this] { tapDetailRight(); };
    }
    sheepDetailPop->initialize(cell.sheepNo, false, true);
    popUpProvider->show(sheepDetailPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void PictureBookPop::tapDetailLeft() {
    if (!sheepDetailPop) return;
    const uint32_t last = maxSheepNo();
    const uint32_t shown = sheepDetailPop->sheepNo;
    // Starts one below the shown kind, or at the last kind when there is nothing below or the
    // shown number is beyond the range. Shown 5 starts at 4; shown 1 starts at the last.
    const uint32_t start = shown >= 2 && shown - 1 <= last ? shown - 1 : last;
    for (uint32_t no = start; no >= 1; --no) {
        if (isCaught(no)) return sheepDetailPop->refresh(no);
    }
    // Nothing caught lies below, so the search wraps to the top. With only 3 and 7 caught and 3
    // shown, the first loop tries 2 and 1 and this one comes down to 7. A single caught kind finds
    // itself again; with none caught the detail stays as it is.
    for (uint32_t no = last; no >= 1; --no) {
        if (isCaught(no)) return sheepDetailPop->refresh(no);
    }
}

void PictureBookPop::tapDetailRight() {
    if (!sheepDetailPop) return;
    const uint32_t last = maxSheepNo();
    const uint32_t shown = sheepDetailPop->sheepNo;
    // Mirror of the left arrow: the kind after the shown one, or 1 when the shown kind is the last
    // or beyond it.
    const uint32_t start = shown + 1 <= last ? shown + 1 : 1;
    for (uint32_t no = start; no <= last; ++no) {
        if (isCaught(no)) return sheepDetailPop->refresh(no);
    }
    for (uint32_t no = 1; no <= last; ++no) {
        if (isCaught(no)) return sheepDetailPop->refresh(no);
    }
}

void PictureBookPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    // The detail exists only if a cell was opened, unlike the provider, which the constructor
    // makes. The base is disposed last, after the parts built on it.
    if (sheepDetailPop) sheepDetailPop->dispose();
    popUpProvider->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::PictureBook
