#pragma once

#include <memory>
#include <vector>

#include "common/ClipCommon.h"

namespace tovinka::lib {
class VerticalScroll;
}
namespace tovinka::platform {
class Sprite;
}

namespace tovinka::scenes::MainGame::NewSheepPop {

class NewSheepListContent;

// The new-sheep list: rows stacked in a masked container under a kinetic vertical scroll, between a
// top and a bottom spacer.
class ScrollContainer : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "scenes.MainGame.NewSheepPop.ScrollContainer";
    static constexpr double SPACER_WIDTH = 100;
    static constexpr double SPACER_HEIGHT = 21;
    static constexpr double ROW_X = 6;
    // Consecutive rows overlap by this much.
    static constexpr double ROW_OVERLAP = 10;

    // Empties the art's container and sets up the scroll over it.
    ScrollContainer();
    ~ScrollContainer() override;

    // Disposes every row and starts an empty list.
    void resetContents();
    // Places the spacers and the rows, and lets the scroll measure them.
    void makeList();
    void playLoop();
    void dispose() override;

    std::vector<std::shared_ptr<NewSheepListContent>> contents;
    std::shared_ptr<platform::MovieClip> container;
    std::shared_ptr<platform::MovieClip> scrollMask;

private:
    std::unique_ptr<lib::VerticalScroll> scroll;
    std::shared_ptr<platform::Sprite> topSpacer;
    std::shared_ptr<platform::Sprite> bottomSpacer;
};

}  // namespace tovinka::scenes::MainGame::NewSheepPop
