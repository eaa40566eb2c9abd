/*
 * Shows a group of capture areas through a fixed set of four icons and passes their taps on as
 * area numbers. The constructor makes the icons and registers the taps once, and initialize then
 * assigns areas to the icons and fills them from the master data and player state. The areaNos
 * array links the two: tap handlers read it when the tap comes, so the page can be initialized
 * again without registering anew.
 */
#include "scenes/CaptureAreaSelect/AreaPage.h"

#include <cassert>
#include <cmath>
#include <string>

#include "Pro.h"
#include "data/Master/CaptureMaster.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/CaptureAreaSelect/AreaIcon.h"
#include "scenes/Common/ArtPart.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::CaptureAreaSelect {

AreaPage::AreaPage(const common::Services& services) : services(services) {
    auto& art = platform::ArtLibrary::instance();
    // The placed icons are made as AreaIcons.
    art.bindClass(AreaIcon::SYMBOL, [] { return std::make_shared<AreaIcon>(); });
    // The class binding has to come before this build; the placed symbols then become AreaIcon
    // objects, which the typed lookup below expects.
    art.buildInto(*this, SYMBOL);
    background = Common::ArtPart::clip(this, "background", SYMBOL);
    auto& taps = services.clickManager;
    for (size_t k = 0; k < ICON_COUNT; ++k) {
        icons[k] = getChildAs<AreaIcon>("icon" + std::to_string(k + 1));
        if (!icons[k]) {
            platform::Log::write(std::string(SYMBOL) + ": no icon" + std::to_string(k + 1));
            icons[k] = std::make_shared<AreaIcon>();
        }
        taps.addEventListener(icons[k], [this, k](platform::MouseEvent&) {
            // Area 0 marks an icon without an area, and its taps are ignored.
            if (iconTapCallback && areaNos[k] != 0) iconTapCallback(areaNos[k]);
        });
        taps.addEventListener(icons[k]->showListTapArea, [this, k](platform::MouseEvent&) {
            if (showListButtonTapCallback && areaNos[k] != 0) showListButtonTapCallback(areaNos[k]);
        });
    }
}

uint32_t AreaPage::areaNoOf(uint32_t pageIndex, size_t k) {
    // For the single page, index 5, k = 2 gives area 21 and k = 1, 3 and 4 give 0. Elsewhere index
    // 2 with k = 3 gives 2 * 4 + 3 = 11.
    if (pageIndex == SINGLE_PAGE_INDEX) return k == 1 ? SINGLE_AREA_NO : 0;
    return pageIndex * ICON_COUNT + static_cast<uint32_t>(k);
}

void AreaPage::initialize(uint32_t pageIndex) {
    const bool single = pageIndex == SINGLE_PAGE_INDEX;
    gotoAndStop(single ? 2 : 1);
    background->gotoAndStop(static_cast<int>(pageIndex) + 1);
    for (size_t k = 0; k < ICON_COUNT; ++k) {
        areaNos[k] = areaNoOf(pageIndex, k + 1);
        // Visibility is set before fillIcon, which may hide the icon again when its area has no
        // master row.
        icons[k]->setVisible(areaNos[k] != 0);
        if (areaNos[k] != 0) fillIcon(*icons[k], areaNos[k]);
    }
}

void AreaPage::fillIcon(AreaIcon& icon, uint32_t areaNo) {
    const data::Master::Master& master = services.master;
    assert(master.capture && master.price && master.sheep);
    const Pro& pro = services.pro;
    const auto* row = master.capture->dataFromNo(areaNo);
    if (!row) {
        icon.setVisible(false);
        return;
    }
    const double price =
        master.price->unlockPrice(data::Master::Master::CAPTURE_AREA, static_cast<int32_t>(areaNo));
    const bool locked = !pro.isUnlockedCaptureArea(areaNo);
    // The icon is still filled after this log entry: showPrice writes "-" for such a price.
    if (locked && !std::isfinite(price)) {
        platform::Log::write(std::string(SYMBOL) + ": area " + std::to_string(areaNo) +
                             " has no unlock price; it stays locked");
    }
    icon.initialize(areaNo, row->baseType, row->name, row->recommendCaptureLevel, row->iconSheepNo1,
                    row->iconSheepNo2, locked, price, pro.isCompleteCaptureArea(areaNo), pro.money(),
                    *master.sheep);
}

void AreaPage::dispose() {
    services.clickManager.removeEventListenerAll(this);
    iconTapCallback = nullptr;
    showListButtonTapCallback = nullptr;
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::CaptureAreaSelect
