#pragma once

#include <cstdint>
#include <memory>

#include "lib/delay/DelayProvider.h"
#include "scenes/CaptureGame/Tools/BaseCaptureTool.h"
#include "scenes/MainGame/Field/SheepObject.h"

namespace tovinka::scenes::CaptureGame::Tools {

// The hand net: comes down over at most one sheep, slides onto it while falling and, when the sheep is
// beyond the player's reach, shows it breaking out.
class Ami : public BaseCaptureTool {
public:
    static constexpr const char* TOOL_NAME = "ami";
    static constexpr double OFFSET_X = 60;
    static constexpr double OFFSET_Y = -150;
    static constexpr uint32_t TRY_SOUND_FRAMES = 5;
    static constexpr uint32_t SURPRISED_FRAMES = 5;
    static constexpr uint32_t DIRT_AFTER_SURPRISED_FRAMES = 10;

    explicit Ami(const Common::SheepLinks& links);

    std::string toolName() const override { return TOOL_NAME; }
    uint32_t stock() const override;
    void playLoop() override;
    void show(int32_t x, int32_t y) override;
    void hide() override;
    void move(int32_t x, int32_t y) override;
    void down() override;
    void broken() override { gotoAndPlay("up"); }
    void setAdjustPoint(platform::Point point) override { adjustPoint = point; }
    void adjustToSheep() override;
    // The break-out of a sheep of that kind.
    void escape(uint32_t sheepNo);
    void dispose() override;

    // The escape's guide and the sheep it carries (tests read them).
    const std::shared_ptr<platform::MovieClip>& guide() const { return escapedSheepGuide; }
    const std::shared_ptr<MainGame::Field::SheepObject>& escapingSheep() const { return escapedSheep; }

private:
    lib::delay::DelayProvider delays;
    std::shared_ptr<platform::MovieClip> body;
    std::shared_ptr<platform::MovieClip> escapedSheepGuide;
    std::shared_ptr<platform::MovieClip> surprisedEffect;
    std::shared_ptr<platform::MovieClip> dirtEffect;
    std::shared_ptr<MainGame::Field::SheepObject> escapedSheep;
    bool landedReported = false;
};

}  // namespace tovinka::scenes::CaptureGame::Tools
