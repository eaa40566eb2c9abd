/*
 * Drives the tractor through a closed 30-step route and keeps the mowing and grass-roll animations
 * going beside it. playLoop eases the tractor towards the current stop; when the step's frames are
 * used up, it runs the end action and starts the next step. End actions only set flags, counters
 * and clip labels, and later playLoop calls carry the mowing and rolling on with their own
 * counters.
 */
#include "scenes/MainGame/Field/TractorAndField.h"

#include <cmath>

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "utilities/EasingUtils.h"

namespace tovinka::scenes::MainGame::Field {
namespace {

using End = TractorAndField::EndAction;

}  // namespace

const std::array<TractorAndField::RouteStep, 30>& TractorAndField::route() {
    static const std::array<RouteStep, 30> steps{{
        {-315, 305, "right", 40, End::StartMowing},  {315, 305, "right", 100, End::None},
        {315, 220, "up", 40, End::StartMowing},      {-315, 220, "left", 100, End::None},
        {-315, 135, "up", 40, End::None},            {-315, 135, "right", 20, End::DropGrassRoll},
        {-315, 135, "right", 20, End::StartMowing},  {315, 135, "right", 100, End::None},
        {315, 50, "up", 40, End::StartMowing},       {-315, 50, "left", 100, End::None},
        {-315, -35, "up", 40, End::None},            {-315, -35, "right", 20, End::DropGrassRoll},
        {-315, -35, "right", 20, End::StartMowing},  {315, -35, "right", 100, End::None},
        {315, -120, "up", 40, End::StartMowing},     {-315, -120, "left", 100, End::None},
        {-315, -205, "up", 40, End::None},           {-315, -205, "right", 20, End::DropGrassRoll},
        {-315, -205, "right", 20, End::StartMowing}, {315, -205, "right", 100, End::None},
        {315, -290, "up", 40, End::StartMowing},     {-315, -290, "left", 100, End::None},
        {-315, -375, "up", 40, End::None},           {-315, -375, "right", 20, End::DropGrassRoll},
        {-315, -375, "right", 20, End::StartMowing}, {315, -375, "right", 100, End::None},
        {315, -460, "up", 40, End::StartMowing},     {-315, -460, "left", 100, End::None},
        {-430, -460, "left", 40, End::GrowBack},     {-430, 305, "down", 100, End::None},
    }};
    return steps;
}

TractorAndField::TractorAndField() {
    platform::ArtLibrary::instance().buildInto(*this, "TractorAndField");
    setMouseChildren(false);
    tractor1 = part("tractor1");
    tractor2 = part("tractor2");
    kakashi = part("kakashi");
    grassRollClip = part("grassRoll");
    // Even lines are cut left to right (ascending numbers), odd lines right to left.
    for (uint32_t k = 0; k < LINE_COUNT; ++k) {
        for (uint32_t j = 0; j < TUFTS_PER_LINE; ++j) {
            uint32_t column = k % 2 == 0 ? j : TUFTS_PER_LINE - 1 - j;
            grassList[k][j] = part("g" + std::to_string(k * TUFTS_PER_LINE + column));
        }
    }
    // Must come before the placing below, because it sets the tractor pointer, which is null until
    // then.
    changeGrade(1);
    tractorX = route()[0].x;
    tractorY = route()[0].y;
    if (tractor) {
        tractor->setX(tractorX);
        tractor->setY(tractorY);
        tractor->gotoAndPlay("right");
    }
    // The tractor already stands at stop 0, so that step is skipped, its StartMowing is done by
    // hand and the route begins with step 1.
    startMowingNextLine();
    startStep(1);
}

std::shared_ptr<platform::MovieClip> TractorAndField::part(const std::string& name) {
    auto clip = std::dynamic_pointer_cast<platform::MovieClip>(getChildByName(name));
    if (!clip) platform::Log::write("TractorAndField: the art has no clip \"" + name + "\"");
    return clip;
}

// The position lives in tractorX and tractorY rather than in a clip, so a tractor swapped in on
// the way carries on from the same place at the next playLoop.
void TractorAndField::changeGrade(uint32_t grade) {
    if (grade == currentGrade) return;
    currentGrade = grade;
    const bool second = grade >= 2;
    if (kakashi) kakashi->setVisible(second);
    if (tractor1) tractor1->setVisible(!second);
    if (tractor2) tractor2->setVisible(second);
    tractor = second ? tractor2.get() : tractor1.get();
}

void TractorAndField::startStep(int32_t index) {
    const RouteStep& step = route()[static_cast<size_t>(index)];
    routeIndex = index;
    // The start is the last eased position, not the previous stop, so any small remainder is made
    // up in this step.
    tractorSrcX = tractorX;
    tractorSrcY = tractorY;
    tractorDiffX = step.x - tractorSrcX;
    tractorDiffY = step.y - tractorSrcY;
    tractorMoveFrame = 0;
    tractorMoveTotalFrame = step.frames;
    tractorDirection = step.direction;
    tractorFunc = step.end;
    if (!tractor) return;
    if (tractorDirection == "up" || tractorDirection == "down") {
        tractor->gotoAndStop(tractorDirection);
    } else {
        tractor->gotoAndPlay(tractorDirection);
    }
    // A pause can carry such a remainder, hence the test against 1 instead of 0; the driving
    // animation then stands still.
    if (std::abs(tractorDiffX) < 1 && std::abs(tractorDiffY) < 1) tractor->stop();
}

void TractorAndField::playLoop() {
    const double k = tractorMoveFrame;
    const double n = tractorMoveTotalFrame;
    tractorX = utilities::EasingUtils::easeInOut(k, tractorSrcX, tractorDiffX, n);
    tractorY = utilities::EasingUtils::easeInOut(k, tractorSrcY, tractorDiffY, n);
    if (tractor) {
        tractor->setX(tractorX);
        tractor->setY(tractorY);
    }
    // A 40-frame step is drawn at frames 0 to 39. The end action runs before startStep, which
    // overwrites tractorFunc with the next step's action. After step 29 the route wraps to 0.
    if (++tractorMoveFrame >= tractorMoveTotalFrame) {
        tractorMoveFrame = 0;
        runEndAction(tractorFunc);
        startStep((routeIndex + 1) % static_cast<int32_t>(route().size()));
    }

    if (isGrassCutting) {
        // Thirteen calls count up and the fourteenth cuts, so seven tufts take 98 calls and fit
        // within the 100 frames the tractor needs for a row.
        if (grassCuttingInterval < CUT_INTERVAL) {
            ++grassCuttingInterval;
        } else {
            grassCuttingInterval = 0;
            if (const auto& tuft = grassList[currentCuttingGrassLine][grassIndex]) tuft->gotoAndStop("cut");
            if (++grassIndex >= TUFTS_PER_LINE) {
                grassIndex = 0;
                isGrassCutting = false;
            }
        }
    }

    if (isMovingGrassRoll && grassRollClip) {
        // The roll slides left, fast at first and then slower. Its 120 frames end well before the
        // next drop, which is at least 320 frames away.
        grassRollClip->setX(grassRollSrcX - utilities::EasingUtils::easeOut(grassRollMoveFrame, 0, ROLL_DISTANCE,
                                                                          grassRollMoveTotalFrame,
                                                                          utilities::EasingUtils::CIRCULAR));
        if (++grassRollMoveFrame >= grassRollMoveTotalFrame) isMovingGrassRoll = false;
    }
}

void TractorAndField::runEndAction(EndAction action) {
    switch (action) {
        case EndAction::None:
            break;
        case EndAction::StartMowing:
            startMowingNextLine();
            break;
        case EndAction::DropGrassRoll:
            dropGrassRoll();
            break;
        case EndAction::GrowBack:
            growBack();
            break;
    }
}

// Expects the previous line to be finished, which leaves grassIndex and the interval at 0. The
// next-line index wraps from 9 to 0.
void TractorAndField::startMowingNextLine() {
    currentCuttingGrassLine = grassLineIndex;
    grassLineIndex = (grassLineIndex + 1) % LINE_COUNT;
    isGrassCutting = true;
}

void TractorAndField::dropGrassRoll() {
    if (tractor) tractor->gotoAndStop("right");
    platform::Log::write("TractorAndField: grass roll dropped, tractor at (" + std::to_string(tractorX) + ", " +
                         std::to_string(tractorY) + ")");
    if (!grassRollClip) return;
    // With the tractor at about -315, the roll starts near -465, behind a tractor that faces
    // right.
    grassRollSrcX = tractorX - ROLL_OFFSET;
    grassRollSrcY = tractorY;
    grassRollClip->setX(grassRollSrcX);
    grassRollClip->setY(grassRollSrcY);
    grassRollClip->gotoAndPlay("start");
    grassRollMoveFrame = 0;
    isMovingGrassRoll = true;
}

// Runs on reaching (-430, -460). The drive down and back to the first stop takes 140 frames, which
// is the time the tufts have before mowing starts again.
void TractorAndField::growBack() {
    for (const auto& line : grassList) {
        for (const auto& tuft : line) {
            if (tuft) tuft->gotoAndPlay("grow");
        }
    }
}

}  // namespace tovinka::scenes::MainGame::Field
