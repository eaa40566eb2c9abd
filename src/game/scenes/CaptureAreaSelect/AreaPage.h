#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/ClipCommon.h"
#include "common/Services.h"

namespace tovinka::scenes::CaptureAreaSelect {

class AreaIcon;

// One page of the area selection: four areas (4 i + 1 to 4 i + 4), or on the sixth page area 21 alone in
// the single-icon layout. Taps on an icon or on its list area report that icon's area.
class AreaPage : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "AreaPage";
    static constexpr size_t ICON_COUNT = 4;
    static constexpr uint32_t SINGLE_PAGE_INDEX = 5;
    static constexpr uint32_t SINGLE_AREA_NO = 21;

    // Builds the page with its icons and registers their taps; the services outlive it.
    explicit AreaPage(const common::Services& services);

    // Fills the page from the master data and the player state.
    void initialize(uint32_t pageIndex);
    // The area an icon shows for a page index, 0 for an icon that page leaves empty (k from 1).
    static uint32_t areaNoOf(uint32_t pageIndex, size_t k);
    // Drops the tap handlers and both callbacks.
    void dispose() override;

    std::array<std::shared_ptr<AreaIcon>, ICON_COUNT> icons;
    std::array<uint32_t, ICON_COUNT> areaNos{};
    std::shared_ptr<platform::MovieClip> background;
    std::function<void(uint32_t areaNo)> iconTapCallback;
    std::function<void(uint32_t areaNo)> showListButtonTapCallback;

private:
    void fillIcon(AreaIcon& icon, uint32_t areaNo);

    const common::Services& services;
};

}  // namespace tovinka::scenes::CaptureAreaSelect
