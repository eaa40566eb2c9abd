/*
 * Draws the player's state into the clips of the header art. The constructor fetches the clips
 * first, as later methods use them without null checks, then registers with the player so that
 * money changes redraw the text until dispose. setExp places the gauge, addExp sets a new target
 * and step, and playLoop, called once a frame, walks currentExp there and turns it into a mask
 * width. When the gauge fills and expGaugeMaxCallback is set, playLoop halts it until
 * refreshGaugeForAfterLevelUp starts it again from zero.
 */
#include "scenes/Common/CaptureHeader.h"

#include <algorithm>
#include <cmath>

#include "Pro.h"
#include "data/Master/CaptureMaster.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::Common {

namespace {

constexpr const char* NAME = "CaptureHeader";

}  // namespace

CaptureHeader::CaptureHeader(Pro& player) : pro(player) {
    setName(NAME);
    platform::ArtLibrary::instance().buildInto(*this, NAME);
    backButton = ArtPart::clip(this, "backButton", NAME);
    sheepListButton = ArtPart::clip(this, "sheepListButton", NAME);
    namePlate = ArtPart::clip(this, "namePlate", NAME);
    levelGauge = ArtPart::clip(this, "levelGauge", NAME);
    money = ArtPart::clip(this, "money", NAME);
    countBoard = ArtPart::clip(this, "countBoard", NAME);
    moneyClip = ArtPart::clip(money.get(), "mc", NAME);
    countBoardFace = ArtPart::clip(countBoard.get(), "mc", NAME);
    backButtonFace = ArtPart::clip(backButton.get(), "mc", NAME);
    // Done here as well as in playLoop, so a button whose art starts at "hidden" takes no tap
    // before the first frame.
    backButton->setVisible(backButton->currentLabel() != "hidden");
    expGauge_ = levelGauge->getChildByName("expGauge");
    gaugeMask_ = levelGauge->getChildByName("gaugeMask");
    levelMaxGauge_ = levelGauge->getChildByName("levelMaxGauge");
    if (expGauge_ && gaugeMask_) {
        // The full bar width is the measure for setExpGauge, which narrows the mask and leaves the
        // bar itself alone.
        barWidth_ = expGauge_->width();
        expGauge_->setMask(gaugeMask_);
    } else {
        platform::Log::write(std::string(NAME) + ": the level gauge lacks its bar or mask; no gauge is drawn");
    }
    // Kept so that the count can return to the art's colour after the full-capacity colour was
    // used.
    if (auto* count = text(countBoardFace.get(), "countText")) countArtColor = count->defaultTextFormat().color;
    pro.addMoneyAndRainbowStoneChangedCallbacks(this);
    registered = true;
    moneyAndStoneChangedCallback();
}


platform::TextField* CaptureHeader::text(const platform::DisplayObjectContainer* holder,
                                         const std::string& name) const {
    // The cast gives null for a missing child and for one that is not a text field. The pointer is
    // borrowed from the holder, so use it at once and don't store it.
    auto* field = holder ? dynamic_cast<platform::TextField*>(holder->getChildByName(name).get()) : nullptr;
    if (!field) platform::Log::write(std::string(NAME) + ": no text field \"" + name + "\"");
    return field;
}

void CaptureHeader::setColor(platform::TextField* field, uint32_t color) {
    if (!field) return;
    auto format = field->defaultTextFormat();
    format.color = color;
    field->setDefaultTextFormat(format);
}

void CaptureHeader::moneyAndStoneChangedCallback() {
    auto* field = text(moneyClip.get(), "moneyText");
    if (!field) return;
    using utilities::MoneyUtils;
    field->setWordWrap(false);
    field->setAutoSize(platform::TextFieldAutoSize::Left);
    field->setStyleSheet(MoneyUtils::generateStyle(MONEY_LETTER_SPACING));
    field->setHtmlText(MoneyUtils::generateFormattedHtml(MoneyUtils::convertToOriginalUnitFormat(pro.money()), {},
                                                         "#e6630f", MONEY_DECIMAL_SIZE));
    // Centres the clip by its new width, so it must follow the text: a width of 120 gives x -60.
    moneyClip->setX(-moneyClip->width() / 2);
}

void CaptureHeader::setForCaptureSelectScene() {
    namePlate->setVisible(false);
    backButton->setVisible(false);
    sheepListButton->setVisible(false);
    countBoard->gotoAndStop("showed");
    countBoardFace->gotoAndStop("current");
    auto* count = text(countBoardFace.get(), "countText");
    if (!count) return;
    const uint32_t sheep = pro.totalSheepCount();
    count->setText(std::to_string(sheep));
    // Reaching the capacity already counts as full: 50 sheep of 50 take the warning colour, 49 do
    // not.
    setColor(count, sheep >= pro.totalSheepCapacity() ? NOT_REACHED_COLOR : countArtColor);
}

void CaptureHeader::setForCaptureGame() {
    countBoardFace->gotoAndStop("remaining");
}

void CaptureHeader::show(bool withBackButton) {
    sheepListButton->gotoAndPlay("show");
    countBoard->gotoAndPlay("show");
    if (withBackButton) {
        backButton->setVisible(true);
        backButton->gotoAndPlay("show");
    }
}

void CaptureHeader::playLoop() {
    // At "hidden" the back button is drawn transparent; hidden it takes no tap either.
    backButton->setVisible(backButton->currentLabel() != "hidden");
    // While the gauge is suspended, a waiting back-button switch below waits too.
    if (isSuspendExpGaugeAnimation) return;
    if (increaseFrame <= gaugeIncreaseFrames) {
        currentExp += increaseExp;
        // Calls 0 to 4 each add a fifth of the way; call 5 overwrites the sum with the target,
        // which removes its surplus step and any rounding error.
        if (increaseFrame == gaugeIncreaseFrames) {
            currentExp = targetExp;
            isFinishedGaugeAnimation = true;
        }
        if (currentExp >= totalExp) {
            // Both values carry the surplus over: going from 90 to 120 with a total of 100, the
            // second step reaches 102 and leaves current 2, target 20.
            targetExp -= totalExp;
            currentExp -= totalExp;
            if (expGaugeMaxCallback) {
                if (pro.captures().captureLevel() < data::Master::CaptureMaster::MAX_CAPTURE_LEVEL && gaugeMask_) {
                    gaugeMask_->setWidth(0);
                }
                setLevel(pro.captures().captureLevel());
                // Raised before the callback, so a callback that calls refreshGaugeForAfterLevelUp
                // directly can lower it again; in the other order the gauge would stay stopped.
                isSuspendExpGaugeAnimation = true;
                expGaugeMaxCallback();
                return;
            }
        }
        setExpGauge(currentExp, totalExp);
        ++increaseFrame;
    }
    if (isFinishedGaugeAnimation) {
        isFinishedGaugeAnimation = false;
        if (expGaugeAnimationFinishedCallback) expGaugeAnimationFinishedCallback();
    }
    // The face changes only once the hide animation has ended, so the player doesn't see the swap.
    if (needsChangeBackButton && backButton->currentLabel() == "hidden") {
        backButtonFace->gotoAndStop("finish");
        backButton->setVisible(true);
        backButton->gotoAndPlay("show");
        needsChangeBackButton = false;
    }
}

void CaptureHeader::setLevel(uint32_t level) {
    if (auto* field = text(levelGauge.get(), "level")) field->setText(std::to_string(level));
}

void CaptureHeader::setExpGauge(double current, double total) {
    if (pro.captures().captureLevel() >= data::Master::CaptureMaster::MAX_CAPTURE_LEVEL) {
        if (levelMaxGauge_) levelMaxGauge_->setVisible(true);
        return;
    }
    if (levelMaxGauge_) levelMaxGauge_->setVisible(false);
    if (!gaugeMask_) return;
    // A total of zero gives an empty gauge, and the finite test stops a NaN that clamp would let
    // through. With 30 of 120 and a bar of 200, the mask becomes 50 wide.
    const double share = total > 0 && std::isfinite(current / total) ? std::clamp(current / total, 0.0, 1.0) : 0.0;
    gaugeMask_->setWidth(barWidth_ * share);
}

void CaptureHeader::setExp(double current, double next) {
    currentExp = current;
    targetExp = current;
    totalExp = next;
    setExpGauge(currentExp, totalExp);
}

void CaptureHeader::addExp(double exp, bool isFirstLevel) {
    targetExp += exp;
    if (isFirstLevel) targetExp = std::min(targetExp, totalExp);
    // The step is measured from where the gauge stands, so a call during an animation keeps what
    // was still due: at 10 on the way to 30, adding 20 makes the target 50 and the step 8.
    increaseExp = (targetExp - currentExp) / gaugeIncreaseFrames;
    increaseFrame = 0;
}

void CaptureHeader::refreshGaugeForAfterLevelUp() {
    setLevel(pro.captures().captureLevel());
    // Comes before addExp because it resets the target to 0; addExp then animates up to the
    // experience held in the new level.
    setExp(0, pro.captures().captureNextExp());
    addExp(pro.captures().captureExp());
    isSuspendExpGaugeAnimation = false;
}

void CaptureHeader::setStageName(uint32_t no, const std::string& name, uint32_t level) {
    if (auto* field = text(namePlate.get(), "noText")) field->setText(std::to_string(no));
    if (auto* field = text(namePlate.get(), "stageNameText")) field->setText(name);
    auto* field = text(namePlate.get(), "levelText");
    if (!field) return;
    field->setText(std::to_string(level));
    setColor(field, level <= pro.captures().captureLevel() ? REACHED_COLOR : NOT_REACHED_COLOR);
}

void CaptureHeader::setCountBoard(uint32_t captured) {
    if (auto* field = text(countBoardFace.get(), "countText")) field->setText(std::to_string(captured));
}

void CaptureHeader::shakeCountBoard() {
    countBoard->gotoAndPlay("shake");
}

void CaptureHeader::changeBackButton() {
    if (backButtonMode == "finish") return;
    backButtonMode = "finish";
    needsChangeBackButton = true;
    const std::string label = backButton->currentLabel();
    // A button already at "hidden" needs no hiding, as playLoop's test for the switch then holds
    // at once.
    if (label == "show" || label == "showed") backButton->gotoAndPlay("hide");
}

void CaptureHeader::showBackButton() {
    // Takes over a waiting switch, so playLoop doesn't start the "show" animation a second time.
    if (needsChangeBackButton) {
        backButtonFace->gotoAndStop("finish");
        needsChangeBackButton = false;
    }
    backButton->setVisible(true);
    backButton->gotoAndPlay("show");
}

void CaptureHeader::dispose() {
    if (registered) pro.removeMoneyAndRainbowStoneChangedCallbacks(this);
    registered = false;
    expGaugeMaxCallback = nullptr;
    expGaugeAnimationFinishedCallback = nullptr;
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::Common
