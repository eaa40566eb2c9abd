#include "scenes/CaptureGame/NewSheepPop.h"

#include "Main.h"
#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardRoad.h"
#include "scenes/Common/RewardText.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::CaptureGame {

using Common::RewardText;

namespace {

constexpr int SALES_DECIMAL_SIZE = -2;

}  // namespace

NewSheepPop::NewSheepPop() {
    platform::ArtLibrary::instance().buildInto(*this, "CaptureGame_NewSheepPop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    registerButtons({closeButton});
    if (main && main->myClickManager) {
        main->myClickManager->addEventListener(closeButton, [this](platform::MouseEvent&) {
            if (shouldClose()) return;
            Common::RewardRoad::playSE("BUTTON");
            close();
        });
    }
}

void NewSheepPop::initialize(uint32_t no) {
    sheepNo = no;
    const auto* master = main && main->master ? main->master->sheep.get() : nullptr;
    if (!master) return;
    auto plate = getChildAs<platform::MovieClip>("rankPlate");
    if (auto rank = plate ? plate->getChildAs<platform::MovieClip>("rankIcon") : nullptr) rank->gotoAndStop(master->rank(no));
    if (auto picture = getChildAs<platform::MovieClip>("sheepIcon")) picture->gotoAndStop(master->variety(no));
    if (auto* name = RewardText::field(this, "nameText", logName())) name->setText(master->name(no));
    if (auto* text = RewardText::field(this, "descriptionText", logName())) text->setText(master->description(no));
    if (main->pro) {
        RewardText::setMoney(RewardText::field(this, "salesText", logName()), main->pro->sheepSalesPerDay(no), 0,
                             SALES_DECIMAL_SIZE);
    }
}

void NewSheepPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
