/*
 * Shows one sheep kind in the book as captured, uncaptured or hidden. initialize picks the state
 * from the player's capture count and highest kind, and fills in icon, name and number for a
 * captured kind only.
 */
#include "scenes/PictureBook/Cell.h"

#include <string>

#include "Pro.h"
#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardText.h"

namespace tovinka::scenes::PictureBook {

namespace {

constexpr const char* OWNER = "PictureBook.Cell";

}  // namespace

Cell::Cell(const Pro& pro, const data::Master::SheepMaster& sheepKinds) : pro(pro), sheepKinds(sheepKinds) {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.PictureBook.Cell");
}

bool Cell::isCaptured() const {
    return pro.capturedTotalSheepCountBy(sheepNo) > 0;
}

void Cell::initialize(uint32_t no) {
    // Stored first because isCaptured reads it.
    sheepNo = no;
    // Kinds above the player's maximum are hidden and their frame is left as it was.
    if (no > pro.maxSheepNo()) {
        setVisible(false);
        return;
    }
    if (isCaptured()) {
        // The frame is switched before the parts inside it are looked up.
        gotoAndStop("captured");
        auto mc = Common::ArtPart::clip(this, "mc", OWNER);
        Common::ArtPart::clip(mc.get(), "sheepIcon", OWNER)->gotoAndStop(sheepKinds.variety(no));
        if (auto* name = Common::RewardText::field(mc.get(), "nameText", OWNER))
            name->setText(sheepKinds.name(no));
        if (auto* number = Common::RewardText::field(mc.get(), "noText", OWNER)) number->setText(std::to_string(no));
        // Taps land on the cell itself.
        mc->setMouseEnabled(false);
        mc->setMouseChildren(false);
    } else {
        gotoAndStop("uncaptured");
    }
    // Undoes an earlier hiding when the cell is given a kind within the maximum.
    setVisible(true);
}

}  // namespace tovinka::scenes::PictureBook
