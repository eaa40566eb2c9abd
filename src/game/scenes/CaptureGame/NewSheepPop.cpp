#include "scenes/CaptureGame/NewSheepPop.h"

<<<<<<< HEAD
#include <cmath>
#include <string>

=======
>>>>>>> main
#include "Main.h"
#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
<<<<<<< HEAD
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Common/SharePop.h"
#include "system/MyClickManager.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::scenes::CaptureGame {

namespace {

constexpr const char* SYMBOL = "scenes.CaptureGame.NewSheepPop";

std::shared_ptr<platform::MovieClip> clipOrEmpty(const platform::DisplayObjectContainer* holder, const char* name) {
    auto clip = holder ? holder->getChildAs<platform::MovieClip>(name) : nullptr;
    if (clip) return clip;
    platform::Log::write(std::string("NewSheepPop: no child \"") + name + "\"; an empty clip stands in");
    return std::make_shared<platform::MovieClip>();
}

}  // namespace

NewSheepPop::NewSheepPop() : popUpProvider(this) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    mc = clipOrEmpty(this, "mc");
    rankIcon = clipOrEmpty(clipOrEmpty(mc.get(), "rankPlate").get(), "rankIcon");
    sheepIcon = clipOrEmpty(mc.get(), "sheepIcon");
    price = clipOrEmpty(mc.get(), "price");
    shareButton = clipOrEmpty(mc.get(), "shareButton");
    closeButton = clipOrEmpty(mc.get(), "closeButton");
    registerButtons({shareButton, closeButton});
    if (main && main->myClickManager) {
        main->myClickManager->addEventListener(shareButton, [this](platform::MouseEvent&) { tapShareButton(); });
        main->myClickManager->addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
    }
}

platform::TextField* NewSheepPop::text(const platform::DisplayObjectContainer* holder, const char* name) const {
    auto* field = holder ? dynamic_cast<platform::TextField*>(holder->getChildByName(name).get()) : nullptr;
    if (!field) platform::Log::write(logName() + ": no text field \"" + name + "\"");
    return field;
}

void NewSheepPop::initialize(uint32_t kind) {
    no = kind;
    const data::Master::SheepMaster* sheep = main && main->master ? main->master->sheep.get() : nullptr;
    const std::string rank = sheep ? sheep->rank(kind) : "";
    const std::string variety = sheep ? sheep->variety(kind) : "";
    if (!rank.empty()) rankIcon->gotoAndStop(rank);
    if (!variety.empty()) sheepIcon->gotoAndStop(variety);
    if (variety.empty()) platform::Log::write(logName() + ": no sheep kind " + std::to_string(kind) + "; the panel stays blank");
    if (auto* name = text(mc.get(), "nameText")) name->setText(sheep ? sheep->name(kind) : "");
    if (auto* description = text(mc.get(), "descriptionText")) description->setText(sheep ? sheep->description(kind) : "");
    auto* priceText = text(price.get(), "priceText");
    if (!priceText) return;
    const double sales = main && main->pro ? main->pro->sheepSalesPerDay(kind) : 0;
    using utilities::MoneyUtils;
    priceText->setWordWrap(false);
    priceText->setAutoSize(platform::TextFieldAutoSize::Left);
    priceText->setStyleSheet(MoneyUtils::generateStyle(1.5));
    priceText->setHtmlText(MoneyUtils::generateFormattedHtml(
        MoneyUtils::convertToOriginalUnitFormat(std::isfinite(sales) ? sales : 0), {}, "#e6630f", -5));
    priceX = -price->width() / 2 + 3;
    price->setX(priceX);
}

void NewSheepPop::playSE(const char* name) const {
    if (main && main->soundMaster) main->soundMaster->playSE(name);
}

void NewSheepPop::willAppear() {
    BasePopUp::willAppear();
    gotoAndStop("init");
    mc->gotoAndStop("init");
    // A jump of the panel puts its parts back where the art has them; the price keeps its centring.
    price->setX(priceX);
    shareButton->setVisible(false);
    shareButton->gotoAndStop("init");
    closeButton->gotoAndStop("init");
}

void NewSheepPop::didAppear() {
    BasePopUp::didAppear();
    disableButtons();
    gotoAndPlay("show");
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
        sharePop = std::make_shared<Common::SharePop>();
        // Inside this popup, whose origin is already the stage's centre.
        sharePop->setX(0);
        sharePop->setY(0);
    }
    sharePop->initializeForNewSheep(no);
    popUpProvider.show(sharePop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void NewSheepPop::tapCloseButton() {
    playSE("BUTTON");
    close();
=======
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
>>>>>>> main
}

void NewSheepPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
<<<<<<< HEAD
    delays.dispose();
    popUpProvider.dispose();
    if (sharePop) sharePop->dispose();
    sharePop.reset();
=======
>>>>>>> main
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
