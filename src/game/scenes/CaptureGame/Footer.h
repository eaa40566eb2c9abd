#pragma once

#include <cstdint>
#include <memory>

#include "common/ClipCommon.h"
#include "scenes/CaptureGame/FooterItem.h"

namespace tovinka::scenes::CaptureGame {

// The capture scene's bottom bar: the tool icon, the two arrows that switch tools, their see-through
// tap areas and the info-mode button. The scene reaches the children directly.
class Footer : public common::ClipCommon {
public:
    // Hides the tap areas (see-through, still tappable) and selects the hand net.
    explicit Footer(Pro& pro);

    // The info-mode button's frame for a stage info mode (1 to 4); "off" for any other.
    static const char* infoModeFrame(uint32_t mode);
    void dispose() override;

    std::shared_ptr<FooterItem> itemIcon;
    std::shared_ptr<platform::MovieClip> leftButton;
    std::shared_ptr<platform::MovieClip> rightButton;
    std::shared_ptr<platform::DisplayObject> leftButtonTapLayer;
    std::shared_ptr<platform::DisplayObject> rightButtonTapLayer;
    std::shared_ptr<platform::DisplayObject> itemTapLayer;
    std::shared_ptr<platform::MovieClip> showRankButton;
    std::shared_ptr<platform::MovieClip> helpButton;
    std::shared_ptr<platform::MovieClip> listButton;
};

}  // namespace tovinka::scenes::CaptureGame
