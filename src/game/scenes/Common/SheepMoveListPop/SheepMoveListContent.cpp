/*
 * Shows one kind of sheep with its two counts and turns presses on its arrows into move requests.
 * A press calls the matching callback at once, and playLoop repeats it while the button stays
 * down. The row never changes its own counts: the popup alters its table and calls initialize
 * again, which may disable an arrow and end its hold in the middle of a repeat. tapButton and
 * tapHold carry the hold between these calls.
 */
#include "scenes/Common/SheepMoveListPop/SheepMoveListContent.h"

#include <cassert>

#include "Pro.h"
#include "common/Services.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common::SheepMoveListPop {

namespace {

constexpr const char* OWNER = "SheepMoveListPop.ListContent";

}  // namespace

SheepMoveListContent::SheepMoveListContent(const common::Services& services) : services(services) {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepMoveListPop.ListContent");
    leftButton = ArtPart::clip(this, "leftButton", OWNER);
    rightButton = ArtPart::clip(this, "rightButton", OWNER);
    rankIcon = ArtPart::clip(this, "rankIcon", OWNER);
    sheepIcon = ArtPart::clip(this, "sheepIcon", OWNER);
    background = ArtPart::clip(this, "background", OWNER);
    countTextL = RewardText::field(this, "countTextL", OWNER);
    countTextR = RewardText::field(this, "countTextR", OWNER);
    auto& clicks = services.clickManager;
    clicks.addEventListenerDown(rightButton, [this](platform::MouseEvent&) { press(BUTTON_RIGHT); });
    clicks.addEventListenerDown(leftButton, [this](platform::MouseEvent&) { press(BUTTON_LEFT); });
    // Leaving the button ends the hold as releasing it does, so a press dragged off the arrow does
    // not go on repeating.
    for (const auto& button : {rightButton, leftButton}) {
        clicks.addEventListenerUP(button, [this](platform::MouseEvent&) { endHold(); });
        clicks.addEventListenerOut(button, [this](platform::MouseEvent&) { endHold(); });
    }
}

// Changes the frame only when the face differs, since a refresh reaches every row after each move.
// The mouse flag is written every time, because the base popup may have switched it on in between.
void SheepMoveListContent::enable(const std::shared_ptr<platform::MovieClip>& button, bool on) {
    const char* face = on ? "enable" : "disable";
    if (button->currentLabel() != face) button->gotoAndStop(face);
    button->setMouseEnabled(on);
}

void SheepMoveListContent::setCount(platform::TextField* field, uint32_t count) {
    const std::string text = std::to_string(count);
    if (field && field->text() != text) field->setText(text);
}

void SheepMoveListContent::initialize(uint32_t kind, uint32_t leftCount, uint32_t rightCount, bool isCapacityFull,
                             const std::string& mode) {
    // A move refreshes every row: the kind's own fields are filled only when the row's kind changes.
    if (kind != level || !filled) {
        level = kind;
        // level starts at 0, so this flag is what makes the first call fill the row whatever kind
        // it is given.
        filled = true;
        const data::Master::SheepMaster* master = services.master.sheep.get();
        assert(master != nullptr);
        rankIcon->gotoAndStop(master->rank(kind));
        sheepIcon->gotoAndStop(master->variety(kind));
        if (auto* name = RewardText::field(this, "nameText", OWNER)) name->setText(master->name(kind));
        RewardText::setMoney(RewardText::field(this, "salesText", OWNER), services.pro.sheepSalesPerDay(kind),
                             SALES_LETTER_SPACING, SALES_DECIMAL_SIZE);
    }
    setCount(countTextL, leftCount);
    setCount(countTextR, rightCount);
    const bool mix = mode == SheepMoveListPop::MODE_MIX_RETURN;
    if (background->currentLabel() != (mix ? "mix" : "cage")) background->gotoAndStop(mix ? "mix" : "cage");
    // In the cage modes the left arrow brings sheep back to the farm, in the mix mode the right one.
    const auto& raising = mix ? rightButton : leftButton;
    const auto& lowering = mix ? leftButton : rightButton;
    // The raising arrow takes from the column opposite the farm: in a cage mode with a right count
    // of 2 and room on the farm, the left arrow is on; at a right count of 0 or with a full farm
    // it is off.
    const bool raisingOn = !isCapacityFull && (mix ? leftCount : rightCount) > 0;
    enable(raising, raisingOn);
    // Only the hold of the arrow turned off ends: the other arrow may go on moving sheep out.
    if (!raisingOn && tapButton == (mix ? BUTTON_RIGHT : BUTTON_LEFT)) endHold();
    enable(lowering, (mix ? rightCount : leftCount) > 0);
}

void SheepMoveListContent::press(uint32_t button) {
    tapButton = button;
    tapHold = 0;
    move();
}

void SheepMoveListContent::move() {
    services.sound.playSE("BUTTON");
    const auto& callback = tapButton == BUTTON_RIGHT ? tapRightButtonCallback : tapLeftButtonCallback;
    if (callback) callback(level);
}

// The press itself makes the first move. The next five frames count tapHold from 0 to 5, the sixth
// moves again and sets it to 4, and from then on a move comes every second frame.
void SheepMoveListContent::playLoop() {
    if (tapButton == BUTTON_NONE) return;
    if (tapHold < HOLD_REPEAT_AT) {
        ++tapHold;
        return;
    }
    move();
    // The move may have ended the hold through a refresh.
    if (tapButton != BUTTON_NONE) tapHold = HOLD_REPEAT_AT - 1;
}

void SheepMoveListContent::endHold() {
    tapButton = BUTTON_NONE;
    tapHold = 0;
}

void SheepMoveListContent::dispose() {
    // The popup's callbacks capture the popup itself, so they are dropped here and a row that
    // outlives the list cannot call into it.
    tapRightButtonCallback = nullptr;
    tapLeftButtonCallback = nullptr;
    endHold();
    services.clickManager.removeEventListenerAll(this);
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::Common::SheepMoveListPop
