#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"

namespace tovinka::scenes::Common {
class Sheep;
}

namespace tovinka::scenes::CaptureGame::Tools {

// A net the player drags onto the stage and lets go. The capture scene decides what it catches, fills
// its lists and answers its three reports: landed, a netted sheep broke out, gone.
class IFCaptureTool {
public:
    using Callback = std::function<void(IFCaptureTool&)>;
    using SheepList = std::vector<std::shared_ptr<Common::Sheep>>;

    virtual ~IFCaptureTool() = default;

    virtual void setDownedCallback(Callback callback) = 0;
    virtual void setSheepEscapedCallback(Callback callback) = 0;
    virtual void setHiddenCallback(Callback callback) = 0;
    virtual void setCapturedSheepList(SheepList list) = 0;
    virtual void setEscapeSheepList(SheepList list) = 0;
    virtual void setIsCapturedVeradi(bool captured) = 0;
    virtual void setIsDelayEscape(bool delayed) = 0;
    // "ami" or "toami".
    virtual std::string toolName() const = 0;
    // Shown and not cancelled.
    virtual bool isShowing() const = 0;
    // How many of this tool the player holds.
    virtual uint32_t stock() const = 0;
    // The aim point: the shade's origin on the stage.
    virtual platform::Point shadeCenterGlobalPoint() const = 0;
    // The area whose sheep the tool covers.
    virtual std::shared_ptr<platform::DisplayObject> captureArea() const = 0;
    // The wider area whose other sheep are startled.
    virtual std::shared_ptr<platform::DisplayObject> missArea() const = 0;
    virtual const SheepList& capturedSheepList() const = 0;
    virtual const SheepList& escapeSheepList() const = 0;
    virtual bool isCapturedVeradi() const = 0;
    virtual bool isDelayEscape() const = 0;
    virtual void playLoop() = 0;
    // Appears at a finger position.
    virtual void show(int32_t x, int32_t y) = 0;
    // Hides the aiming parts.
    virtual void hide() = 0;
    // Drops the tool without using it.
    virtual void cancel() = 0;
    // Follows the finger.
    virtual void move(int32_t x, int32_t y) = 0;
    virtual void down() = 0;
    virtual void fadeOut() = 0;
    // Ends after the catch.
    virtual void broken() = 0;
    // Where the net should slide to while falling (stage coordinates).
    virtual void setAdjustPoint(platform::Point point) = 0;
    // One sliding step.
    virtual void adjustToSheep() = 0;
};

}  // namespace tovinka::scenes::CaptureGame::Tools
