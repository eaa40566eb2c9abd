#include "scenes/Gacha/DuplicateDecorationPop.h"

#include <string>

#include "Main.h"
#include "Pro.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardRoad.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Gacha/CloseButton.h"
#include "scenes/Gacha/DecorationIcon.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Gacha {

using Common::RewardRoad;
using platform::Log;
using platform::MovieClip;

namespace {

constexpr double PRICE_LETTER_SPACING = 1;
constexpr int PRICE_DECIMAL_SIZE = -5;

}  // namespace

DuplicateDecorationPop::DuplicateDecorationPop() {
    platform::ArtLibrary::instance().buildInto(*this, "DuplicateDecorationPop");
    background = getChildAs<MovieClip>("background");
    closeButton = getChildAs<MovieClip>("closeButton");
    icon = getChildAs<MovieClip>("icon");
    decoNameLabel = getChildAs<MovieClip>("decoNameLabel");
    decoNameText = Common::RewardText::field(decoNameLabel.get(), "decoNameText", logName());
    priceText = Common::RewardText::field(this, "priceText", logName());
    CloseButton::attach(*this, closeButton);
}

void DuplicateDecorationPop::initialize(uint32_t decoNo) {
    const data::Master::Master* master = main ? main->master.get() : nullptr;
    const Pro* pro = RewardRoad::pro(logName());
    if (!master || !master->decoration || !pro) {
        Log::write(logName() + ": no master data or player state; landmark " + std::to_string(decoNo) +
                   " shows no texts");
        return;
    }
    if (decoNameText) {
        decoNameText->setAutoSize(platform::TextFieldAutoSize::Right);
        decoNameText->setText(master->decoration->name(decoNo));
    }
    if (decoNameLabel) decoNameLabel->setX(NAME_CENTRE_X + decoNameLabel->width() / 2);
    DecorationIcon::show(icon.get(), decoNo, "_1", logName());
    Common::RewardText::setMoney(priceText, pro->duplicateDecoPrice(), PRICE_LETTER_SPACING, PRICE_DECIMAL_SIZE);
}

void DuplicateDecorationPop::didAppear() {
    BasePopUp::didAppear();
    RewardRoad::playSE("DECO_GET_2");
}

void DuplicateDecorationPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
}

void DuplicateDecorationPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Gacha
