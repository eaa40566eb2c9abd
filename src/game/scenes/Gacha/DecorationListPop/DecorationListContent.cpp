/*
 * Fills one row of the list from master data. The level picks the locked or the unlocked frame,
 * and only an unlocked row goes on to set its picture, name and percentage; the grade affects both
 * the picture and the bonus.
 */
#include "scenes/Gacha/DecorationListPop/DecorationListContent.h"

#include <cassert>
#include <cmath>
#include <string>

#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Gacha/DecorationIcon.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::Gacha::DecorationListPop {

using platform::Log;

namespace {

const std::string kName = "DecorationListContent";

}  // namespace

DecorationListContent::DecorationListContent(const data::Master::Master& master) : master(master) {
    assert(master.decoration && master.facility);
    platform::ArtLibrary::instance().buildInto(*this, "DecorationListPop.ListContent");
}

void DecorationListContent::initialize(uint32_t decoNo, uint32_t level, uint32_t grade) {
    if (level < 1) {
        gotoAndStop("locked");
        return;
    }
    // Checked after the level, so a locked row with grade 0 logs nothing. Grade 5 becomes 1 here,
    // and both the "_1" picture and the rate below then use 1.
    if (grade < 1 || grade > 2) {
        Log::write(kName + ": landmark " + std::to_string(decoNo) + " has grade " + std::to_string(grade) +
                   "; it reads as grade 1");
        grade = 1;
    }
    // The frame changes before the icon and the texts are looked up, so the lookups find the
    // children of the unlocked layout.
    gotoAndStop("unlocked");
    DecorationIcon::show(*master.decoration, getChildAs<platform::MovieClip>("icon").get(), decoNo,
                         grade <= 1 ? "_1" : "_2", kName);
    if (auto* nameText = Common::RewardText::field(this, "nameText", kName)) {
        nameText->setText(master.decoration->name(decoNo));
    }
    if (auto* percentageText = Common::RewardText::field(this, "percentageText", kName)) {
        const double bonus =
            master.facility->rate(decoNo, static_cast<int32_t>(level), static_cast<int32_t>(grade), true);
        // The spacing is set before the text, because a default format applies to text assigned
        // after it.
        platform::TextFormat format = percentageText->defaultTextFormat();
        format.letterSpacing = PERCENTAGE_LETTER_SPACING;
        percentageText->setDefaultTextFormat(format);
        percentageText->setText(std::to_string(utilities::MoneyUtils::wholePercent(bonus)) + "%");
    }
}

}  // namespace tovinka::scenes::Gacha::DecorationListPop
