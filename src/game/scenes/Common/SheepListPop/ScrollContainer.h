#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/ClipCommon.h"
#include "lib/VerticalScroll.h"

namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::Common::SheepListPop {

class SheepListContent;
class Spacer;

// A listed kind: its number, the player's caught count of it, whether it is on the capture stage now.
struct ListRow {
    uint32_t sheepNo = 0;
    uint32_t captured = 0;
    bool exists = false;
};

// The scrolled two-column list of the sheep list popup: rows in a container masked by scrollMask,
// between two spacers.
class ScrollContainer : public common::ClipCommon {
public:
    static constexpr double LEFT_X = 130;
    static constexpr double RIGHT_X = 389;
    // Rows are centred on their origin: half a row's height below the running bottom.
    static constexpr double ROW_OFFSET_Y = 122;
    static constexpr double LINE_GAP = 8;

    ScrollContainer();
    ~ScrollContainer() override;

    void playLoop();
    void resetScrollPosition();
    // Replaces the rows by one per record, in the order given, two to a line; kinds names them.
    void makeList(const std::vector<ListRow>& data, const data::Master::SheepMaster& kinds);
    void dispose() override;

    const std::vector<std::shared_ptr<SheepListContent>>& contents() const { return rows; }
    const std::shared_ptr<platform::MovieClip>& container() const { return box; }
    const std::shared_ptr<Spacer>& bottomSpacer() const { return bottom; }
    const lib::VerticalScroll& verticalScroll() const { return *scroll; }

private:
    std::shared_ptr<platform::MovieClip> box;
    std::shared_ptr<Spacer> top;
    std::shared_ptr<Spacer> bottom;
    std::unique_ptr<lib::VerticalScroll> scroll;
    std::vector<std::shared_ptr<SheepListContent>> rows;
};

}  // namespace tovinka::scenes::Common::SheepListPop
