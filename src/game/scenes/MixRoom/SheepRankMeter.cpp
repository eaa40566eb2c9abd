/*
 * Places a pointer and a scrolling strip for an experience value and glides between values. update
 * only sets the target and the step; playLoop, called once per frame, moves meterExp toward
 * totalExp and calls refresh, which passes the shown value through layout to the clips. initialize
 * must come first, because it picks the strip frame that refresh reads back to choose the
 * geometry.
 */
#include "scenes/MixRoom/SheepRankMeter.h"

#include <cmath>
#include <string>

#include "Pro.h"
#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"

namespace tovinka::scenes::MixRoom {

using data::Master::SheepMaster;
using platform::Log;

namespace {

constexpr double STRIP_1 = 3456;  // WINDOW_X - LAST_STOP_1
constexpr double STRIP_2 = 4576;  // WINDOW_X - LAST_STOP_2
constexpr double SLIDE = 9;       // the pointer's way from the window to the end mark

// The share of the way from the shown kind's threshold to the next one's; thresholds that do not
// rise give a log line and the start of the slot.
double shareOf(const SheepMaster& master, double exp, uint32_t shown) {
    const double prev = master.mixNeedExp(shown);
    const double next = master.mixNeedExp(shown + 1);
    const double span = next - prev;
    if (!(span > 0)) {
        Log::write("SheepRankMeter: the thresholds of kinds " + std::to_string(shown) + " and " +
                   std::to_string(shown + 1) + " do not rise; the slot's start is shown");
        return 0;
    }
    // Not clamped: experience past the next threshold gives more than 1, which layout relies on
    // for a kind held below a cap.
    return (exp - prev) / span;
}

}  // namespace

SheepRankMeter::Layout SheepRankMeter::layout(const SheepMaster& master, double exp, bool expansion,
                                              bool godLocked) {
    Layout out;
    uint32_t shown = master.sheepNoFromExp(exp);
    // A capped kind is shown as the one before it, so its share reaches 1 or more and carries the
    // pointer toward the end of the strip.
    if (shown == SheepMaster::MAX_SHEEP_NO_DEFAULT && !expansion) {
        shown = SheepMaster::MAX_SHEEP_NO_DEFAULT - 1;
    } else if (shown == SheepMaster::MAX_SHEEP_NO_EXPANSION1 && godLocked) {
        shown = SheepMaster::MAX_SHEEP_NO_EXPANSION1 - 1;
    }
    out.sheepNo = shown;
    const uint32_t max = expansion ? SheepMaster::MAX_SHEEP_NO_EXPANSION1 : SheepMaster::MAX_SHEEP_NO_DEFAULT;
    double share = 0;
    // The last kind has no next threshold to measure against; the pinned distance lies past either
    // strip and selects the end position below.
    if (shown >= max) {
        out.distance = PINNED_DISTANCE;
    } else {
        share = shareOf(master, exp, shown);
        out.distance = SLOT * (shown - 1) + SLOT * share;
    }
    double d = out.distance;
    const double strip = expansion ? STRIP_2 : STRIP_1;
    const double lastStop = expansion ? LAST_STOP_2 : LAST_STOP_1;
    // On the wide strip the slot of kind 100 is 105 long instead of 35, so the extra grows with
    // the share there and is added whole for later kinds. Halfway through kind 100, 3482.5 becomes
    // 3517.5; at its end both branches meet at 3570. out.distance stays without the extra.
    if (expansion && out.distance != PINNED_DISTANCE) {
        if (shown == SheepMaster::MAX_SHEEP_NO_DEFAULT) d += WIDE_SLOT_EXTRA * share;
        else if (shown > SheepMaster::MAX_SHEEP_NO_DEFAULT) d += WIDE_SLOT_EXTRA;
    }
    // Near the start the strip rests and the pointer walks; from WINDOW_X on the pointer rests and
    // the strip scrolls left. At d = 200 the strip stands at -79.
    if (d < WINDOW_X) {
        out.pointerX = d;
        // Past the slide the pointer jumps to its final mark. Before the expansion, kind 99 with a
        // share of exactly 1 gives 3465, still inside the slide; any more lands here.
        out.meterX = 0;
    } else if (d > strip + SLIDE) {
        out.meterX = lastStop;
        out.pointerX = expansion && godLocked ? LOCK_X : END_MARK_X;
    } else if (d > strip) {
        out.meterX = lastStop;
        // The strip has reached its last stop, so the pointer covers the remaining 9: d = 3460 on
        // the narrow strip puts it at 125.
        out.pointerX = WINDOW_X + d - strip;
    } else {
        out.pointerX = WINDOW_X;
        out.meterX = WINDOW_X - d;
    }
    return out;
}

SheepRankMeter::SheepRankMeter(const Pro& pro, const SheepMaster& sheepKinds)
    : pro(pro), sheepKinds(sheepKinds) {
    platform::ArtLibrary::instance().buildInto(*this, "MixRoom_SheepRankMeter");
    pointer = getChildAs<platform::MovieClip>("pointer");
    meter = getChildAs<platform::MovieClip>("meter");
    materMoveAnimation = getChildAs<platform::MovieClip>("materMoveAnimation");
    if (materMoveAnimation) {
        materMoveAnimation->gotoAndStop("init");
        materMoveAnimation->setVisible(false);
    }
}

bool SheepRankMeter::expansion() const {
    return pro.progress().isFinished(Tutorial::Expansion1);
}

bool SheepRankMeter::godLocked() const {
    return !pro.progress().has(Moment::GodSheepReleased);
}

std::shared_ptr<platform::MovieClip> SheepRankMeter::godLock() const {
    auto mc = meter ? meter->getChildAs<platform::MovieClip>("mc") : nullptr;
    return mc ? mc->getChildAs<platform::MovieClip>("godLock") : nullptr;
}

void SheepRankMeter::initialize(double exp) {
    // The frame is set before the lock is looked up and before refresh, which both depend on it.
    if (meter && expansion()) {
        meter->gotoAndStop(2);
        if (auto lock = godLock()) lock->setVisible(godLocked());
    }
    totalExp = exp;
    // Target and shown value start equal, so playLoop stays at rest until update is called.
    meterExp = exp;
    increase = 0;
    meterSuspending = false;
    stopIncreaseAnimation();
    refresh();
}

void SheepRankMeter::update(double exp) {
    totalExp = exp;
    // The step is fixed here, not recomputed per frame, so the glide is even: from 100 to 300 it
    // moves 10 a frame. A call in mid-glide starts a new 20 frames from the value shown.
    increase = (totalExp - meterExp) / GLIDE_FRAMES;
}

void SheepRankMeter::playLoop() {
    // A held meter keeps its value and step, and goes on from there when resumed.
    if (meterSuspending || meterExp == totalExp) {
        stopIncreaseAnimation();
        return;
    }
    startIncreaseAnimation();
    meterExp += increase;
    // The sign of the step tells which side is past the target. Landing exactly on totalExp is
    // what lets the equality test above end the glide.
    if (increase > 0 ? meterExp > totalExp : meterExp < totalExp) meterExp = totalExp;
    refresh();
}

void SheepRankMeter::refresh() {
    // The strip's frame was chosen by initialize; the geometry follows that frame.
    const bool wide = meter ? meter->currentFrame() == 2 : expansion();
    const Layout at = layout(sheepKinds, meterExp, wide, godLocked());
    currentSheepNo = at.sheepNo;
    nextSheepNo = at.sheepNo + 1;
    if (pointer) pointer->setX(at.pointerX);
    if (meter) meter->setX(at.meterX);
}

void SheepRankMeter::startIncreaseAnimation() {
    // The pointer's own animation runs only at rest; during a glide it is held on frame 1.
    if (pointer && pointer->isPlaying()) pointer->gotoAndStop(1);
    // playLoop calls this every gliding frame; the visibility test keeps the loop from restarting
    // each time.
    if (materMoveAnimation && !materMoveAnimation->visible()) {
        materMoveAnimation->setVisible(true);
        if (materMoveAnimation->currentLabel() != "loop") materMoveAnimation->gotoAndPlay("loop");
    }
}

void SheepRankMeter::stopIncreaseAnimation() {
    if (pointer && !pointer->isPlaying()) pointer->play();
    if (materMoveAnimation && materMoveAnimation->visible()) {
        materMoveAnimation->setVisible(false);
        materMoveAnimation->gotoAndStop("init");
    }
}

}  // namespace tovinka::scenes::MixRoom
