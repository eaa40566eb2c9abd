/*
 * Pays a finished fever and then shows the payment as a timed sequence. initialize must run before
 * the popup appears: it adds the money and the prize, saves, and fills in the texts and gauge
 * values that the animation reads. didAppear then queues the fades and the gauge run, which leads
 * to the present box if the gauge was cleared, and closingStep brings in the buttons. playLoop
 * drives the delays, fades and gauge, so nothing moves without it. A finished reward video pays
 * the same money once more.
 */
#include "scenes/Fever/ResultPop.h"

#include <cmath>

#include "Pro.h"
#include "data/DebugManager.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Common/RewardVideo.h"
#include "scenes/Fever/FeverRules.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "utilities/MoneyUtils.h"
#include "utilities/RandomUtils.h"

namespace tovinka::scenes::Fever {

using Common::RewardText;
using platform::Log;
using utilities::MoneyUtils;

namespace {

constexpr int SALES_DECIMAL_SIZE = -3;
constexpr int PRICE_DECIMAL_SIZE = -5;
constexpr double PRICE_LETTER_SPACING = 3;
constexpr uint32_t FADE_FRAMES = 7;
constexpr uint32_t BUTTON_FADE_FRAMES = 5;
constexpr uint32_t MUSIC_BACK_FRAMES = 45;

// A null holder gives null, so a missing clip makes the lookups below it null as well instead of
// failing.
std::shared_ptr<platform::MovieClip> clipIn(const platform::MovieClip* holder, const std::string& name) {
    return holder ? holder->getChildAs<platform::MovieClip>(name) : nullptr;
}

// Sized from the left, so that what follows the text can move by the width it gained or lost.
void leftSized(platform::TextField& field) {
    field.setWordWrap(false);
    field.setAutoSize(platform::TextFieldAutoSize::Left);
}

}  // namespace

// popUpProvider takes the raw pointer of popUpLayer. Members are initialized in the order of their
// declaration, so the class has to declare popUpLayer first.
ResultPop::ResultPop(const common::Services& services)
    : BasePopUp(services),
      popUpLayer(std::make_shared<platform::MovieClip>()),
      popUpProvider(popUpLayer.get()) {
    platform::ArtLibrary::instance().buildInto(*this, "Fever_ResultPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    closeButton = clipIn(this, "closeButton");
    detail = clipIn(this, "detail");
    formulaHeader = clipIn(detail.get(), "formulaHeader");
    formula = clipIn(detail.get(), "formula");
    totalPrice = clipIn(detail.get(), "totalPrice");
    getIcon = clipIn(detail.get(), "getIcon");
    bonusGauge = clipIn(detail.get(), "bonusGauge");
    clearedGauge = clipIn(bonusGauge.get(), "clearedGauge");
    rewardButton = clipIn(detail.get(), "rewardButton");
    rewardedIcon = clipIn(detail.get(), "rewardedIcon");
    presentBox = clipIn(detail.get(), "presentBox");
    contents = clipIn(presentBox.get(), "mc");
    veradi = clipIn(detail.get(), "veradi");
    // The layer cancels the popup's own offset, so a popup shown in it is placed from the same
    // origin as this one. It is added after the art and therefore lies above it.
    popUpLayer->setX(-x());
    popUpLayer->setY(-y());
    addChild(popUpLayer);
    registerButtons({closeButton, rewardButton});
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
    services.clickManager.addEventListener(rewardButton,
                                           [this](platform::MouseEvent&) { tapRewardButton(); });
    disableTapObject(presentBox.get());
    disableTapObject(veradi.get());
    // These start hidden and are brought in by later steps: the fades of didAppear and
    // closingStep, openPresentBox, refreshBonusGauge and payDouble.
    for (const auto& hidden : {closeButton, formulaHeader, formula, totalPrice, clearedGauge, bonusGauge, rewardButton,
                               rewardedIcon, contents}) {
        if (hidden) hidden->setVisible(false);
    }
    if (contents) {
        contents->gotoAndStop(1);
        // openPresentBox plays the contents from "open"; this script halts them at the stop frame
        // and sets off the icon's own animation there.
        contents->addFrameScript(CONTENTS_STOP_FRAME, [this] {
            contents->stop();
            if (auto icon = clipIn(contents.get(), "getIcon")) icon->gotoAndPlay("show");
        });
    }
}

ResultPop::~ResultPop() = default;

// Everything is paid and saved here, before any animation, so leaving the app during the sequence
// loses nothing. Each call pays again, so call it once per popup.
void ResultPop::initialize(uint32_t woolPoint, uint32_t bonusCurrent, uint32_t bonusMax, bool bonusCleared,
                           uint32_t stockCarriedIn) {
    Pro& pro = services->pro;
    const double peak = pro.sales().peakSalesPerDay();
    // The same replacement of 0 by 1 as in FeverRules::money, so the formula shown agrees with the
    // amount: 50 points without sales give 50 × 1 / 10 = 5.
    const double sales = peak == 0 ? 1 : peak;
    gotMoney = FeverRules::money(woolPoint, peak);
    isBonusCleared = bonusCleared;
    if (isBonusCleared) {
        // Both ends of the range are included, so 5 to 10 give the ticket, 6 cases of 11, and 0 to
        // 4 the stone.
        if (utilities::RandomUtils::range(0, 10) >= 5) {
            bonusItem = ITEM_GACHA_TICKET;
            bonusItemCount = TICKET_PRIZE;
            pro.addGachaTicket(TICKET_PRIZE);
        } else {
            bonusItem = ITEM_RAINBOW_STONE;
            bonusItemCount = STONE_PRIZE;
            pro.addRainbowStone(STONE_PRIZE);
        }
    }
    pro.addMoney(gotMoney);
    // The new stock goes into the same save as the prize, so a quit before the scene change
    // cannot pay the prize a second time.
    pro.charges().setFeverStockPoint(FeverRules::nextStock(bonusCurrent, isBonusCleared));
    pro.saveData();
    Log::write(logName() + ": " + std::to_string(woolPoint) + " points pay " + std::to_string(gotMoney) +
               (isBonusCleared ? ", prize " + std::to_string(bonusItemCount) + " " + bonusItem : ""));
    setFormula(woolPoint, sales);
    updatePrice(gotMoney);
    gaugeCurrent = stockCarriedIn;
    gaugeStop = bonusCurrent;
    gaugeMax = bonusMax;
    // What is left beyond a full gauge: 290 carried in and 310 at the end leave 10 for a second
    // run after the present box. Zero or less means there is no second run.
    gaugeRemain = gaugeStop - gaugeMax;
    // The step is measured to the full gauge, not to the stop, so a partial fill takes only its
    // share of GAUGE_FRAMES: from 100 to 200 of 300 it takes about half.
    gaugeAddPoint = (gaugeMax - gaugeCurrent) / GAUGE_FRAMES;
    refreshBonusGauge();
    if (presentBox) presentBox->setVisible(isBonusCleared);
    if (veradi) veradi->setVisible(!isBonusCleared);
}

void ResultPop::setFormula(uint32_t woolPoint, double sales) {
    if (auto field = RewardText::field(formula.get(), "woolPointText", logName())) field->setText(std::to_string(woolPoint));
    auto* salesText = RewardText::field(formula.get(), "salesPerDayText", logName());
    if (salesText) {
        // The width has to be read before leftSized and the new text change it. If the text grows
        // from 80 to 110, both followers move 30 to the right and keep their gap.
        const double before = salesText->width();
        leftSized(*salesText);
        salesText->setStyleSheet(MoneyUtils::generateStyle());
        salesText->setHtmlText(MoneyUtils::generateFormattedHtml(MoneyUtils::convertToOriginalUnitFormat(sales), {},
                                                                 RewardText::UNIT_COLOR, SALES_DECIMAL_SIZE));
        const double change = salesText->width() - before;
        for (const char* follower : {"waruText", "waruNumText"}) {
            if (auto obj = formula->getChildByName(follower)) obj->setX(obj->x() + change);
        }
    }
    // Centred last, because the new text and the moved followers change the formula's width.
    if (formula) formula->setX(-formula->width() / 2);
}

// Runs once for the payment and again for the doubled amount, and centres the clip each time
// because the width follows the text.
void ResultPop::updatePrice(double amount) {
    auto* priceText = RewardText::field(totalPrice.get(), "priceText", logName());
    if (!priceText) return;
    leftSized(*priceText);
    priceText->setStyleSheet(MoneyUtils::generateStyle(PRICE_LETTER_SPACING));
    priceText->setHtmlText(MoneyUtils::generateFormattedHtml(MoneyUtils::convertToOriginalUnitFormat(amount), {},
                                                             RewardText::UNIT_COLOR, PRICE_DECIMAL_SIZE));
    totalPrice->setX(-totalPrice->width() / 2);
}

void ResultPop::refreshBonusGauge() {
    auto* counter = RewardText::field(bonusGauge.get(), "counterText", logName());
    // The test looks at the animated value, not at isBonusCleared, so the gauge can show as full
    // and then fill again from 0 with the remainder, hiding clearedGauge on the way.
    if (gaugeCurrent >= gaugeMax) {
        if (counter) counter->setText("Complete");
        if (clearedGauge) clearedGauge->setVisible(true);
        return;
    }
    if (clearedGauge) clearedGauge->setVisible(false);
    if (counter) counter->setText(std::to_string(FeverRules::gaugeRemaining(gaugeCurrent, gaugeMax)));
    if (auto mask = bonusGauge ? bonusGauge->getChildByName("gaugeMask") : nullptr) {
        mask->setWidth(FeverRules::gaugeWidth(gaugeCurrent, gaugeMax));
    }
}

// The gauge starts after 10 + 30 + 20 + 20 + 10 = 90 frames. Its end decides the path: a cleared
// gauge opens the present box, and any other goes straight to the buttons.
void ResultPop::didAppear() {
    BasePopUp::didAppear();
    auto chain = std::make_shared<lib::delay::Delay>(10, [this] {
        fades.fadeIn(formulaHeader, FADE_FRAMES);
        fades.fadeIn(formula, FADE_FRAMES);
    });
    auto last = chain->chain(30, [this] { fades.fadeIn(totalPrice, FADE_FRAMES); })
                    ->chain(20, [this] {
                        if (getIcon) getIcon->gotoAndPlay("show");
                        playSE("GET");
                    })
                    ->chain(20, [this] { fades.fadeIn(bonusGauge, FADE_FRAMES); })
                    ->chain(10, [this] {
                        startGauge(gaugeCurrent, gaugeStop, [this] {
                            if (isBonusCleared) {
                                openPresentBox();
                            } else {
                                closingStep();
                            }
                        });
                    });
    delays.add(last);
    // The result sound plays without music, and the selected track returns after 45 frames.
    services->sound.stopBGM();
    playSE("FEVER_RESULT_POP");
    delays.newDelay(MUSIC_BACK_FRAMES,
                    [this] { services->sound.playBGM(services->pro.screens().selectedBGM()); });
}

// Only sets up the run; gaugePlayLoop takes the steps. The caller has to set gaugeAddPoint
// beforehand, since it is not worked out here.
void ResultPop::startGauge(double from, double stop, std::function<void()> finished) {
    gaugeCurrent = from;
    gaugeStop = stop;
    gaugeFinishedCallback = std::move(finished);
    isPlayingBonusGaugeAnimation = true;
    playSE("GAUGE_UP");
}

void ResultPop::gaugePlayLoop() {
    if (!isPlayingBonusGaugeAnimation) return;
    // A gauge already full on entry has no step to take: it stops where it is.
    if (gaugeAddPoint > 0) gaugeCurrent += gaugeAddPoint;
    // Clamping to the stop hides the overshoot of the last step. A round without points, say from
    // 100 to 100, ends in its first frame this way.
    if (gaugeCurrent >= gaugeStop) {
        gaugeCurrent = gaugeStop;
        isPlayingBonusGaugeAnimation = false;
    }
    // A run also ends at the full gauge even if its stop lies beyond: on the way from 290 to 310
    // it halts at the first value of 300 or more, and the rest waits for the second run.
    if (gaugeCurrent >= gaugeMax || gaugeAddPoint <= 0) isPlayingBonusGaugeAnimation = false;
    refreshBonusGauge();
    if (isPlayingBonusGaugeAnimation) return;
    // The callback is taken out before it is called, so one that starts another run does not have
    // its new callback erased.
    auto finished = std::move(gaugeFinishedCallback);
    gaugeFinishedCallback = nullptr;
    if (finished) finished();
}

void ResultPop::openPresentBox() {
    auto chain = std::make_shared<lib::delay::Delay>(20, [this] {
        if (contents) contents->setVisible(true);
        if (presentBox) presentBox->gotoAndPlay("start");
        auto icon = clipIn(contents.get(), "itemIcon");
        if (icon) icon->gotoAndStop(bonusItem);
        auto num = clipIn(icon.get(), "num");
        // A stone shows its count by stopping the inner clip on the frame of that number, while
        // the ticket uses the "has_symbol" frame alone.
        if (num && bonusItem == ITEM_RAINBOW_STONE) {
            num->gotoAndStop("no_symbol");
            if (auto mc = clipIn(num.get(), "mc")) mc->gotoAndStop(static_cast<int>(bonusItemCount));
        } else if (num) {
            num->gotoAndStop("has_symbol");
        }
        playSE("BOX_FALL_DOWN");
    });
    auto last = chain
                    ->chain(20,
                            [this] {
                                if (contents) contents->gotoAndPlay("open");
                            })
                    ->chain(25, [this] { playSE("BOX_OPEN"); })
                    ->chain(20, [this] {
                        // With exactly 300 points nothing remains and the buttons come next.
                        // Otherwise the second run climbs from 0 at the step of a whole gauge, 300
                        // / GAUGE_FRAMES.
                        if (gaugeRemain <= 0) {
                            closingStep();
                            return;
                        }
                        gaugeAddPoint = gaugeMax / GAUGE_FRAMES;
                        startGauge(0, gaugeRemain, [this] { closingStep(); });
                    });
    delays.add(last);
}

void ResultPop::closingStep() {
    // The buttons stay disabled until closeButton starts to fade in, 20 + 30 = 50 frames later, so
    // a tap on the half-visible reward button does nothing.
    disableButtons();
    auto chain = std::make_shared<lib::delay::Delay>(20, [this] { fades.fadeIn(rewardButton, BUTTON_FADE_FRAMES); });
    delays.add(chain->chain(30, [this] {
        fades.fadeIn(closeButton, BUTTON_FADE_FRAMES);
        enableButtons();
    }));
}

void ResultPop::tapCloseButton() {
    if (shouldClose()) return;
    playSE("BUTTON");
    close();
}

void ResultPop::tapRewardButton() {
    // A second tap must not start another video or a second payment, and no video may start while
    // the popup closes.
    if (video.isPlaying() || isRewarded || shouldClose()) {
        Log::write(logName() + ": video tapped while a video plays, after the doubling or while closing; ignored");
        return;
    }
    playSE("BUTTON");
    if (Common::RewardVideo::skipsVideo(services->pro)) {
        // Skipping the video takes the same path as a finished one, so the payment is made in one
        // place.
        videoFinishedCallback("finished");
        return;
    }
    system::AdManager& ads = services->ads;
    if (!ads.isReadyRewardedAd()) {
        showError(true);
        return;
    }
    video.play(ads, EVENT_NAME, [this](const std::string& result) { videoFinishedCallback(result); });
}

void ResultPop::videoFinishedCallback(const std::string& result) {
    Log::write(logName() + ": video result " + result);
    // A canceled video pays nothing and shows no error; the button stays, so the player can try
    // again. Results other than "finished" and "canceled" bring up the error popup.
    if (result == "canceled") return;
    if (result == "finished") {
        payDouble();
        return;
    }
    showError(false);
}

void ResultPop::payDouble() {
    if (isRewarded) return;
    Pro& pro = services->pro;
    // Set before the payment, so a repeated callback is turned away by the check above.
    isRewarded = true;
    // initialize has already paid gotMoney, so adding it once more makes the double: 5 paid
    // earlier and 5 now give the 10 shown. The gauge prize is not doubled.
    pro.addMoney(gotMoney);
    pro.records().count(Total::FeverResultReward);
    services->debug.addLogForFeverResultReward();
    pro.saveData();
    updatePrice(gotMoney * 2);
    if (rewardedIcon) rewardedIcon->setVisible(true);
    if (rewardButton) rewardButton->setVisible(false);
    pro.updateInterstitialCondition();
}

void ResultPop::showError(bool noAd) {
    Common::RewardErrorPop::showOn(popUpProvider, rewardErrorPop, noAd, *services);
}

// Direct children win over those of detail when both have the name.
std::shared_ptr<platform::MovieClip> ResultPop::part(const std::string& name) const {
    if (auto direct = clipIn(this, name)) return direct;
    return clipIn(detail.get(), name);
}

void ResultPop::playLoop() {
    BasePopUp::playLoop();
    // Delays run before the fades and the gauge, so what a delay starts takes its first step in
    // the same call.
    delays.playLoop();
    fades.playLoop();
    popUpProvider.playLoop();
    gaugePlayLoop();
    if (rewardErrorPop) rewardErrorPop->playLoop();
}

void ResultPop::dispose() {
    // The video and the gauge hold callbacks that capture this popup, so both are cut off first
    // and cannot pay or queue new steps during the teardown.
    video.cancel();
    gaugeFinishedCallback = nullptr;
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    fades.dispose();
    popUpProvider.dispose();
    if (rewardErrorPop) rewardErrorPop->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Fever
