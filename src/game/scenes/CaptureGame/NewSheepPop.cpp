/*
 * Fills the panel from the sheep master and the player's sales figure, then runs it in through one
 * chain of delays that ends with the buttons going live. initialize() has to come before the popup
 * appears, because it measures the price and keeps the centred position in priceX, which later
 * steps put back after the panel jumps. Sharing opens a second popup inside this one, so
 * playLoop() steps the delays, the inner provider and the share popup together.
 */
#include "scenes/CaptureGame/NewSheepPop.h"

#include <cassert>
#include <cmath>
#include <string>

#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/SharePop.h"
#include "system/MyClickManager.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::CaptureGame {

namespace {

constexpr const char* SYMBOL = "scenes.CaptureGame.NewSheepPop";


}  // namespace

NewSheepPop::NewSheepPop(const common::Services& services) : BasePopUp(services), popUpProvider(this) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    mc = Common::ArtPart::clip(this, "mc", logName());
    rankIcon = Common::ArtPart::clip(Common::ArtPart::clip(mc.get(), "rankPlate", logName()).get(), "rankIcon", logName());
    sheepIcon = Common::ArtPart::clip(mc.get(), "sheepIcon", logName());
    price = Common::ArtPart::clip(mc.get(), "price", logName());
    shareButton = Common::ArtPart::clip(mc.get(), "shareButton", logName());
    closeButton = Common::ArtPart::clip(mc.get(), "closeButton", logName());
    registerButtons({shareButton, closeButton});
    services.clickManager.addEventListener(shareButton, [this](platform::MouseEvent&) { tapShareButton(); });
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
}

// Gives null, with a log line, for a null holder, a missing child or a child of another type, so
// callers test the result before they write to it.
platform::TextField* NewSheepPop::text(const platform::DisplayObjectContainer* holder, const char* name) const {
    auto* field = holder ? dynamic_cast<platform::TextField*>(holder->getChildByName(name).get()) : nullptr;
    if (!field) platform::Log::write(logName() + ": no text field \"" + name + "\"");
    return field;
}

void NewSheepPop::initialize(uint32_t kind) {
    no = kind;
    assert(services->master.sheep);
    const data::Master::SheepMaster& sheep = *services->master.sheep;
    const std::string rank = sheep.rank(kind);
    const std::string variety = sheep.variety(kind);
    // An empty rank or variety leaves its icon on the frame it already shows, since there is no
    // label to jump to.
    if (!rank.empty()) rankIcon->gotoAndStop(rank);
    if (!variety.empty()) sheepIcon->gotoAndStop(variety);
    if (variety.empty()) platform::Log::write(logName() + ": no sheep kind " + std::to_string(kind) + "; the panel stays blank");
    if (auto* name = text(mc.get(), "nameText")) name->setText(sheep.name(kind));
    if (auto* description = text(mc.get(), "descriptionText")) description->setText(sheep.description(kind));
    auto* priceText = text(price.get(), "priceText");
    if (!priceText) return;
    const double sales = services->pro.sheepSalesPerDay(kind);
    using utilities::MoneyUtils;
    priceText->setWordWrap(false);
    // The field shrinks to its text from the left, which is what makes the width measured below
    // follow the length of the amount. Sizing and style are therefore set before the text, and the
    // measuring comes last.
    priceText->setAutoSize(platform::TextFieldAutoSize::Left);
    priceText->setStyleSheet(MoneyUtils::generateStyle(1.5));
    // Sales that are infinite or not a number are shown as 0.
    priceText->setHtmlText(MoneyUtils::generateFormattedHtml(
        MoneyUtils::convertToOriginalUnitFormat(std::isfinite(sales) ? sales : 0), {}, "#e6630f", -5));
    // Half the width to the left centres the price, with a nudge of 3: a width of 120 gives -60 +
    // 3 = -57.
    priceX = -price->width() / 2 + 3;
    price->setX(priceX);
}

void NewSheepPop::willAppear() {
    BasePopUp::willAppear();
    gotoAndStop("init");
    mc->gotoAndStop("init");
    // A jump of the panel puts its parts back where the art has them; the price keeps its centring.
    price->setX(priceX);
    // Hidden as well as rewound, because the chain in didAppear() makes it visible only at its own
    // step.
    shareButton->setVisible(false);
    shareButton->gotoAndStop("init");
    closeButton->gotoAndStop("init");
}

void NewSheepPop::didAppear() {
    BasePopUp::didAppear();
    disableButtons();
    gotoAndPlay("show");
    // The constants count frames from the popup's appearance while each link waits from the one
    // before, hence the subtractions: waits of 5, 14, 13, 12 and 18 put the steps at 5, 19, 32, 44
    // and 62. A changed constant must keep them in ascending order, or the unsigned difference
    // wraps round.
    auto first = std::make_shared<lib::delay::Delay>(NEW_POP_FRAMES, [this] { playSE("NEW_POP"); });
    auto last = first->chain(MC_SHOW_FRAMES - NEW_POP_FRAMES, [this] {
                         mc->gotoAndPlay("show");
                         price->setX(priceX);
                     })
                    ->chain(SHEEP_LAND_FRAMES - MC_SHOW_FRAMES, [this] { playSE("SHEEP_LAND"); })
                    ->chain(SHARE_FRAMES - SHEEP_LAND_FRAMES,
                            [this] {
                                shareButton->setVisible(true);
                                shareButton->gotoAndPlay("show");
                            })
                    ->chain(CLOSE_FRAMES - SHARE_FRAMES, [this] {
                        closeButton->gotoAndPlay("show");
                        // Both buttons go live together here, so the share button can be seen from
                        // frame 44 but not used until frame 62.
                        enableButtons();
                    });
    delays.add(last);
}

void NewSheepPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
    popUpProvider.playLoop();
    if (sharePop) sharePop->playLoop();
}

void NewSheepPop::tapShareButton() {
    playSE("BUTTON");
    if (!sharePop) {
        sharePop = std::make_shared<Common::SharePop>(*services);
        // Inside this popup, whose origin is already the stage's centre.
        sharePop->setX(0);
        sharePop->setY(0);
    }
    // The share popup is built once and reused, so it is given the current kind at every tap.
    sharePop->initializeForNewSheep(no);
    popUpProvider.show(sharePop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void NewSheepPop::tapCloseButton() {
    playSE("BUTTON");
    close();
}

void NewSheepPop::dispose() {
    // Listeners and delays go first because their lambdas hold this. Resetting sharePop afterwards
    // makes playLoop() skip it.
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    popUpProvider.dispose();
    if (sharePop) sharePop->dispose();
    sharePop.reset();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
