#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

namespace tovinka::data {

// Flies one display object along an eased-out quadratic arc from a start to an end point, changing its
// scale, after an optional delay, and reports the start and the end of each flight. Owners keep pools
// of them and reuse an idle one.
class FlyingObject {
public:
    // The object flies inside parent; it is held for the owner, who reads it in the callbacks.
    explicit FlyingObject(std::shared_ptr<platform::DisplayObjectContainer> parent,
                          std::shared_ptr<platform::DisplayObject> object = nullptr);

    // Starts a flight of `duration` frames after `delay` frames; the callbacks stay as they were set.
    // A start equal to the end gives a still flight at that point.
    void add(double startX, double startY, double startScale, double endX, double endY, double endScale,
             uint32_t duration, uint32_t delay = 0, bool clockwise = false, bool arc = true);
    // One frame of the flight; the owner calls it every frame while canReuse is false.
    void update();

    // The curve's control point of the current flight.
    platform::Point controlPoint() const { return control; }
    // The sprite that carries the object during a flight.
    const std::shared_ptr<platform::Sprite>& carrierSprite() const { return carrier; }

    std::shared_ptr<platform::DisplayObject> object;
    bool canReuse = true;
    std::function<void(FlyingObject&)> startCallback;
    std::function<void(FlyingObject&)> finishedCallback;

private:
    void finish();

    std::weak_ptr<platform::DisplayObjectContainer> parent;
    std::shared_ptr<platform::Sprite> carrier;
    platform::Point start, end, control;
    double startScale = 1, endScale = 1;
    uint32_t duration = 0;
    int64_t currentTime = 0;
    uint32_t delay = 0;
    bool startReported = false;
    bool endReported = false;
};

}  // namespace tovinka::data
