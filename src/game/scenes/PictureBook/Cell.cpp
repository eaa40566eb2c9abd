#include "scenes/PictureBook/Cell.h"

#include <string>

#include "Main.h"
#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardText.h"

namespace tovinka::scenes::PictureBook {

namespace {

constexpr const char* OWNER = "PictureBook.Cell";

}  // namespace

Cell::Cell() {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.PictureBook.Cell");
}

bool Cell::isCaptured() const {
    const Main* root = Main::getInstance();
    return root && root->pro && root->pro->capturedTotalSheepCountBy(sheepNo) > 0;
}

void Cell::initialize(uint32_t no) {
    sheepNo = no;
    const Main* root = Main::getInstance();
    const Pro* pro = root ? root->pro.get() : nullptr;
    if (!pro || no > pro->maxSheepNo()) {
        setVisible(false);
        return;
    }
    if (isCaptured()) {
        gotoAndStop("captured");
        auto mc = Common::ArtPart::clip(this, "mc", OWNER);
        if (const auto* master = root->master ? root->master->sheep.get() : nullptr) {
            Common::ArtPart::clip(mc.get(), "sheepIcon", OWNER)->gotoAndStop(master->variety(no));
            if (auto* name = Common::RewardText::field(mc.get(), "nameText", OWNER)) name->setText(master->name(no));
        }
        if (auto* number = Common::RewardText::field(mc.get(), "noText", OWNER)) number->setText(std::to_string(no));
        // Taps land on the cell itself.
        mc->setMouseEnabled(false);
        mc->setMouseChildren(false);
    } else {
        gotoAndStop("uncaptured");
    }
    setVisible(true);
}

}  // namespace tovinka::scenes::PictureBook
