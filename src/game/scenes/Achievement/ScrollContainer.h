#pragma once

#include <memory>
#include <vector>

#include "common/ClipCommon.h"
#include "lib/VerticalScroll.h"

namespace tovinka::scenes::Achievement {

class AchievementListContent;

// The missions list: rows stacked in a container that its mask clips and a vertical scroll moves.
class ScrollContainer : public common::ClipCommon {
public:
    // The distance between two rows.
    static constexpr double ROW_PITCH = 144.45;

    // Builds the art, masks the container and sets the scroll over it.
    ScrollContainer();
    ~ScrollContainer() override;

    void playLoop();
    // Puts the list back at its top.
    void resetScrollPosition();
    // Disposes every row and starts an empty list.
    void resetContents();
    // Stacks the rows of contents in the container, one pitch apart, and takes the new size.
    void makeList();
    void dispose() override;

    std::vector<std::shared_ptr<AchievementListContent>> contents;
    std::shared_ptr<platform::MovieClip> container;
    std::shared_ptr<platform::MovieClip> scrollMask;

private:
    std::unique_ptr<lib::VerticalScroll> scroll;
};

}  // namespace tovinka::scenes::Achievement
