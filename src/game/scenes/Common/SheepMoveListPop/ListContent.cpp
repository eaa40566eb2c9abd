/*
 * Fills one kind's row and reports arrow taps to its owner. The row moves no sheep itself: a tap
 * plays a sound and calls the owner's callback, and changed counts show only after another
 * initialize. The click manager and the sheep master are reached through the Main instance, and
 * steps that need them are skipped when they are absent.
 */
#include "scenes/Common/SheepMoveListPop/ListContent.h"

#include "Main.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardRoad.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common::SheepMoveListPop {

ListContent::ListContent() {
    platform::ArtLibrary::instance().buildInto(*this, "SheepMoveListPop_ListContent");
    leftButton = getChildAs<platform::MovieClip>("leftButton");
    rightButton = getChildAs<platform::MovieClip>("rightButton");
    Main* root = Main::getInstance();
    if (!root || !root->myClickManager) return;
    root->myClickManager->addEventListener(rightButton, [this](platform::MouseEvent&) {
        RewardRoad::playSE("BUTTON");
        // The kind is read at tap time, so listeners added once here serve each later initialize.
        if (tapRightButtonCallback) tapRightButtonCallback(level);
    });
    root->myClickManager->addEventListener(leftButton, [this](platform::MouseEvent&) {
        RewardRoad::playSE("BUTTON");
        if (tapLeftButtonCallback) tapLeftButtonCallback(level);
    });
}

// Switches the look and the mouse together, so a button drawn as disabled takes no taps.
void ListContent::enable(const std::shared_ptr<platform::MovieClip>& button, bool on) {
    if (!button) return;
    button->gotoAndStop(on ? "enable" : "disable");
    button->setMouseEnabled(on);
}

void ListContent::initialize(uint32_t kind, uint32_t leftCount, uint32_t rightCount, bool isCapacityFull,
                             const std::string& mode) {
    level = kind;
    const Main* root = Main::getInstance();
    // Without a root or a master this is null: rank, picture and name stay as they were, while the
    // counts and arrows are still updated.
    if (const auto* master = root && root->master ? root->master->sheep.get() : nullptr) {
        if (auto rank = getChildAs<platform::MovieClip>("rankIcon")) rank->gotoAndStop(master->rank(kind));
        if (auto icon = getChildAs<platform::MovieClip>("sheepIcon")) icon->gotoAndStop(master->variety(kind));
        if (auto name = getChildAs<platform::TextField>("nameText")) name->setText(master->name(kind));
    }
    if (auto text = getChildAs<platform::TextField>("countTextL")) text->setText(std::to_string(leftCount));
    if (auto text = getChildAs<platform::TextField>("countTextR")) text->setText(std::to_string(rightCount));
    if (auto back = getChildAs<platform::MovieClip>("background")) back->gotoAndStop(mode);
    // The right arrow takes from the left column and is the only one blocked by full capacity.
    // Counts 3 and 0 at full capacity disable both arrows; counts 0 and 2 enable just the left
    // one.
    enable(rightButton, leftCount > 0 && !isCapacityFull);
    enable(leftButton, rightCount > 0);
}

void ListContent::dispose() {
    tapRightButtonCallback = nullptr;
    tapLeftButtonCallback = nullptr;
    // Main is looked up again and tested, since it may be absent by the time the row is disposed.
    if (Main* root = Main::getInstance(); root && root->myClickManager) root->myClickManager->removeEventListenerAll(this);
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::Common::SheepMoveListPop
