#pragma once

#include <memory>
#include <vector>

#include "common/ClipCommon.h"
#include "lib/VerticalScroll.h"

namespace tovinka::scenes::Common::SheepListPop {
class Spacer;
}

namespace tovinka::scenes::Common::SheepMoveListPop {

class SheepMoveListContent;

// The scrolled list of the move list: one row a line in a container masked by scrollMask, between two
// spacers. The popup fills contents; makeList lays them out.
class ScrollContainer : public common::ClipCommon {
public:
    static constexpr double ROW_X = 3;
    static constexpr double ROW_GAP = 8;

    ScrollContainer();
    ~ScrollContainer() override;

    // The scroll's step, then every row's hold repeat.
    void playLoop();
    void resetScrollPosition();
    // Disposes every row and starts an empty list.
    void resetContents();
    // Places the rows of contents top to bottom and gives the scroll the new size.
    void makeList();
    // Ends the hold of every row.
    void endHolds();
    void dispose() override;

    std::vector<std::shared_ptr<SheepMoveListContent>> contents;

    const std::shared_ptr<platform::MovieClip>& container() const { return box; }
    const std::shared_ptr<SheepListPop::Spacer>& bottomSpacer() const { return bottom; }

private:
    std::shared_ptr<platform::MovieClip> box;
    std::shared_ptr<SheepListPop::Spacer> top;
    std::shared_ptr<SheepListPop::Spacer> bottom;
    std::unique_ptr<lib::VerticalScroll> scroll;
};

}  // namespace tovinka::scenes::Common::SheepMoveListPop
