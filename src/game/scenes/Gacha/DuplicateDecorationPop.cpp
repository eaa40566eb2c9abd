/*
 * Finds the art's clips and text fields once in the constructor and refills them for a landmark
 * number on each initialize. It only displays the payment: the amount is read from the player
 * state, and no money is added here.
 */
#include "scenes/Gacha/DuplicateDecorationPop.h"

#include <string>

#include "Pro.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Gacha/CloseButton.h"
#include "scenes/Gacha/DecorationIcon.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Gacha {

using platform::MovieClip;

namespace {

constexpr double PRICE_LETTER_SPACING = 1;
constexpr int PRICE_DECIMAL_SIZE = -5;

}  // namespace

DuplicateDecorationPop::DuplicateDecorationPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, "DuplicateDecorationPop");
    background = getChildAs<MovieClip>("background");
    closeButton = getChildAs<MovieClip>("closeButton");
    icon = getChildAs<MovieClip>("icon");
    decoNameLabel = getChildAs<MovieClip>("decoNameLabel");
    // The name field lies inside decoNameLabel, so moving the label moves the name with it; the
    // price field is a direct child of the popup.
    decoNameText = Common::RewardText::field(decoNameLabel.get(), "decoNameText", logName());
    priceText = Common::RewardText::field(this, "priceText", logName());
    CloseButton::attach(services, *this, closeButton);
}

void DuplicateDecorationPop::initialize(uint32_t decoNo) {
    const data::Master::DecorationMaster& decorations = *services->master.decoration;
    if (decoNameText) {
        decoNameText->setAutoSize(platform::TextFieldAutoSize::Right);
        decoNameText->setText(decorations.name(decoNo));
    }
    // Runs after setText because the width depends on the name. With the label's right edge at its
    // origin, a width of 100 gives x = 370, so the name spans 270 to 370 around 320.
    if (decoNameLabel) decoNameLabel->setX(NAME_CENTRE_X + decoNameLabel->width() / 2);
    DecorationIcon::show(decorations, icon.get(), decoNo, "_1", logName());
    // The figure matches what GachaDraw paid as long as nothing the price depends on changes
    // between the draw and this call.
    Common::RewardText::setMoney(priceText, services->pro.duplicateDecoPrice(), PRICE_LETTER_SPACING,
                                 PRICE_DECIMAL_SIZE);
}

void DuplicateDecorationPop::didAppear() {
    BasePopUp::didAppear();
    playSE("DECO_GET_2");
}

void DuplicateDecorationPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
}

void DuplicateDecorationPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Gacha
