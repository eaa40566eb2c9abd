/*
 * Shows one grade-up in two stages: initialize() picks the workshop or landmark frame and fills
 * its parts with the old and new values, then didAppear() plays those parts in through a chain of
 * delays. The chain advances only through playLoop(), and its last step sets the flag that lets
 * the close button work. Helpers look parts up by name inside the chosen frame's clip and skip the
 * ones that are not there, so incomplete art leaves gaps instead of stopping the popup.
 */
#include "scenes/MainGame/FactoryGradeUpPop/FactoryGradeUpPop.h"

#include "Pro.h"
#include "data/Master/DecorationMaster.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/MainGame/FactoryPop/UpgradeText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::FactoryGradeUpPop {

using FactoryPop::UpgradeText;
using platform::MovieClip;
using platform::TextField;

namespace {

// The rank-icon and star look of a landmark's grade: the first look at grade 1, the top look above.
int decorationLook(uint32_t grade) {
    return grade <= 1 ? 1 : 5;
}

}  // namespace

FactoryGradeUpPop::FactoryGradeUpPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    // Puts the popup's origin at the centre of the stage; setSales() relies on this when it
    // converts stage positions.
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    background = getChildAs<MovieClip>("background");
    popMc = getChildAs<MovieClip>("popMc");
    closeButton = getChildAs<MovieClip>("closeButton");
    registerButtons({closeButton});
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) {
        // The reveal can still be running when a tap arrives, so the handler checks the flag
        // itself.
        if (!closeLive) return;
        playSE("BUTTON");
        close();
    });
}

// Gives null for every name until initialize() has found mc, so callers test the result.
std::shared_ptr<MovieClip> FactoryGradeUpPop::part(const char* name) const {
    return mc ? mc->getChildAs<MovieClip>(name) : nullptr;
}

// The holder keeps ownership of the returned field. A null holder, a missing child and a child
// that is not a text field all give null and a log line.
TextField* FactoryGradeUpPop::text(const std::shared_ptr<MovieClip>& holder, const char* name) const {
    auto* field = holder ? dynamic_cast<TextField*>(holder->getChildByName(name).get()) : nullptr;
    if (!field) platform::Log::write(logName() + ": no text field " + name + " in the art");
    return field;
}

void FactoryGradeUpPop::initialize(uint32_t popType, uint32_t facilityNo, uint32_t rank, uint32_t newGrade) {
    const bool decoration = popType == POP_TYPE_DECORATION;
    if (popMc) {
        popMc->gotoAndStop(decoration ? "decoration" : "factory");
        // The clip is looked up after the frame change, so that it is the one belonging to the
        // chosen frame.
        mc = popMc->getChildAs<MovieClip>("mc");
    }
    // Both set-up methods dereference this table without a test of their own, so this check has to
    // come first.
    if (!services->master.facility) {
        platform::Log::write(logName() + ": no facility table; nothing to show");
        return;
    }
    if (decoration) {
        setUpDecoration(facilityNo, rank, newGrade);
    } else {
        setUpFactory(facilityNo, rank, newGrade);
    }
}

void FactoryGradeUpPop::setIcon(const char* name, int frameLook, uint32_t rank, bool showRank) {
    auto iconClip = part(name);
    if (!iconClip) return;
    if (auto frame = iconClip->getChildAs<MovieClip>("frame")) frame->gotoAndStop(frameLook);
    if (auto num = iconClip->getChildAs<MovieClip>("num")) {
        // Landmarks pass false here: their icon shows a frame look but no rank number.
        num->setVisible(showRank);
        if (showRank) num->gotoAndStop(static_cast<int>(rank));
    }
}

void FactoryGradeUpPop::setSales(const char* name, double value, double centreX) {
    auto holder = part(name);
    if (!holder) return;
    // The amount is written before the holder is placed, because the holder's width depends on the
    // text.
    UpgradeText::setMoney(text(holder, "salesText"), value, 1, -3, platform::TextFieldAutoSize::Left);
    // The art's coordinates are the popup's, whose origin is the stage's centre.
    holder->setX(centreX - platform::Stage::DESIGN_WIDTH / 2.0 - holder->width() / 2);
}

void FactoryGradeUpPop::setUpFactory(uint32_t facilityNo, uint32_t rank, uint32_t newGrade) {
    const Pro& pro = services->pro;
    // The old grade is one below the new one: 3 gives 2. Grades 0 and 1 give 1, since subtracting
    // from an unsigned 0 would wrap to a huge number.
    const uint32_t before = newGrade > 1 ? newGrade - 1 : 1;
    if (auto star = part("gradeStar")) {
        if (auto starClip = star->getChildAs<MovieClip>("star")) starClip->gotoAndStop(static_cast<int>(newGrade));
    }
    if (auto image = part("mainImage"))
        image->gotoAndStop(services->master.facility->code(facilityNo) + "_1");
    // A workshop's frame look is the grade number itself, and both icons show the same rank, since
    // only the grade has changed.
    setIcon("beforeRankIcon", static_cast<int>(before), rank, true);
    setSales("beforeSales", pro.factorySalesPerDay(facilityNo, rank, before), BEFORE_SALES_X);
    setIcon("afterRankIcon", static_cast<int>(newGrade), rank, true);
    setSales("afterSales", pro.factorySalesPerDay(facilityNo, rank, newGrade), AFTER_SALES_X);
}

void FactoryGradeUpPop::setUpDecoration(uint32_t facilityNo, uint32_t rank, uint32_t newGrade) {
    const auto& facility = *services->master.facility;
    const uint32_t before = newGrade > 1 ? newGrade - 1 : 1;
    const auto r = static_cast<int32_t>(rank);
    if (auto star = part("gradeStar")) {
        if (auto starClip = star->getChildAs<MovieClip>("star")) starClip->gotoAndStop(decorationLook(newGrade));
    }
    // The landmark table is tested separately: without it the picture keeps its frame while the
    // percentages are still filled in.
    if (auto image = part("mainImage"); image && services->master.decoration) {
        image->gotoAndStop(services->master.decoration->code(facilityNo) + (newGrade <= 1 ? "_1" : "_2"));
    }
    // Going from grade 1 to 2 changes the look from 1 to 5. From 2 to 3 both icons have look 5,
    // and just the percentages can tell the grades apart.
    setIcon("beforeRankIcon", decorationLook(before), rank, false);
    if (TextField* field = text(mc, "beforePercentageText")) {
        field->setText(UpgradeText::percentage(facility.rate(facilityNo, r, static_cast<int32_t>(before), true)));
    }
    setIcon("afterRankIcon", decorationLook(newGrade), rank, false);
    if (TextField* field = text(mc, "afterPercentageText")) {
        field->setText(UpgradeText::percentage(facility.rate(facilityNo, r, static_cast<int32_t>(newGrade), true)));
    }
}

void FactoryGradeUpPop::willAppear() {
    BasePopUp::willAppear();
    // Cleared at each appearance, so a popup shown a second time waits for its reveal again.
    closeLive = false;
}

void FactoryGradeUpPop::playPart(const char* name) {
    if (auto clip = part(name)) clip->gotoAndPlay("show");
}

void FactoryGradeUpPop::didAppear() {
    platform::Log::write(logName() + ".didAppear()");
    gotoAndPlay("show");
    // Each wait starts at the step before, so after the start the title comes at frame 30, the
    // star at 45, the sound at 50, the amounts at 60 and the close button at 90.
    auto first = std::make_shared<lib::delay::Delay>(TITLE_DELAY_FRAMES, [this] { playPart("title"); });
    delays.add(first->chain(STAR_DELAY_FRAMES, [this] { playPart("gradeStar"); })
                   ->chain(SOUND_DELAY_FRAMES, [this] { playSE("GRADE_UP_POP"); })
                   ->chain(POP_DELAY_FRAMES, [this] { playPart("pop"); })
                   ->chain(CLOSE_DELAY_FRAMES, [this] {
                       if (closeButton) closeButton->gotoAndPlay("show");
                       closeLive = true;
                       enableButtons();
                   }));
}

void FactoryGradeUpPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
}

void FactoryGradeUpPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    // Pending steps capture this popup, so they are dropped before the base is disposed.
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::FactoryGradeUpPop
