#pragma once

#include <cstdint>

#include "scenes/CaptureGame/Tools/BaseCaptureTool.h"

namespace tovinka::scenes::CaptureGame::Tools {

// The throwing net: thrown onto an area, it takes every sheep there, each judged on its own, and always
// ends by fading.
class Toami : public BaseCaptureTool {
public:
    static constexpr const char* TOOL_NAME = "toami";
    static constexpr double OFFSET_Y = -150;

    explicit Toami(const Common::SheepLinks& links);

    std::string toolName() const override { return TOOL_NAME; }
    uint32_t stock() const override;
    void playLoop() override;
    void show(int32_t x, int32_t y) override;
    void hide() override;
    void move(int32_t x, int32_t y) override;
    void down() override { gotoAndPlay("down"); }
    void broken() override { fadeOut(); }
    // It lands where it was aimed.
    void setAdjustPoint(platform::Point) override {}
    void adjustToSheep() override {}
    void dispose() override;

private:
    std::shared_ptr<platform::MovieClip> dottedLine;
};

}  // namespace tovinka::scenes::CaptureGame::Tools
