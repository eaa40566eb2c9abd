#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/ClipCommon.h"

namespace tovinka::lib {
class VerticalScroll;
}
namespace tovinka::data::Master {
class Master;
}

namespace tovinka::scenes::Gacha::DecorationListPop {

class DecorationListContent;

// The landmark rows in a container masked by the art's mask and scrolled by a finger.
class ScrollContainer : public common::ClipCommon {
public:
    static constexpr uint32_t ROW_COUNT = 19;

    // Builds the art, puts a row in place of each of its "content_" children and sets up the scroller;
    // the rows read the master data.
    explicit ScrollContainer(const data::Master::Master& master);
    ~ScrollContainer() override;

    void playLoop();
    // Back to the first row.
    void resetScrollPosition();
    void dispose() override;

    // The rows in order; a row the art lacks is missing from the list (logged).
    const std::vector<std::shared_ptr<DecorationListContent>>& contents() const { return rows; }

private:
    std::shared_ptr<platform::MovieClip> container;
    std::shared_ptr<platform::MovieClip> scrollMask;
    std::unique_ptr<lib::VerticalScroll> scroller;
    std::vector<std::shared_ptr<DecorationListContent>> rows;
};

}  // namespace tovinka::scenes::Gacha::DecorationListPop
