/*
 * Draws one row of an upgrade list, for a workshop or a landmark, and passes its rank-up and
 * grade-up taps on to callbacks. initialize() ties the row to a facility, and refresh() reads
 * levels, values and prices, stores the prices in the row and redraws it. The button drawing and
 * the taps work from those stored prices and from the flags for unlocked, top rank, top grade and
 * pushed. An accepted tap holds its button in the pushed look until a delay, advanced by
 * playLoop(), releases it. The row itself takes no money or stones; that is left to the callbacks.
 */
#include "scenes/MainGame/FactoryPop/FactoryListContent.h"

#include <cmath>

#include "Pro.h"
#include "data/Master/DecorationMaster.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/MainGame/FactoryPop/UpgradeText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::FactoryPop {

using platform::MovieClip;
using platform::TextField;
using platform::TextFieldAutoSize;

namespace {

// The rank-icon look of a landmark's grade: the first look at grade 1, the top look above.
int decorationFrameLook(uint32_t grade) {
    return grade <= 1 ? 1 : 5;
}

std::shared_ptr<MovieClip> childClip(const std::shared_ptr<MovieClip>& parent, const char* name) {
    return parent ? parent->getChildAs<MovieClip>(name) : nullptr;
}

// The parent keeps ownership of the field. A missing child and one that is not a text field both
// give null.
TextField* childText(const std::shared_ptr<MovieClip>& parent, const char* name) {
    return parent ? dynamic_cast<TextField*>(parent->getChildByName(name).get()) : nullptr;
}

void goTo(const std::shared_ptr<MovieClip>& clip, const char* label) {
    if (clip) clip->gotoAndStop(label);
}

void setShown(const std::shared_ptr<platform::DisplayObject>& obj, bool shown) {
    if (obj) obj->setVisible(shown);
}

}  // namespace

FactoryListContent::FactoryListContent(const common::Services& services) : services(services) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    icon = getChildAs<MovieClip>("icon");
    rankIcon = getChildAs<MovieClip>("rankIcon");
    nameText = getChildAs<TextField>("nameText");
    arrowIcon = getChildAs<MovieClip>("arrowIcon");
    rankUpButton = getChildAs<MovieClip>("rankUpButton");
    gradeUpButton = getChildAs<MovieClip>("gradeUpButton");
    rankUpAttentionMark = getChildAs<MovieClip>("rankUpAttentionMark");
    gradeUpAttentionMark = getChildAs<MovieClip>("gradeUpAttentionMark");
    rankIconEffect = getChildAs<MovieClip>("rankIconEffect");
    rankMaxBoard = getChildAs<MovieClip>("rankMaxBoard");
    currentRankInfo = getChildAs<MovieClip>("currentRankInfo");
    nextRankInfo = getChildAs<MovieClip>("nextRankInfo");
    backFrame = getChildAs<MovieClip>("backFrame");
    unlockCover = getChildAs<MovieClip>("unlockCover");
    // The frame alone sets the row height, so effects or marks reaching past it do not spread the
    // rows; without a frame the whole row is measured.
    rowHeight_ = backFrame ? backFrame->height() : height();
    // The marks and the cover are pictures only: taps reach the buttons under them.
    for (MovieClip* picture : {rankUpAttentionMark.get(), gradeUpAttentionMark.get(), unlockCover.get()}) {
        disableTapObject(picture);
    }
    services.clickManager.addEventListener(rankUpButton,
                                           [this](platform::MouseEvent&) { tapRankUpButton(); });
    services.clickManager.addEventListener(gradeUpButton,
                                           [this](platform::MouseEvent&) { tapGradeUpButton(); });
}

// A cost of zero, a negative one, infinity and NaN mean that there is no valid price, so they are
// never affordable, whatever is held. Otherwise an equal amount is enough: 500 held covers a cost
// of 500.
bool FactoryListContent::isAffordable(double cost, double held) {
    return std::isfinite(cost) && cost > 0 && held >= cost;
}

// Each kind of problem has its own flag, passed in by the caller, so repeated refreshes do not
// fill the log with the same line.
void FactoryListContent::logOnce(bool& logged, const std::string& what) {
    if (logged) return;
    logged = true;
    platform::Log::write("FactoryListContent: facility " + std::to_string(facilityNo) + " " + what);
}

void FactoryListContent::initialize(uint32_t no) {
    facilityNo = no;
    const data::Master::Master& master = services.master;
    std::string name;
    if (!isDecoration()) {
        // Workshop rows count as unlocked without a check; landmarks depend on what the player
        // has.
        isUnlocked = true;
        if (master.facility) name = master.facility->name(no);
        goTo(backFrame, "factory");
    } else {
        isUnlocked = services.pro.hasDecoration(no);
        if (master.decoration) name = master.decoration->name(no);
        goTo(backFrame, "decoration");
    }
    if (name.empty()) platform::Log::write("FactoryListContent: facility " + std::to_string(no) + " has no name in the master data");
    if (nameText) nameText->setText(name);
    setShown(unlockCover, !isUnlocked);
    // Comes last, because refresh() reads the facility number and the unlocked flag set above.
    refresh();
}

FactoryListContent::Levels FactoryListContent::readLevels() {
    const Pro& pro = services.pro;
    const uint32_t maxRank = isDecoration() ? DECORATION_MAX_RANK : FACTORY_MAX_RANK;
    const uint32_t maxGrade = isDecoration() ? DECORATION_MAX_GRADE : FACTORY_MAX_GRADE;
    Levels l{};
    l.rank = isDecoration() ? pro.currentDecorationLevel(facilityNo) : pro.currentFactoryLevel(facilityNo);
    l.grade = isDecoration() ? pro.currentDecorationGrade(facilityNo) : pro.currentFactoryGrade(facilityNo);
    // A stored grade of 0 is raised to 1 before the next grade is worked out, so the row offers
    // grade 2 and not grade 1.
    if (l.grade == 0) {
        logOnce(loggedGrade, "has grade 0 in the save; shown at grade 1");
        l.grade = 1;
    }
    l.nextRank = l.rank + 1;
    l.nextGrade = l.grade + 1;
    // At the top, current and next become the same, which keeps lookups within the range. If the
    // top rank were 100, a stored 99 would give 99 and 100, while 100 or more would give 100 and
    // 100 and set isMaxRank. Grades work the same way.
    if (l.rank >= maxRank) {
        l.rank = l.nextRank = maxRank;
        isMaxRank = true;
    }
    if (l.grade >= maxGrade) {
        l.grade = l.nextGrade = maxGrade;
        isMaxGrade = true;
    }
    return l;
}

void FactoryListContent::refresh() {
    const Pro& pro = services.pro;
    const auto& master = services.master;
    // A locked row, or one without its tables, has no values to draw, so just its buttons are
    // brought up to date.
    if (!isUnlocked || !master.facility || !master.price) {
        drawButtonStates();
        return;
    }
    const Levels l = readLevels();
    double value = 0;
    double nextValue = 0;
    if (isDecoration()) {
        value = master.facility->rate(facilityNo, static_cast<int32_t>(l.rank), static_cast<int32_t>(l.grade), true);
        // The preview raises the rank alone and keeps the current grade, since it shows what the
        // rank-up button would bring.
        nextValue =
            master.facility->rate(facilityNo, static_cast<int32_t>(l.nextRank), static_cast<int32_t>(l.grade), true);
    } else {
        value = pro.factorySalesPerDay(facilityNo, l.rank, l.grade);
        nextValue = pro.factorySalesPerDay(facilityNo, l.nextRank, l.grade);
    }
    showIcon(l.grade);
    // Both prices are stored before the buttons are drawn: the button states compare them with
    // what is held, and the taps hand them to the callbacks.
    price = master.price->rankUpPrice(facilityNo, static_cast<int32_t>(l.nextRank));
    rainbowStone = master.price->gradeUpStone(facilityNo, static_cast<int32_t>(l.nextGrade));
    // 1e308 is close to the largest double, so this asks whether there is a usable price at all,
    // not whether the player can pay it. At the top rank no next price is expected, so nothing is
    // logged.
    if (!isMaxRank && !isAffordable(price, 1e308)) logOnce(loggedPrice, "has no rank-up price for the next rank");
    if (!isMaxGrade && !isAffordable(rainbowStone, 1e308)) {
        logOnce(loggedStone, "has no grade-up stones for the next grade");
    }

    setShown(rankMaxBoard, false);
    if (auto num = childClip(rankIcon, "num")) num->gotoAndStop(static_cast<int>(l.rank));
    if (auto frame = childClip(rankIcon, "frame")) {
        // A workshop has a frame for each grade, while a landmark uses just frames 1 and 5.
        frame->gotoAndStop(isDecoration() ? decorationFrameLook(l.grade) : static_cast<int>(l.grade));
    }
    drawRankInfo(currentRankInfo, l.rank, value, false);
    drawRankInfo(nextRankInfo, l.nextRank, nextValue, true);
    drawButtonStates();
    goTo(arrowIcon, "rankup");
    drawButtonTexts(l.grade);
    setShown(rankMaxBoard, isMaxRank);
    // At the top rank there is nothing to compare with, so the current panel moves to the
    // right-hand place and the next panel and arrow are hidden.
    if (currentRankInfo) currentRankInfo->setX(isMaxRank ? RIGHT_FRAME_X : LEFT_FRAME_X);
    setShown(nextRankInfo, !isMaxRank);
    setShown(arrowIcon, !isMaxRank);
}

void FactoryListContent::showIcon(uint32_t grade) {
    auto mc = childClip(icon, "mc");
    if (!mc) return;
    const auto& master = services.master;
    std::string label;
    if (isDecoration()) {
        if (master.decoration) label = master.decoration->code(facilityNo) + (grade <= 1 ? "_1" : "_2");
    } else {
        // The facility table is not tested here because refresh() returns before this call when it
        // is missing.
        label = master.facility->productCode(facilityNo);
    }
    // Frame 0 means the timeline has no such label. Testing first leaves the old picture in place
    // instead of sending the clip to an unknown label.
    if (label.empty() || mc->timeline()->frameOfLabel(label) == 0) {
        logOnce(loggedIcon, "has no icon frame \"" + label + "\"; the icon stays as it was");
        return;
    }
    mc->gotoAndStop(label);
}

void FactoryListContent::drawRankInfo(const std::shared_ptr<MovieClip>& panel, uint32_t rank, double value, bool isNext) {
    if (!panel) return;
    if (auto num = childClip(childClip(panel, "rank"), "num")) num->gotoAndStop(static_cast<int>(rank));
    auto sales = childClip(panel, "sales");
    TextField* percentageText = childText(panel, "percentageText");
    if (isDecoration()) {
        setShown(sales, false);
        if (!percentageText) return;
        percentageText->setVisible(true);
        // Sizing mode and text come before the placing, since the width used for centring is that
        // of the final text: 100 wide gives x -50.
        UpgradeText::fitToText(*percentageText, TextFieldAutoSize::Center);
        percentageText->setText(UpgradeText::percentage(value));
        percentageText->setX(-percentageText->width() / 2);
        return;
    }
    if (percentageText) percentageText->setVisible(false);
    if (!sales) return;
    sales->setVisible(true);
    TextField* priceText = childText(sales, "priceText");
    if (!isNext) {
        UpgradeText::setMoney(priceText, value, 1, -5, TextFieldAutoSize::Left);
        // Here the coin and the text are centred as one block, so the whole clip is moved by half
        // its width.
        sales->setX(-sales->width() / 2);
        return;
    }
    UpgradeText::setMoney(priceText, value, 1, -4, TextFieldAutoSize::Center);
    // Here the text stays centred and the icons are set around it, so the width is read after the
    // amount is written. With text 80 wide and icons 20 wide, the coin goes to -50 and the up icon
    // to 50.5.
    const double textWidth = priceText ? priceText->width() : 0;
    if (auto coin = childClip(sales, "coinIcon")) coin->setX(-(textWidth / 2 + coin->width() / 2));
    if (auto up = childClip(sales, "upIcon")) up->setX(textWidth / 2 + up->width() / 2 + 0.5);
}

void FactoryListContent::drawButtonTexts(uint32_t grade) {
    if (!isMaxRank) {
        UpgradeText::setMoney(childText(rankUpButton, "priceText"), price, 1.5, -5, TextFieldAutoSize::Center);
    }
    if (isMaxGrade) return;
    if (TextField* countText = childText(gradeUpButton, "countText")) {
        // The number is the current grade, which is also the count of the upgrade on offer: at
        // grade 1 the step to grade 2 reads "Upg. #1".
        countText->setText("Upg. #" + std::to_string(grade));
    }
    if (TextField* stoneText = childText(gradeUpButton, "priceText")) {
        // A non-finite count shows "-", because converting it to an integer is undefined.
        stoneText->setText(std::isfinite(rainbowStone) ? std::to_string(static_cast<long long>(rainbowStone)) : "-");
    }
}

void FactoryListContent::drawButtonStates() {
    // A locked row takes no taps on either button, and their frames are left as they are.
    if (!isUnlocked) {
        disableTapObject(rankUpButton.get());
        disableTapObject(gradeUpButton.get());
        return;
    }
    // The grade-up button is drawn first because drawRankUpButton() may switch its taps off again
    // during a rank-up push; in the other order that hold would be lost.
    drawGradeUpButton();
    drawRankUpButton();
}

void FactoryListContent::drawGradeUpButton() {
    if (!gradeUpButton) return;
    // The top grade is tested before the push, so the upgrade that reaches it shows "max" at once
    // and not "pushed".
    if (isMaxGrade) {
        disableTapObject(gradeUpButton.get());
        gradeUpButton->gotoAndStop("max");
        setShown(gradeUpAttentionMark, false);
        return;
    }
    if (auto rate = childClip(gradeUpButton, "rateNumber")) rate->gotoAndStop(isDecoration() ? 2 : 3);
    // While pushed, the button takes no taps whatever the player can pay, and the attention mark
    // keeps its last state until the release.
    if (isGradeUpPushed) {
        gradeUpButton->gotoAndStop("pushed");
        disableTapObject(gradeUpButton.get());
        return;
    }
    const bool canPay = isAffordable(rainbowStone, services.pro.rainbowStone());
    gradeUpButton->gotoAndStop(canPay ? "enable" : "disable");
    if (canPay) {
        enableTapObject(gradeUpButton.get());
    } else {
        disableTapObject(gradeUpButton.get());
    }
    setShown(gradeUpAttentionMark, canPay);
}

void FactoryListContent::drawRankUpButton() {
    if (!rankUpButton) return;
    // A rank-up push holds both buttons, even once the rank has reached its top.
    if (isRankUpPushed) disableTapObject(gradeUpButton.get());
    // As with grades, the top rank wins over the pushed look.
    if (isMaxRank) {
        disableTapObject(rankUpButton.get());
        rankUpButton->gotoAndStop("max");
        setShown(rankUpAttentionMark, false);
        return;
    }
    if (isRankUpPushed) {
        rankUpButton->gotoAndStop("pushed");
        disableTapObject(rankUpButton.get());
        return;
    }
    const bool canPay = isAffordable(price, services.pro.money());
    rankUpButton->gotoAndStop(canPay ? "enable" : "disable");
    if (canPay) {
        enableTapObject(rankUpButton.get());
    } else {
        disableTapObject(rankUpButton.get());
    }
    setShown(rankUpAttentionMark, canPay);
}

// The delay keeps a reference to the flag, so it must be a member of this row; a local variable
// would be gone when the delay fires.
void FactoryListContent::pushed(bool& flag) {
    if (rankIconEffect) rankIconEffect->gotoAndPlay("show");
    if (icon) icon->gotoAndPlay("start");
    flag = true;
    // Drawn after the flag is set, so the button is blocked at once and a quick second tap does
    // not buy again.
    drawButtonStates();
    delays.newDelay(PUSHED_FRAMES, [this, &flag] {
        flag = false;
        drawButtonStates();
    });
}

void FactoryListContent::tapRankUpButton() {
    // The flags are tested here as well as in the drawing, so a tap that still arrives is dropped.
    if (!isUnlocked || isMaxRank || isRankUpPushed || !tapRankUpButtonCallback) return;
    // The callback decides and returns true when the rank-up was made; on false the row plays no
    // effect and the button stays as it was.
    if (tapRankUpButtonCallback(price, facilityNo)) pushed(isRankUpPushed);
}

void FactoryListContent::tapGradeUpButton() {
    // A rank-up push blocks grade-ups too, but a grade-up push does not block rank-ups.
    if (!isUnlocked || isMaxGrade || isGradeUpPushed || isRankUpPushed || !tapGradeUpButtonCallback) return;
    if (tapGradeUpButtonCallback(rainbowStone, facilityNo)) pushed(isGradeUpPushed);
}

// Without this step a pushed button would never be released.
void FactoryListContent::playLoop() {
    delays.playLoop();
}

void FactoryListContent::dispose() {
    services.clickManager.removeEventListenerAll(this);
    // Dropping the callbacks lets go of whatever they captured, and no later tap can reach their
    // owner.
    tapRankUpButtonCallback = nullptr;
    tapGradeUpButtonCallback = nullptr;
    // Pending releases point at this row and its flags, so they are dropped with it.
    delays.dispose();
    ClipCommon::dispose();
}

}  // namespace tovinka::scenes::MainGame::FactoryPop
