/*
 * Runs the net as a state machine whose state is the clip's current frame label. Methods such as
 * down() and escape() start an animation, and playLoop() reads the label reached to slide the net,
 * start the next animation or report to the callbacks.
 */
#include "scenes/CaptureGame/Tools/Ami.h"

#include <cmath>

#include "Pro.h"
#include "data/DIRECTION.h"
#include "data/Master/SheepMaster.h"

namespace tovinka::scenes::CaptureGame::Tools {

Ami::Ami(const Common::SheepLinks& sheepLinks) : BaseCaptureTool(sheepLinks, "AMI") {
    body = part("body");
    escapedSheepGuide = part("escapedSheepGuide");
    surprisedEffect = part("surprisedEffect");
    dirtEffect = part("dirtEffect");
    if (escapedSheepGuide) escapedSheepGuide->removeChildren();
    escapedSheep = std::make_shared<MainGame::Field::SheepObject>(links.masters);
}

uint32_t Ami::stock() const {
    return links.pro.amiStock();
}

void Ami::show(int32_t x, int32_t y) {
    isShow = true;
    move(x, y);
    gotoAndStop("init");
    for (const auto& aiming : {body, shade}) {
        if (aiming) aiming->setVisible(true);
    }
    // Zero in both coordinates means no target: playLoop() then skips the slide, so a point from
    // an earlier throw can't pull this one.
    adjustPoint = {0, 0};
}

void Ami::hide() {
    isShow = false;
    for (const auto& aiming : {body, shade}) {
        if (aiming) aiming->setVisible(false);
    }
}

void Ami::move(int32_t x, int32_t y) {
    setX(x + OFFSET_X);
    setY(y + OFFSET_Y);
}

void Ami::down() {
    landedReported = false;
    gotoAndPlay("down");
    delays.newDelay(TRY_SOUND_FRAMES, [this] { playSE("AMI_TRY"); });
}

// Closes half the gap per call and stops within a pixel. With an unscaled parent, a gap of 40 goes
// 20, 10, 5, 2.5, 1.5, 1, 0.5; that last one truncates to 0 and the net rests.
void Ami::adjustToSheep() {
    const platform::Point g = shadeCenterGlobalPoint();
    const double dx = std::trunc(g.x - adjustPoint.x);
    if (dx != 0) setX(x() - dx / 2);
    const double dy = std::trunc(g.y - adjustPoint.y);
    if (dy != 0) setY(y() - dy / 2);
}

// The one sheep object is reused: it takes on the given kind here and leaves the guide once the
// label is "escaped".
void Ami::escape(uint32_t sheepNo) {
    gotoAndPlay("escape");
    escapedSheep->changeVariety(links.masters.sheep.variety(sheepNo));
    escapedSheep->direction = data::DIRECTION::RIGHT;
    escapedSheep->changePose("run");
    if (escapedSheepGuide) escapedSheepGuide->addChild(escapedSheep);
    auto surprised = std::make_shared<lib::delay::Delay>(SURPRISED_FRAMES, [this] {
        if (surprisedEffect) surprisedEffect->gotoAndPlay("show");
        playSE("SURPRISED");
    });
    delays.add(surprised->chain(DIRT_AFTER_SURPRISED_FRAMES, [this] {
        if (dirtEffect) dirtEffect->gotoAndPlay("show");
    }));
}

void Ami::playLoop() {
    // Runs ahead of the early returns, so pending sounds and effects advance whatever the label.
    delays.playLoop();
    // cancel() leaves the net's own label as it was, so the end of a cancel is tested apart from
    // the labels.
    if (cancelEffectHidden()) {
        report(hiddenCallback);
        return;
    }
    const std::string label = currentLabel();
    if (label == "init") return;
    if (label == "down") {
        if (adjustPoint.x != 0 || adjustPoint.y != 0) adjustToSheep();
        return;
    }
    if (label == "downed") {
        // The label can last several frames, so the flag limits the landing to one report per
        // down(). Without a callback it stays unset, and one assigned later is still told.
        if (!landedReported && downedCallback) {
            landedReported = true;
            report(downedCallback);
        }
        return;
    }
    if (label == "upped") {
        gotoAndPlay("break");
        playSE("AMI_BROKEN");
        return;
    }
    if (label == "hidden") {
        report(hiddenCallback);
        return;
    }
    if (label == "escape_run") escapedSheep->playLoop();
    if (label == "broken" || label == "escaped") {
        if (label == "escaped") {
            if (escapedSheep->parent()) escapedSheep->parent()->removeChild(escapedSheep.get());
            // An escape reports twice, escaped before hidden; a plain break reports only hidden.
            report(sheepEscapedCallback);
        }
        report(hiddenCallback);
    }
}

void Ami::dispose() {
    // Pending delays capture this, so they go before the rest is torn down.
    delays.dispose();
    escapedSheep->dispose();
    BaseCaptureTool::dispose();
}

}  // namespace tovinka::scenes::CaptureGame::Tools
