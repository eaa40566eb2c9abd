#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/ClipCommon.h"
#include "common/Services.h"
#include "scenes/MainGame/FactoryPop/FactoryListContent.h"

namespace tovinka::lib {
class VerticalScroll;
}
namespace tovinka::platform {
class Sprite;
}

namespace tovinka::scenes::MainGame::FactoryPop {

// A scrolling list of upgrade rows over a masked container. Rows that are not fully upgraded come
// first, each group in facility-number order; the order is fixed once the list is made. A transparent
// sizing box at the content's origin gives the scroll its extent.
class FactoryListScrollContainer : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "FactoryListScrollContainer";
    static constexpr double ROW_X = 5;
    static constexpr double MARGIN_Y = 14;
    static constexpr double ROW_GAP = 3.5;
    static constexpr double SIZING_BOX_SIZE = 100;

    // The rows it makes work with the services handed down.
    explicit FactoryListScrollContainer(const common::Services& services);
    ~FactoryListScrollContainer() override;

    // A new row for the facility with the two handlers, appended to the list.
    void addContent(uint32_t facilityNo, FactoryListContent::TapCallback rankUp, FactoryListContent::TapCallback gradeUp);
    // Refreshes, orders and places the rows and sizes the content; nothing without rows.
    void makeList();
    // Every row's refresh, in list order.
    void refreshContents();
    // Puts the content back at its top.
    void resetScrollPosition();
    // The scroll's step, then each row's.
    void playLoop();
    void dispose() override;

    // The sort key: the facility number, or that number followed by 999 at both caps.
    static uint64_t score(const FactoryListContent& row);

    const std::vector<std::shared_ptr<FactoryListContent>>& contents() const { return rows; }
    const std::shared_ptr<platform::Sprite>& sizingBox() const { return box; }

    std::shared_ptr<platform::MovieClip> container;
    std::shared_ptr<platform::MovieClip> scrollMask;

protected:
    FactoryListScrollContainer(const common::Services& services, const char* symbol);

private:
    void drawSizingBox(double height);

    const common::Services& services;
    std::vector<std::shared_ptr<FactoryListContent>> rows;
    std::unique_ptr<lib::VerticalScroll> scroll;
    std::shared_ptr<platform::Sprite> box;
};

}  // namespace tovinka::scenes::MainGame::FactoryPop
