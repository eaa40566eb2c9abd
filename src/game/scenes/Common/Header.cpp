/*
 * Keeps a status bar in step with the player state. Money, stones and sales are rewritten by
 * change callbacks, the day dial by a callback each second, and the sheep counts by playLoop.
 * Writes are skipped while a value stays the same, and textWrites_ counts the text and colour
 * writes that do happen. The constructor registers this object with the game manager and the
 * player state, so unregister has to run before the object goes; dispose and the destructor both
 * call it.
 */
#include "scenes/Common/Header.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "Pro.h"
#include "data/GameManager.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "utilities/DrawUtils.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::Common {

using platform::Log;
using utilities::MoneyUtils;

namespace {

constexpr const char* UNIT_COLOR = "#e6630f";
constexpr double MONEY_LETTER_SPACING = 1.5;
constexpr int MONEY_DECIMAL_SIZE = -5;
constexpr double SALES_LETTER_SPACING = 1;
constexpr int SALES_DECIMAL_SIZE = -3;
// No colour a text can have: the first count step always writes its colour.
constexpr uint32_t UNSET_COLOR = 0xFFFFFFFF;

}  // namespace

Header::Header() : main(Main::getInstance()) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setName("header");
    recommendButton = getChildAs<platform::MovieClip>("recommendButton");
    achievementButton = getChildAs<platform::MovieClip>("achievementButton");
    menuButton = getChildAs<platform::MovieClip>("menuButton");
    attentionIcon_ = achievementButton ? achievementButton->getChildAs<platform::MovieClip>("attentionIcon") : nullptr;
    clock = getChildAs<platform::MovieClip>("clock");
    ougiMask_ = clock ? clock->getChildAs<platform::MovieClip>("ougiMask") : nullptr;
    clockHand_ = clock ? clock->getChildAs<platform::MovieClip>("clockHand") : nullptr;
    // The mask uncovers the dial's daylight face.
    if (auto daylight = clock ? clock->getChildByName("daylight") : nullptr; daylight && ougiMask_) {
        daylight->setMask(ougiMask_);
    }
    areaName_ = getChildAs<platform::MovieClip>("areaName");
    moneyText = text("moneyText");
    rainbowStoneText = text("rainbowStoneText");
    salesPerDayText = text("salesPerDayText");
    totalSheepCount = text("totalSheepCount");
    sheepCountSeparate = text("sheepCountSeparate");
    totalSheepCapacity = text("totalSheepCapacity");
    if (moneyText) moneyText->setStyleSheet(MoneyUtils::generateStyle(MONEY_LETTER_SPACING));
    if (salesPerDayText) salesPerDayText->setStyleSheet(MoneyUtils::generateStyle(SALES_LETTER_SPACING));
    countColor = UNSET_COLOR;
    if (attentionIcon_) {
        attentionIcon_->gotoAndStop(1);
        attentionIcon_->setVisible(false);
    }
    if (areaName_) areaName_->gotoAndStop("all");
    // Measured before everySecCallback below, which draws the first mask with this radius.
    clockRadius = clock ? clock->width() / 2 : 0;

    if (main && main->gameManager) {
        main->gameManager->addEverySecCallbacks(this);
    } else {
        Log::write("Header: no game manager; the dial is drawn only once");
    }
    if (main && main->pro) {
        main->pro->addMoneyAndRainbowStoneChangedCallbacks(this);
        main->pro->addSalesPerDayChangedCallbacks(this);
    }
    // Set even if the manager or the player state was absent, as unregister tests each of them
    // again. The three direct calls that follow fill the bar at once instead of waiting for the
    // first change or second.
    registered = true;
    everySecCallback();
    moneyAndStoneChangedCallback();
    salesPerDayChangedCallback();
    addToDisposeBag({recommendButton, achievementButton, menuButton});
}

Header::~Header() {
    unregister();
}

// A missing field is reported here, during construction, and stays null; the methods that write
// texts and colours accept that and skip it.
platform::TextField* Header::text(const std::string& name) const {
    auto* field = dynamic_cast<platform::TextField*>(getChildByName(name).get());
    if (!field) Log::write("Header: no text field \"" + name + "\" in the art");
    return field;
}

void Header::unregister() {
    if (!registered) return;
    // Cleared first, so the destructor does nothing more after a dispose.
    registered = false;
    if (!main) return;
    if (main->gameManager) main->gameManager->removeEverySecCallbacks(this);
    if (main->pro) {
        main->pro->removeMoneyAndRainbowStoneChangedCallbacks(this);
        main->pro->removeSalesPerDayChangedCallbacks(this);
    }
}

void Header::dispose() {
    // Comes before the base class disposes, so no callback can reach a header that is being taken
    // apart.
    unregister();
    ClipCommon::dispose();
}

double Header::dialDegrees(double elapsedSec) {
    // NaN needs its own test, because clamp works by comparison and would pass it through. A
    // negative time gives 0 degrees, and a time past the day gives the same angle as the day's
    // end.
    if (!std::isfinite(elapsedSec)) return 0;
    return std::clamp(elapsedSec, 0.0, Pro::SEC_PER_DAY) * DEGREES_PER_SEC;
}

void Header::everySecCallback() {
    const double elapsed = main && main->pro ? main->pro->clock().elapsedSec() : 0;
    if (!std::isfinite(elapsed) || elapsed < 0 || elapsed > Pro::SEC_PER_DAY) {
        Log::write("Header: elapsedSec " + std::to_string(elapsed) + " lies outside the day; the dial is clamped");
    }
    // Mask and hand take the same angle, so they cannot drift apart. Without a player state the
    // elapsed time is 0 and the hand stays at its start.
    const double degrees = dialDegrees(elapsed);
    if (ougiMask_) {
        utilities::DrawUtils::ougiCircle(ougiMask_->graphics(), 0, 0, clockRadius, START_DEGREES, degrees,
                                         MASK_COLOR);
    }
    if (clockHand_) clockHand_->setRotation(degrees);
}

void Header::moneyAndStoneChangedCallback() {
    if (!main || !main->pro) return;
    const std::string html = MoneyUtils::generateFormattedHtml(
        MoneyUtils::convertToOriginalUnitFormat(main->pro->money()), {}, UNIT_COLOR, MONEY_DECIMAL_SIZE);
    // Compared with the string last written, not with the field's content. A change in money too
    // small to alter the formatted text causes no write.
    if (moneyText && html != moneyHtml) {
        moneyHtml = html;
        moneyText->setHtmlText(html);
        ++textWrites_;
    }
    writeText(rainbowStoneText, std::to_string(main->pro->rainbowStone()));
}

void Header::salesPerDayChangedCallback() {
    if (!main || !main->pro) return;
    const std::string html = MoneyUtils::generateFormattedHtml(
        MoneyUtils::convertToOriginalUnitFormat(main->pro->sales().salesPerDay()), {}, UNIT_COLOR, SALES_DECIMAL_SIZE);
    if (salesPerDayText && html != salesHtml) {
        salesHtml = html;
        salesPerDayText->setHtmlText(html);
        ++textWrites_;
    }
}

void Header::playLoop() {
    if (!main || !main->pro) return;
    const Pro& pro = *main->pro;
    const uint32_t capacity = pro.totalSheepCapacity();
    // The number shown is fieldSheepCount, while the colour below depends on totalSheepCount, so
    // the full colour can appear with a lower number on display.
    writeText(totalSheepCount, std::to_string(pro.fieldSheepCount()));
    writeText(totalSheepCapacity, std::to_string(capacity));
    // Compared as counts, not as the unsigned room left, so a farm over its capacity shows full too.
    const uint32_t rgb = pro.totalSheepCount() >= capacity ? FULL_COLOR : NORMAL_COLOR;
    // Colours are written only when the state flips. With a capacity of 20, going from 19 to 20
    // sheep recolours the three fields once, and 21 changes nothing more.
    if (rgb == countColor) return;
    countColor = rgb;
    for (platform::TextField* field : {totalSheepCount, sheepCountSeparate, totalSheepCapacity}) {
        writeColor(field, rgb);
    }
}

void Header::writeText(platform::TextField* field, const std::string& value) {
    if (!field || field->text() == value) return;
    field->setText(value);
    ++textWrites_;
}

void Header::writeColor(platform::TextField* field, uint32_t rgb) {
    if (!field) return;
    // Starts from the field's own format, so font, size and the rest stay as they are and only the
    // colour changes.
    platform::TextFormat format = field->defaultTextFormat();
    format.color = rgb;
    field->setDefaultTextFormat(format);
    ++textWrites_;
}

void Header::updateAreaName(int32_t areaNo) {
    // The number is remembered even when the label falls back to "all", so a repeated call with
    // the same number does nothing.
    if (areaNo == currentViewingAreaNo) return;
    currentViewingAreaNo = areaNo;
    if (!areaName_) return;
    // Tested on the signed value before the casts below, so 0, a negative number or 6 shows "all"
    // and never reaches the level lookup.
    const bool pasture = areaNo >= 1 && areaNo <= 5;
    if (!pasture || !main || !main->pro || main->pro->currentAreaLevel(static_cast<uint32_t>(areaNo)) < 1 ||
        !main->master || !main->master->facility) {
        areaName_->gotoAndStop("all");
        return;
    }
    areaName_->gotoAndStop(main->master->facility->code(static_cast<uint32_t>(areaNo)));
}

void Header::refreshAchievementButtonAttention() {
    if (!main || !main->pro) return;
    // Has to come before the flag is read below, which would otherwise give the result of an
    // earlier update.
    main->pro->updateExistsCanReceiveRewardAchievement();
    if (!attentionIcon_) return;
    if (main->pro->missions().existsCanReceiveRewardAchievement()) {
        // Played only on the change from hidden to shown. Hiding rewinds to frame 1, so the next
        // showing starts from the beginning.
        if (!attentionIcon_->visible()) attentionIcon_->play();
        attentionIcon_->setVisible(true);
    } else {
        attentionIcon_->gotoAndStop(1);
        attentionIcon_->setVisible(false);
    }
}

}  // namespace tovinka::scenes::Common
