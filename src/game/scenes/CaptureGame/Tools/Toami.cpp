/*
 * Moves one throwing net through its life by the labels of its clip. show puts it at "init" under
 * the finger, move follows, down starts the fall, and playLoop, polled by the owner, turns
 * "downed" and "hidden" into callbacks.
 */
#include "scenes/CaptureGame/Tools/Toami.h"

#include "Pro.h"

namespace tovinka::scenes::CaptureGame::Tools {

Toami::Toami(const Common::SheepLinks& sheepLinks) : BaseCaptureTool(sheepLinks, "TOAMI") {
    dottedLine = part("dottedLine");
}

uint32_t Toami::stock() const {
    return links.pro.toamiStock();
}

void Toami::show(int32_t x, int32_t y) {
    isShow = true;
    move(x, y);
    gotoAndStop("init");
    if (dottedLine) dottedLine->setVisible(true);
    adjustPoint = {0, 0};
}

void Toami::hide() {
    isShow = false;
    if (dottedLine) dottedLine->setVisible(false);
}

void Toami::move(int32_t x, int32_t y) {
    setX(x);
    // The net hangs above the finger: a touch at y 500 puts it at 350.
    setY(y + OFFSET_Y);
}

void Toami::playLoop() {
    if (!isShowing()) {
        // After a cancel the net's own label no longer counts; the cancel effect's end is what
        // reports it gone.
        if (cancelEffectHidden()) report(hiddenCallback);
        return;
    }
    const std::string label = currentLabel();
    if (label == "init") return;
    if (label == "downed") {
        report(downedCallback);
        fadeOut();
        return;
    }
    if (label == "hidden") report(hiddenCallback);
}

void Toami::dispose() {
    dottedLine.reset();
    BaseCaptureTool::dispose();
}

}  // namespace tovinka::scenes::CaptureGame::Tools
