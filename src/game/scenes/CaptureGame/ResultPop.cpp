/*
 * Works out what a capture run brought in and shows it, with the sheep half and the coin half
 * filled independently, so either can be empty. initialize() comes before the showing, didAppear()
 * starts the advert and the delay that makes the buttons live, and playLoop() steps the delays,
 * the inner provider and the captured list. The detail button opens that list inside this popup
 * from the kinds kept by initialize(), and the provider's callbacks pause the advert around it.
 * The two scene buttons stop the advert and hand over to the scene changer.
 */
#include "scenes/CaptureGame/ResultPop.h"

#include <cmath>
#include <string>

#include "Pro.h"
#include "data/DebugManager.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Sheep.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/CaptureGame/CapturedListPop/CapturedListPop.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/RewardText.h"
#include "system/IFSceneChanger.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::CaptureGame {

namespace {

constexpr const char* SYMBOL = "scenes.CaptureGame.ResultPop";
constexpr double MONEY_LETTER_SPACING = 1.5;
constexpr int MONEY_DECIMAL_SIZE = -5;

}  // namespace

ResultPop::ResultPop(const common::Services& services) : BasePopUp(services), popUpProvider(this) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    infoMc = Common::ArtPart::clip(this, "infoMc", logName());
    detailButton = Common::ArtPart::clip(this, "detailButton", logName());
    goStageSelectButton = Common::ArtPart::clip(this, "goStageSelectButton", logName());
    goMainGameButton = Common::ArtPart::clip(this, "goMainGameButton", logName());
    // Art without this child is accepted; setRectan600() is then not called.
    if (auto frame = getChildByName("rectangle600")) {
        hideObject(frame.get());
        setRectan600(frame);
    }
    registerButtons({detailButton, goStageSelectButton, goMainGameButton});
    // The rectangle advert makes way for the captured list and comes back after it.
    popUpProvider.willAppearCallback = [this](lib::PopUp::IFPopUp&) { stopRectan(); };
    popUpProvider.didDisappearCallback = [this](lib::PopUp::IFPopUp&) { startRectan(); };
    auto& taps = services.clickManager;
    taps.addEventListener(detailButton, [this](platform::MouseEvent&) { tapDetailButton(); });
    taps.addEventListener(goStageSelectButton, [this](platform::MouseEvent&) { tapGoStageSelectButton(); });
    taps.addEventListener(goMainGameButton, [this](platform::MouseEvent&) { tapGoMainGameButton(); });
}

// Gives null with a log line when the art lacks the part, so each caller tests it before use.
std::shared_ptr<platform::DisplayObject> ResultPop::info(const char* name) const {
    auto found = infoMc->getChildByName(name);
    if (!found) platform::Log::write(logName() + ": no \"" + name + "\" in infoMc");
    return found;
}

platform::TextField* ResultPop::text(const platform::DisplayObjectContainer* holder, const char* name) const {
    auto* field = holder ? dynamic_cast<platform::TextField*>(holder->getChildByName(name).get()) : nullptr;
    if (!field) platform::Log::write(logName() + ": no text field \"" + name + "\"");
    return field;
}

// A null field is skipped, which lets callers pass the result of text() straight in. A value that
// is infinite or not a number is shown as 0.
void ResultPop::setMoney(platform::TextField* field, double value) const {
    if (!field) return;
    Common::RewardText::setMoney(field, std::isfinite(value) ? value : 0, MONEY_LETTER_SPACING, MONEY_DECIMAL_SIZE);
}

// Adds the figure entry by entry, so three waiting sheep of one kind count three times. Before the
// field exists, only the two lists contribute.
double ResultPop::farmSalesPerDay() const {
    const Pro& pro = services->pro;
    double total = 0;
    // The field exists once the game manager has set it up.
    if (const auto* field = services->gameManager.fieldManager.get()) {
        for (const auto& sheep : field->allSheep) total += pro.sheepSalesPerDay(sheep->no);
    }
    for (const auto& waiting : pro.sheepLists().records(SheepLists::Place::Waiting))
        total += pro.sheepSalesPerDay(waiting.no);
    for (const uint32_t kind : pro.sheepLists().kinds(SheepLists::Arrival::NewKind))
        total += pro.sheepSalesPerDay(kind);
    return total;
}

// Parts are only hidden here and not shown again, so a popup suits a single call. The lists are
// copied because the detail popup is built from them later, at the tap.
void ResultPop::initialize(const std::vector<uint32_t>& sheepNoList, const std::vector<uint32_t>& newSheepNoList,
                           double coin) {
    platform::Log::write(logName() + ".initialize coin=" + std::to_string(coin));
    sheepNos = sheepNoList;
    newSheepNos = newSheepNoList;
    captured = !sheepNos.empty();
    const auto beforeAfter = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(info("beforeAfterMc"));
    if (captured) {
        // The total is expected to include the new sheep already, so the earlier figure is found
        // by taking them off: a total of 500 with 120 added shows 380 before and 500 after. The
        // caught sheep must be in the field or the lists by now, or the first figure comes out too
        // low.
        const double total = farmSalesPerDay();
        double added = 0;
        for (const uint32_t no : sheepNos) added += services->pro.sheepSalesPerDay(no);
        if (auto notCaptured = info("notCapturedMc")) notCaptured->setVisible(false);
        if (auto* count = text(infoMc.get(), "sheepCountText")) count->setText(std::to_string(sheepNos.size()));
        setMoney(text(beforeAfter.get(), "beforeText"), total - added);
        setMoney(text(beforeAfter.get(), "afterText"), total);
        services->debug.addLogForCapture(static_cast<uint32_t>(sheepNos.size()), added);
    } else {
        // Without a catch there is nothing to list, and tapDetailButton() refuses on the same
        // condition.
        detailButton->setVisible(false);
        if (auto frame = std::dynamic_pointer_cast<platform::MovieClip>(info("frame"))) frame->gotoAndStop(2);
        for (const char* part : {"beforeAfterMc", "sheepCountText", "sheepCountUnit"}) {
            if (auto obj = info(part)) obj->setVisible(false);
        }
    }
    // A coin total that is not a number fails this test too and is treated as no coins.
    if (coin > 0) {
        if (auto notCoin = info("notCapturedCoinBonusMc")) notCoin->setVisible(false);
        setMoney(text(infoMc.get(), "coinText"), coin);
    } else {
        for (const char* part : {"coinIcon", "coinText"}) {
            if (auto obj = info(part)) obj->setVisible(false);
        }
    }
}

void ResultPop::didAppear() {
    BasePopUp::didAppear();
    disableButtons();
    playSE("CAPTURE_RESULT");
    gotoAndPlay("show");
    startRectan();
    // The buttons were disabled above and stay dead for these 48 frames while the panel runs in.
    delays.newDelay(BUTTONS_LIVE_FRAMES, [this] { enableButtons(); });
}

void ResultPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
    popUpProvider.playLoop();
    if (listPop) listPop->playLoop();
}

void ResultPop::tapDetailButton() {
    // Besides needing a catch, the tap counts only while the button's own label is "show".
    if (!captured || detailButton->currentLabel() != "show") return;
    playSE("BUTTON");
    // Each tap builds a new list, so the one from the tap before is disposed of before its pointer
    // is overwritten.
    if (listPop) listPop->dispose();
    listPop = std::make_shared<CapturedListPop::CapturedListPop>(*services);
    listPop->setX(0);
    listPop->setY(0);
    listPop->setSheepData(sheepNos, newSheepNos);
    popUpProvider.show(listPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void ResultPop::tapGoStageSelectButton() {
    // Taps are ignored until the popup's own timeline has stopped.
    if (isPlaying()) return;
    stopRectanNow();
    playSE("BUTTON");
    services->scenes.toScene("CaptureAreaSelectScene");
}

void ResultPop::tapGoMainGameButton() {
    if (isPlaying()) return;
    stopRectanNow();
    playSE("BUTTON");
    // Only the way to the farm fades the music out; the area selection leaves it playing.
    services->sound.stopFadeBGM(1000);
    services->scenes.toScene("GameScene");
}

void ResultPop::dispose() {
    // Listeners and delays hold this, so they are dropped before the popups and the base class are
    // torn down.
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    popUpProvider.dispose();
    if (listPop) listPop->dispose();
    listPop.reset();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
