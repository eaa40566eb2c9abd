/*
 * Carries an object inside a sprite and moves and scales that sprite frame by frame along a curve.
 * add sets up a flight, the owner's calls to update advance it, and the last one runs finish,
 * which detaches the carrier and reports the end. canReuse is false from add until finish is done.
 * The holder is only held weakly, so a flight begun after it is gone still runs but is attached to
 * nothing.
 */
#include "data/FlyingObject.h"

#include <string>

#include "platform/core/Log.h"
#include "utilities/EasingUtils.h"
#include "utilities/MoveUtils.h"

namespace tovinka::data {

namespace {

constexpr double ARC_WIDTH_RATE = 0.5;

}  // namespace

FlyingObject::FlyingObject(std::shared_ptr<platform::DisplayObjectContainer> holder,
                           std::shared_ptr<platform::DisplayObject> flying)
    : object(std::move(flying)), parent(holder), carrier(std::make_shared<platform::Sprite>()) {
    carrier->setMouseEnabled(false);
    carrier->setMouseChildren(false);
}

void FlyingObject::add(double startX, double startY, double fromScale, double endX, double endY, double toScale,
                       uint32_t frames, uint32_t wait, bool clockwise, bool arc) {
    platform::Log::write("FlyingObject.add start=(" + std::to_string(startX) + ", " + std::to_string(startY) + ")");
    canReuse = false;
    start = {startX, startY};
    end = {endX, endY};
    startScale = fromScale;
    endScale = toScale;
    duration = frames;
    currentTime = 0;
    delay = wait;
    // A still flight has no chord to bend: its control point is the point itself.
    control = start.x == end.x && start.y == end.y
                  ? start
                  : utilities::MoveUtils::calcArcMidPoint(start, end, clockwise, arc ? ARC_WIDTH_RATE : 0);
    if (object) {
        // Inside the carrier the object stays at the origin, since the carrier alone holds the
        // flight's position.
        object->setX(0);
        object->setY(0);
        carrier->addChild(object);
    }
    carrier->setX(start.x);
    carrier->setY(start.y);
    carrier->setScaleX(startScale);
    carrier->setScaleY(startScale);
    carrier->setVisible(true);
    if (auto holder = parent.lock()) holder->addChild(carrier);
    startReported = false;
    endReported = false;
}

void FlyingObject::update() {
    if (delay > 0) {
        if (--delay > 0) return;
    } else if (!startReported && startCallback) {
        startReported = true;
        startCallback(*this);
    }
    const double t = static_cast<double>(currentTime);
    // The eased share of the way. A flight of 0 frames takes 1 and so appears at its end at once.
    const double s = duration == 0 ? 1 : utilities::EasingUtils::easeOut(t, 0, 1, duration);
    const double r = 1 - s;
    // The three weights add up to 1. At s = 0.5 they are 0.25, 0.5 and 0.25, which puts the
    // carrier halfway between the control point and the middle of the chord.
    carrier->setX(r * r * start.x + 2 * s * r * control.x + s * s * end.x);
    carrier->setY(r * r * start.y + 2 * s * r * control.y + s * s * end.y);
    const double scale = startScale + (endScale - startScale) * s;
    carrier->setScaleX(scale);
    carrier->setScaleY(scale);
    carrier->setVisible(true);
    // Both ends are drawn, so a duration of 2 shows times 0, 1 and 2 and finishes as the count
    // reaches 3.
    if (++currentTime > static_cast<int64_t>(duration)) finish();
}

void FlyingObject::finish() {
    if (carrier->parent()) carrier->parent()->removeChild(carrier.get());
    carrier->removeChildren();
    carrier->setVisible(false);
    if (object) {
        // The object has left the carrier, so it takes over the last position; an owner that adds
        // it to the same holder finds it where it landed.
        object->setX(carrier->x());
        object->setY(carrier->y());
    }
    if (!endReported && finishedCallback) {
        endReported = true;
        finishedCallback(*this);
    }
    // Only now: a callback that looks for an idle object of the same pool must not find this one.
    canReuse = true;
}

}  // namespace tovinka::data
