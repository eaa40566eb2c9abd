/*
 * Draws one row of the missions list and turns a tap on its receive button into a callback. The
 * constructor looks the clips up by name and leaves the button dead; initialize then sets texts,
 * gauge, marks and button from one mission's numbers and keeps the reward for later. A live tap
 * hands those kept values to tapReceiveButtonCallback, so granting is left to whoever set it. A
 * clip the art lacks is skipped while the row is filled, and fillRewardItem is static so that the
 * received popup can draw the same reward.
 */
#include "scenes/Achievement/AchievementListContent.h"

#include <algorithm>
#include <cmath>

#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "system/MyClickManager.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::Achievement {

using utilities::MoneyUtils;

namespace {

constexpr const char* UNIT_COLOR = "#e6630f";
constexpr double MONEY_LETTER_SPACING = 1;
constexpr int MONEY_DECIMAL_SIZE = -3;

// Gives a bare pointer that the holder's child list keeps alive, so it must not be used once the
// field is taken out. A null holder, a missing name and a child of another class all end in a log
// line and null.
platform::TextField* textIn(const platform::DisplayObjectContainer* holder, const std::string& name) {
    auto* field = holder ? dynamic_cast<platform::TextField*>(holder->getChildByName(name).get()) : nullptr;
    if (!field) platform::Log::write("AchievementListContent: no text field \"" + name + "\" in the art");
    return field;
}

// Cuts the fraction off instead of rounding, so 12.9 becomes "12"; NaN and the infinities become
// "0".
std::string wholeText(double value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(value));
}

}  // namespace

AchievementListContent::AchievementListContent(system::MyClickManager& taps, lib::SoundMaster& sound)
    : taps(taps), sound(sound) {
    platform::ArtLibrary::instance().buildInto(*this, "AchievementListContent");
    frame = getChildAs<platform::MovieClip>("frame");
    icon = getChildAs<platform::MovieClip>("icon");
    gauge = getChildAs<platform::MovieClip>("gauge");
    rewardItem = getChildAs<platform::MovieClip>("rewardItem");
    receiveButton = getChildAs<platform::MovieClip>("receiveButton");
    completeMark = getChildAs<platform::MovieClip>("completeMark");
    fullCompleteMark = getChildAs<platform::MovieClip>("fullCompleteMark");
    descriptionText = textIn(this, "descriptionText");
    gaugeText = textIn(this, "gaugeText");
    // Dead until initialize has decided whether the reward can be taken.
    disableTapObject(receiveButton.get());
    if (receiveButton)
        taps.addEventListener(receiveButton, [this](platform::MouseEvent&) { tapReceiveButton(); });
}

AchievementListContent::~AchievementListContent() = default;

// Genre codes must match exactly. "mix" with 5 gives "Make 5 sheep by ruffling!", while "complete"
// ignores the target.
std::string AchievementListContent::descriptionOf(const std::string& genre, uint32_t target) {
    const std::string t = std::to_string(target);
    if (genre == "sheep_collection") return "Round up " + t + " kinds of sheep!";
    if (genre == "sheep_capture") return "Round up " + t + " sheep!";
    if (genre == "fever") return "Play Vuzevudido " + t + " times!";
    if (genre == "mix") return "Make " + t + " sheep by ruffling!";
    if (genre == "gacha") return "Spin the Wumbly Capsule " + t + " times!";
    if (genre == "factory") return "Create " + t + " items in your workshops!";
    if (genre == "complete") return "Complete all Daily Missions!";
    return "Undefined";
}

void AchievementListContent::fillRewardItem(platform::MovieClip& item, const std::string& rewardType, double rewardNum) {
    const bool money = rewardType == "money";
    item.gotoAndStop(money ? "money" : "other");
    // The inner clip is looked up after the frame change, so that it belongs to the face now
    // showing.
    auto mc = item.getChildAs<platform::MovieClip>("mc");
    if (!mc) {
        platform::Log::write("AchievementListContent: the reward item has no inner clip");
        return;
    }
    platform::TextField* num = textIn(mc.get(), "numText");
    if (num) {
        num->setWordWrap(false);
        num->setAutoSize(platform::TextFieldAutoSize::Left);
        if (money) {
            num->setStyleSheet(MoneyUtils::generateStyle(MONEY_LETTER_SPACING));
            num->setHtmlText(MoneyUtils::generateFormattedHtml(MoneyUtils::convertToOriginalUnitFormat(rewardNum),
                                                               {}, UNIT_COLOR, MONEY_DECIMAL_SIZE));
        } else {
            num->setText("\u00d7 " + wholeText(rewardNum));
        }
    }
    // The reward code doubles as the frame label of the icon.
    if (!money) {
        if (auto rewardIcon = mc->getChildAs<platform::MovieClip>("icon")) rewardIcon->gotoAndStop(rewardType);
    }
    // Measured last, because text and icon can both change the width: a clip 120 wide goes to x
    // -60.
    mc->setX(-mc->width() / 2);
}

void AchievementListContent::initialize(int32_t no, const std::string& achievementType, const std::string& genre,
                             uint32_t total, uint32_t current, const std::string& rewardType, double rewardNum,
                             bool isReceived) {
    this->no = no;
    this->achievementType = achievementType;
    this->rewardType = rewardType;
    this->rewardNum = rewardNum;
    if (frame) frame->gotoAndStop(achievementType);
    if (icon) icon->gotoAndStop(genre);
    if (descriptionText) descriptionText->setText(descriptionOf(genre, total));
    // The text shows the raw count while the bar stops at full: 12 of 10 reads "12/10" with a
    // scale of 1, and 3 of 10 gives 0.3.
    if (gaugeText) gaugeText->setText(std::to_string(current) + "/" + std::to_string(total));
    // A target of 0 counts as reached: no division, a full bar.
    const double ratio = total == 0 ? 1 : std::min(1.0, static_cast<double>(current) / total);
    if (gauge) {
        gauge->setScaleX(ratio);
        // An empty bar is hidden rather than left at scale 0, which no hit test can invert.
        gauge->setVisible(ratio > 0);
    }
    if (rewardItem) fillRewardItem(*rewardItem, rewardType, rewardNum);

    const bool reached = current >= total;
    // The flag alone is not enough: with 2 of 5 and isReceived true, the row still shows its
    // reward, and the button stays visible but dead.
    const bool received = reached && isReceived;
    const bool daily = achievementType == "daily";
    if (completeMark) completeMark->setVisible(received && daily);
    if (fullCompleteMark) fullCompleteMark->setVisible(received && !daily);
    if (rewardItem) rewardItem->setVisible(!received);
    receivable = isReceivable(total, current, isReceived);
    if (receiveButton) {
        receiveButton->setVisible(!received);
        receiveButton->gotoAndStop(receivable ? "enable" : "disable");
        if (receivable) {
            enableTapObject(receiveButton.get());
        } else {
            disableTapObject(receiveButton.get());
        }
    }
}

void AchievementListContent::tapReceiveButton() {
    if (!receivable) return;
    // Dead from the tap on: a second tap before the list is rebuilt must not receive again.
    receivable = false;
    disableTapObject(receiveButton.get());
    sound.playSE("BUTTON");
    // The strings go out as references to the row's own fields, so the row has to outlive this
    // call.
    if (tapReceiveButtonCallback) tapReceiveButtonCallback(achievementType, no, rewardType, rewardNum);
}

void AchievementListContent::dispose() {
    // Dropped first, so that a disposed row can no longer reach the popup that set it.
    tapReceiveButtonCallback = nullptr;
    taps.removeEventListenerAll(this);
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::Achievement
