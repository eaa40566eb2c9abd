/*
 * Presents a received reward. A setter moves to the kind's frame, takes the clips of its panel and
 * writes the amount, and has to run before the popup appears because willAppear and didAppear act
 * on the badge it found. With a badge, two chained delays reveal it and then enable the buttons;
 * they advance only through playLoop.
 */
#include "scenes/Common/RewardResultPop.h"

#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common {

using platform::Log;

RewardResultPop::RewardResultPop(const common::Services& services) : BackgroundPairPop(services) {
    platform::ArtLibrary::instance().buildInto(*this, "RewardResultPop");
    gotoAndStop(1);
    setX(320);
    setY(560);
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    takeBackgrounds();
    registerButtons({closeButton});
}

void RewardResultPop::show(const std::string& frame, const std::string& kind, const std::string& iconFrame) {
    mode = kind;
    gotoAndStop(frame);
    auto shown = getChildAs<platform::MovieClip>("content");
    // The resting x is read only when the content clip is a new one. centreItem moves the item, so
    // reading x again from the same clip would take the shifted position and let the item drift
    // with each showing.
    if (shown != content) {
        content = shown;
        item = content ? content->getChildAs<platform::MovieClip>("item") : nullptr;
        if (item) itemPlaceX = item->x();
    }
    // Looked up on every call, outside the check above, so the badge always belongs to the current
    // frame; it is null on a panel without one, which didAppear uses to choose its path.
    getIcon = content ? content->getChildAs<platform::MovieClip>("getIcon") : nullptr;
    if (iconFrame.empty()) return;
    auto icon = item ? item->getChildAs<platform::MovieClip>("icon") : nullptr;
    if (icon) {
        icon->gotoAndStop(iconFrame);
    } else {
        Log::write(logName() + ": no item icon in the panel " + frame);
    }
}

platform::TextField* RewardResultPop::itemText() {
    return RewardText::field(item.get(), "numText", logName());
}

// The bounds are in the item's own coordinates, so they do not depend on its current x and
// repeated calls agree. With a place of 100 and bounds from -20, 60 wide, the middle is 10 and x
// becomes 90.
void RewardResultPop::centreItem() {
    if (!item) return;
    const platform::Rect bounds = item->getBounds(item.get());
    item->setX(itemPlaceX - (bounds.x + bounds.width / 2));
}

void RewardResultPop::setForToami(uint32_t num) {
    show("toami", "toami", "toami");
    RewardText::setNumber(itemText(), num);
    centreItem();
}

void RewardResultPop::setForGachaTiekct(uint32_t num) {
    show("gacha_ticket", "gacha_ticket", "gacha_ticket");
    RewardText::setNumber(itemText(), num);
    centreItem();
}

void RewardResultPop::setForRainbowStone(uint32_t num) {
    show("rainbow_stone", "rainbow_stone", "rainbow_stone");
    RewardText::setNumber(itemText(), num);
    centreItem();
}

void RewardResultPop::setForMoney(double num) {
    show("money", "money");
    RewardText::setMoney(itemText(), num);
    centreItem();
}

// This panel holds two numbers, the count and the bonus computed from it, in clips of their own,
// so the item is neither written nor centred.
void RewardResultPop::setForRainbowStoneAuto(uint32_t num) {
    show("rainbow_stone_auto", "rainbow_stone_auto");
    auto count = content ? content->getChildAs<platform::MovieClip>("countMc") : nullptr;
    auto bonus = content ? content->getChildAs<platform::MovieClip>("bonusMc") : nullptr;
    RewardText::setNumber(RewardText::field(count.get(), "numText", logName()), num);
    RewardText::setNumber(RewardText::field(bonus.get(), "numText", logName()),
                          services->pro.calcBonusRainbowStone(num));
}

void RewardResultPop::setForMix() {
    show("mix", "mix");
}

void RewardResultPop::setForExchangeToami(uint32_t num) {
    show("exchange_toami", "toami", "toami");
    RewardText::setNumber(itemText(), num);
    centreItem();
}

void RewardResultPop::setForExchangeMoney(double num) {
    show("exchange_money", "money");
    RewardText::setMoney(itemText(), num);
    centreItem();
}

void RewardResultPop::willAppear() {
    BasePopUp::willAppear();
    // Puts the badge back to its starting frame, since an earlier showing may have left it
    // revealed.
    if (getIcon) getIcon->gotoAndStop("init");
    services->clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) {
        playSE("BUTTON");
        close();
    });
}

// Without a badge the base step runs at once. With one it is not called, and the chain enables the
// buttons instead: the badge and sound come after 10 frames, the buttons 5 frames later.
void RewardResultPop::didAppear() {
    if (!getIcon) {
        BasePopUp::didAppear();
        return;
    }
    Log::write(logName() + ".didAppear() with the badge to reveal");
    auto badge = std::make_shared<lib::delay::Delay>(BADGE_DELAY_FRAMES, [this] {
        if (getIcon) getIcon->gotoAndPlay("show");
        playSE("GET");
    });
    delays.add(badge->chain(BUTTONS_DELAY_FRAMES, [this] {
        // The popup may have begun to close during the delay; its buttons must then stay off.
        if (!shouldClose()) enableButtons();
    }));
}

void RewardResultPop::willDisappear() {
    BasePopUp::willDisappear();
    services->clickManager.removeEventListenerAll(this);
}

void RewardResultPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
}

// The listeners are removed here too, for a popup disposed without passing through willDisappear,
// and the delays are dropped so no pending step acts on it.
void RewardResultPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common
