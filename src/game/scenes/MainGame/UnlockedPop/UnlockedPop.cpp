/*
 * Presents the outcome of an unlock and, for later workshops, leads on to a second popup about
 * sales. initialize selects the frame and fills its children, willAppear locks the OK button and a
 * delay started in didAppear unlocks it. A tap then either closes this popup or shows the sales
 * popup through popUpProvider, whose willDisappearCallback closes this one. playLoop drives the
 * delays, the provider and the sales popup, so it must run throughout.
 */
#include "scenes/MainGame/UnlockedPop/UnlockedPop.h"

#include <array>

#include "Pro.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/delay/Delay.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "scenes/MainGame/SalesDoublePop/SalesDoublePop.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::UnlockedPop {

using Common::RewardText;
using data::Master::Master;

namespace {

// Indexed by factory number minus SOCKS_FACTORY, so the order must follow the factory numbers and
// there must be a line for each one up to COAT_FACTORY.
constexpr std::array<const char*, 9> kDescriptions = {
    "The Woolies work in synch to make wumbly socks here.",
    "With a little help from a machine, the Woolies make gloves.",
    "We've now entered the era of automated knitting. More free time!",
    "The Woolies make sweaters that sometimes cause a static shock!",
    "It's back to basics with knit beanies and adorable red pom-poms!",
    "The Woolies use machines to make cardigans with cute buttons!",
    "Woolen ties are a bit of a rarity. I gotta get me a navy one!",
    "Cute shoulder bags with pom-poms that are bound to be a hit!",
    "These woolen coats are super warm and great for cold days!",
};

}  // namespace

// popUpProvider takes the raw pointer of popUpLayer, so the layer must be built first; members are
// built in the order of their declaration, which therefore has to stay as it is.
UnlockedPop::UnlockedPop(const common::Services& services)
    : BasePopUp(services),
      popUpLayer(std::make_shared<platform::MovieClip>()),
      popUpProvider(popUpLayer.get()) {
    platform::ArtLibrary::instance().buildInto(*this, "UnlockedPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    // Cancels this popup's own offset: the popup sits at half the design width and height and the
    // layer at minus that, which puts the layer's origin on the stage's origin.
    popUpLayer->setX(-x());
    popUpLayer->setY(-y());
    addChild(popUpLayer);
    background = getChildAs<platform::MovieClip>("background");
    okButton = getChildAs<platform::MovieClip>("okButton");
    // The sales popup's leaving takes this popup with it.
    popUpProvider.willDisappearCallback = [this](lib::PopUp::IFPopUp&) { close(); };
    services.clickManager.addEventListener(okButton, [this](platform::MouseEvent&) { tapOkButton(); });
}

std::string UnlockedPop::description(uint32_t factoryNo) {
    // The lower bound also keeps the unsigned subtraction below from wrapping round for pasture
    // numbers.
    if (factoryNo < Master::SOCKS_FACTORY || factoryNo > Master::COAT_FACTORY) return {};
    return kDescriptions[factoryNo - Master::SOCKS_FACTORY];
}

void UnlockedPop::initialize(uint32_t no, int32_t level) {
    facilityNo = no;
    newLevel = level;
    const auto* facilities = services->master.facility.get();
    const std::string code = facilities ? facilities->code(no) : "";
    const Pro& p = services->pro;
    const bool workshop = no >= Master::SOCKS_FACTORY;
    // The frame first: its children are the ones filled below.
    gotoAndStop(workshop ? "factory_unlock" : level == 1 ? "area_unlock" : "area_extend");
    // The label carries the level too: code "abc" at level 2 gives "abc_2".
    if (auto image = getChildAs<platform::MovieClip>("mainImage")) image->gotoAndStop(code + "_" + std::to_string(level));
    if (workshop) {
        RewardText::setMoney(RewardText::field(this, "salesText", logName()),
                             p.factorySalesPerDay(no, static_cast<uint32_t>(level), 1), 0,
                             SALES_DECIMAL_SIZE);
        if (auto icon = getChildAs<platform::MovieClip>("afterProductIcon"); icon && facilities) {
            icon->gotoAndStop(facilities->productCode(no));
        }
        if (auto* text = RewardText::field(this, "descriptionText", logName())) {
            text->setText(description(no));
            // Centres the text by hand, after setText because the width depends on the text. The
            // constant is a stage position, so half the design width is taken off to get this
            // popup's coordinates. A text 200 wide starts at 321.65 - 100 = 221.65 on the stage.
            text->setX(DESCRIPTION_CENTRE_X - platform::Stage::DESIGN_WIDTH / 2.0 - text->width() / 2);
        }
    } else {
        auto board = getChildAs<platform::MovieClip>("facilityNameBoard");
        if (auto name = board ? board->getChildAs<platform::MovieClip>("areaName") : nullptr) name->gotoAndStop(code);
        // Unlike in the confirmation, no gain is added: the figure is the new capacity only if Pro
        // already counts the new level when initialize runs.
        RewardText::setNumber(RewardText::field(this, "capacityText", logName()), p.totalSheepCapacity());
    }
}

void UnlockedPop::willAppear() {
    BasePopUp::willAppear();
    if (!okButton) return;
    okButton->gotoAndStop("init");
    // tapOkButton tests this flag itself, so an early call is dropped however it arrives.
    okButton->setMouseEnabled(false);
}

void UnlockedPop::didAppear() {
    BasePopUp::didAppear();
    playSE("UNLOCK_FINISH");
    // Runs OK_BUTTON_DELAY calls of playLoop later, and turns the button's taps on as its "show"
    // animation starts.
    delays.add(std::make_shared<lib::delay::Delay>(OK_BUTTON_DELAY, [this] {
        if (!okButton) return;
        okButton->gotoAndPlay("show");
        okButton->setMouseEnabled(true);
    }));
}

void UnlockedPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
    popUpProvider.playLoop();
    if (salesDoublePop) salesDoublePop->playLoop();
}

void UnlockedPop::tapOkButton() {
    // Once made, salesDoublePop stays set until dispose, so a further tap can neither open a
    // second sales popup nor close this one under it.
    if (needClose || salesDoublePop || !okButton || !okButton->mouseEnabled()) return;
    playSE("BUTTON");
    // Pastures and the sock workshop have lower numbers and fall through to the plain close.
    if (facilityNo >= Master::GLOVES_FACTORY) {
        okButton->setMouseEnabled(false);
        salesDoublePop = std::make_shared<SalesDoublePop::SalesDoublePop>(*services);
        salesDoublePop->initialize(facilityNo, newLevel);
        popUpProvider.show(salesDoublePop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
        return;
    }
    close();
}

// The delay's callback and the provider's callback both use this popup, so they are shut down
// before the base.
void UnlockedPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    popUpProvider.dispose();
    if (salesDoublePop) salesDoublePop->dispose();
    salesDoublePop.reset();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::UnlockedPop
