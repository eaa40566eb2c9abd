/*
 * Keeps an airship's position and moves its two clips together along timed legs. startLeg takes a
 * target from the route, setMoveTo turns it into a start and a distance, and moving is then called
 * once per frame until it returns true. The position lives in x and y here and is copied to both
 * clips, so a new leg can start from wherever the last one stopped. Propeller and gates are child
 * clips driven by name, apart from the movement.
 */
#include "data/AirshipFlight.h"

#include <utility>

#include "lib/delay/Delay.h"
#include "lib/delay/DelayProvider.h"
#include "platform/core/Log.h"
#include "platform/display/ClipSource.h"
#include "platform/display/MovieClip.h"
#include "utilities/EasingUtils.h"

namespace tovinka::data {

// Keeps only a pointer to the route, so the table must outlive the flight. The clips are not
// placed yet: applyToClips does that. Without the parked leg the position stays 0, 0 with scale 1.
AirshipFlight::AirshipFlight(const std::string& frontSymbol, const std::string& backSymbol, const Route& route,
                             uint32_t parkedLeg)
    : mcFront(platform::ClipSource::create(frontSymbol)),
      mcBack(platform::ClipSource::create(backSymbol)),
      route(&route) {
    const auto parked = route.find(parkedLeg);
    if (parked == route.end()) return;
    x = parked->second.x;
    y = parked->second.y;
    scaleX = parked->second.scaleX;
}

void AirshipFlight::startLeg(uint32_t leg) {
    const auto found = route->find(leg);
    if (found == route->end()) {
        platform::Log::write("AirshipFlight.startLeg: the route has no leg " + std::to_string(leg));
        // A one-frame leg to the present spot: the next call of moving returns true, so the phase
        // machine goes on instead of waiting for a flight that never started.
        setMoveTo(x, y, 1, scaleX);
        return;
    }
    setMoveTo(found->second.x, found->second.y, found->second.frames, found->second.scaleX);
}

void AirshipFlight::setMoveTo(double toX, double toY, uint32_t duration, double newScaleX) {
    srcX = x;
    srcY = y;
    diffX = toX - srcX;
    diffY = toY - srcY;
    moveFrame = 0;
    // At least 1, so that the ease is not given a total of 0 frames.
    moveTotalFrame = duration > 0 ? duration : 1;
    scaleX = newScaleX;
    for (platform::MovieClip* clip : {mcFront.get(), mcBack.get()}) {
        if (clip->scaleX() != scaleX) clip->setScaleX(scaleX);
    }
}

bool AirshipFlight::moving() {
    // The frame is eased before it is counted. A leg of 4 frames is drawn at steps 0, 1, 2 and 3:
    // the first call still shows the start, and step 4, the target itself, is not drawn.
    const double k = moveFrame;
    x = utilities::EasingUtils::easeInOut(k, srcX, diffX, moveTotalFrame, utilities::EasingUtils::SINUSOIDAL);
    y = utilities::EasingUtils::easeInOut(k, srcY, diffY, moveTotalFrame, utilities::EasingUtils::SINUSOIDAL);
    mcFront->setX(x);
    mcFront->setY(y);
    mcBack->setX(x);
    mcBack->setY(y);
    if (++moveFrame < moveTotalFrame) return false;
    moveFrame = 0;
    return true;
}

void AirshipFlight::applyToClips() {
    for (platform::MovieClip* clip : {mcFront.get(), mcBack.get()}) {
        clip->setX(x);
        clip->setY(y);
        clip->setScaleX(scaleX);
        clip->setVisible(true);
    }
}

void AirshipFlight::showAtRest(bool boarding, bool unloading, bool boardingGateOnFront,
                               const std::string& boardingGate) {
    applyToClips();
    if (boarding) {
        stopPropeller();
        openGate(boardingGateOnFront, boardingGate, false);
    } else if (unloading) {
        stopPropeller();
        openUnloadingGate(false);
    } else {
        startPropeller();
        closeGate(boardingGateOnFront, boardingGate, false);
    }
}

void AirshipFlight::startPropeller() {
    if (auto body = mcFront->getChildAs<platform::MovieClip>("body")) body->play();
}

void AirshipFlight::stopPropeller() {
    if (auto body = mcFront->getChildAs<platform::MovieClip>("body")) body->gotoAndStop(1);
}

void AirshipFlight::openGate(bool onFront, const std::string& gate, bool animation) {
    setGate(onFront, gate, animation ? "open" : "opened", animation);
}

void AirshipFlight::closeGate(bool onFront, const std::string& gate, bool animation) {
    setGate(onFront, gate, animation ? "close" : "closed", animation);
}

void AirshipFlight::closeUnloadingGateThen(lib::delay::DelayProvider& delays, std::function<void()> then) {
    // The second link takes the first as its predecessor, and only the second is added, which
    // carries the pair. The closing step uses this flight, so the flight must still exist 40
    // frames later.
    auto closing = delays.chainLink(nullptr, 40, [this] { closeGate(false, UNLOADING_GATE, true); });
    delays.add(delays.chainLink(closing, 20, std::move(then)));
}

void AirshipFlight::setGate(bool onFront, const std::string& gate, const char* label, bool play) {
    // Art without a clip of this name is left as it is; the caller gets no sign of it.
    auto clip = (onFront ? mcFront : mcBack)->getChildAs<platform::MovieClip>(gate);
    if (!clip) return;
    if (play) {
        clip->gotoAndPlay(label);
    } else {
        clip->gotoAndStop(label);
    }
}

}  // namespace tovinka::data
