#pragma once

#include <cstdint>
#include <memory>

#include "lib/PopUp/BasePopUp.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::scenes::CaptureGame {

// Announces a new capture level: the panel runs in with its sounds, the close button comes up once the
// panel rests, and a tap runs it out and closes it. The capture scene keeps one and shows it again at
// every level-up.
class LevelUpPop : public lib::PopUp::BasePopUp {
public:
    static constexpr uint32_t MC_SHOW_FRAMES = 18;
    static constexpr uint32_t LV_POP_2_FRAMES = 13;
    static constexpr uint32_t LV_POP_3_FRAMES = 20;

    explicit LevelUpPop(const common::Services& services);

    // The level clip shows the level (clamped to 1 to 100 with a log line).
    void initialize(uint32_t level);
    void willAppear() override;
    void didAppear() override;
    void playLoop() override;
    void tapCloseButton();
    void dispose() override;

    std::shared_ptr<platform::MovieClip> mc;
    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> level;
    std::shared_ptr<platform::DisplayObject> tapGuardLayer;

private:

    lib::delay::DelayProvider delays;
};

}  // namespace tovinka::scenes::CaptureGame
