/*
 * Presents the outcome of a mix. The constructor wires the clip, the list and the buttons,
 * initialize() fills in the new sheep and prepares the share popup, and didAppear() starts the
 * animation and its delayed sounds. The share popup opens in a popup provider of its own on top of
 * this one. playLoop() has to be called on every frame, since it drives the delays, the nested
 * popup and the list.
 */
#include "scenes/MixRoom/MixResultPop/MixResultPop.h"

#include <cassert>

#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Common/SharePop.h"
#include "scenes/MixRoom/MixResultPop/MixResultBinder.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MixRoom::MixResultPop {

using Common::RewardText;

namespace {

constexpr int SALES_DECIMAL_SIZE = -2;

}  // namespace

// popUpProvider is built from popUpLayer, so the header must keep popUpLayer declared before it:
// members are initialised in declaration order, not in the order written here.
MixResultPop::MixResultPop(const common::Services& services)
    : BasePopUp(services),
      popUpLayer(std::make_shared<platform::MovieClip>()),
      popUpProvider(popUpLayer.get()) {
    assert(services.master.sheep);
    platform::ArtLibrary::instance().buildInto(*this, "MixRoom_MixResultPop");
    // Holds the first frame until didAppear() plays from "start".
    gotoAndStop(1);
    shareButton = getChildAs<platform::MovieClip>("shareButton");
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    sheepIcon = getChildAs<platform::MovieClip>("sheepIcon");
    rankPlate = getChildAs<platform::MovieClip>("rankPlate");
    binder = std::make_shared<MixResultBinder>(*services.master.sheep);
    // The placeholder in the artwork only lends its position. It is removed before the real list
    // takes the name "binder", so a lookup by that name finds the list.
    if (auto place = getChildByName("binder")) {
        binder->setX(place->x());
        binder->setY(place->y());
        removeChild(place.get());
    }
    binder->setName("binder");
    addChild(binder);
    addFrameScript(SPICE_FRAME, [this] {
        for (const char* name : {"spice1", "spice2", "spice3"}) {
            if (auto spice = part(name)) spice->gotoAndPlay("start");
        }
    });
    addFrameScript(LAST_FRAME, [this] { stop(); });
    // Shifts the layer by half the design size, so its origin lies up and to the left of the
    // popup's own. A design width of 640 would give an x of -320.
    popUpLayer->setX(-platform::Stage::DESIGN_WIDTH / 2.0);
    popUpLayer->setY(-platform::Stage::DESIGN_HEIGHT / 2.0);
    addChild(popUpLayer);
    registerButtons({shareButton, closeButton, binder});
    services.clickManager.addEventListener(shareButton, [this](platform::MouseEvent&) { tapShareButton(); });
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
}

MixResultPop::~MixResultPop() = default;

void MixResultPop::initialize(uint32_t resultSheepNo, const std::vector<data::SheepData>& used) {
    sheepNo = resultSheepNo;
    // Keeps a copy, because the room clears its own list of mixed sheep soon after this call.
    usedSheepList = used;
    const data::Master::SheepMaster& sheepKinds = *services->master.sheep;
    auto rankIcon = rankPlate ? rankPlate->getChildAs<platform::MovieClip>("rankIcon") : nullptr;
    if (rankIcon) rankIcon->gotoAndStop(sheepKinds.rank(sheepNo));
    if (sheepIcon) sheepIcon->gotoAndStop(sheepKinds.variety(sheepNo));
    if (auto* name = RewardText::field(this, "sheepNameText", logName()))
        name->setText(sheepKinds.name(sheepNo));
    RewardText::setMoney(RewardText::field(this, "salesText", logName()),
                         services->pro.sheepSalesPerDay(sheepNo), 0, SALES_DECIMAL_SIZE);
    binder->initialize(usedSheepList);
    // The share popup places itself on the stage; its layer undoes the result popup's own placement.
    sharePop = std::make_shared<Common::SharePop>(*services);
    sharePop->initializeForMix(sheepNo, usedSheepList);
}

// The artwork stays on its first frame until the popup has appeared. The share button's entrance
// is chained to the landing sound, so both belong to one entry in delays.
void MixResultPop::didAppear() {
    BasePopUp::didAppear();
    gotoAndPlay("start");
    playSE("MIX_RESULT");
    auto chain = std::make_shared<lib::delay::Delay>(LAND_SOUND_DELAY, [this] { playSE("SHEEP_LAND"); });
    delays.add(chain->chain(SHARE_BUTTON_DELAY, [this] {
        if (shareButton) shareButton->gotoAndPlay("show");
    }));
}

void MixResultPop::tapShareButton() {
    // Ignores taps once the popup is closing, and before initialize() has made the share popup.
    if (shouldClose() || !sharePop) return;
    playSE("BUTTON");
    popUpProvider.show(sharePop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void MixResultPop::tapCloseButton() {
    if (shouldClose()) return;
    playSE("BUTTON");
    close();
}

void MixResultPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
    popUpProvider.playLoop();
    binder->playLoop();
    if (sharePop) sharePop->playLoop();
}

// Listeners and delays hold callbacks that use this popup, so they go before the parts those
// callbacks touch.
void MixResultPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    popUpProvider.dispose();
    if (sharePop) sharePop->dispose();
    binder->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MixRoom::MixResultPop
