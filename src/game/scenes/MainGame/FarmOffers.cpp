/*
 * Runs the rewarded offers from the tap to the closing of the result. A show method opens a reward
 * popup through showRewardPop; for all but the fever, the video callback pays and saves.
 * rewardPopClosed then chooses by result and mode between a result popup, the collection screen,
 * the fever scene and an error. rewardPop stays set from the tap until its close hook, which keeps
 * a second offer from opening, and rewardedStones carries the collected count from the grant to
 * the result popup.
 */
#include "scenes/MainGame/FarmOffers.h"

#include <string>
#include <utility>

#include "Pro.h"
#include "common/Services.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "lib/delay/Delay.h"
#include "lib/delay/DelayProvider.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/MainGame/FarmStage.h"
#include "scenes/MainGame/Field/AmagoiWoolButton.h"
#include "scenes/MainGame/Field/Field.h"
#include "scenes/MainGame/Field/GoldenSheepButton.h"
#include "system/IFSceneChanger.h"

namespace tovinka::scenes::MainGame {

using Common::RewardPop;
using Common::RewardResultPop;
using lib::PopUp::PopUpType;
using platform::Log;

// The two clip pointers are held by reference, so a clip the screen assigns or drops later is seen
// here. The pointers themselves must outlive this object.
FarmOffers::FarmOffers(const common::Services& services, FarmStage& stage,
                       const std::shared_ptr<platform::MovieClip>& autoButton,
                       const std::shared_ptr<platform::MovieClip>& collectionScreen)
    : services(services), stage(stage), autoButton(autoButton), collectionScreen(collectionScreen) {}

FarmOffers::~FarmOffers() = default;

void FarmOffers::playLoop() {
    // Both pointers are read before the first step, so a result popup created while the offer
    // steps waits for the next call.
    for (auto* popup : std::initializer_list<lib::PopUp::IFPopUp*>{rewardPop.get(), rewardResultPop.get()}) {
        if (popup && popup->isShowing()) popup->playLoop();
    }
}

void FarmOffers::release() {
    FarmStage::release(rewardPop);
    FarmStage::release(rewardResultPop);
    FarmStage::release(rewardErrorPop);
}

// The popup is fully set up before it is shown: blur, then the video callback, then initialise.
// With a null grant no callback is set, and the reward is left to rewardPopClosed.
void FarmOffers::showRewardPop(std::function<void(RewardPop&)> initialise, std::function<void()> grant, bool blur) {
    if (stage.hasLeft()) return;
    if (rewardPop) {
        Log::write(stage.stageName() + ": an offer is already open; the tap is ignored");
        return;
    }
    rewardPop = std::make_shared<RewardPop>(services);
    if (blur) rewardPop->useBlurBackground();
    if (grant) {
        // This expires at leave() or when this object is destroyed. The callback tests it first,
        // so that it reads no member after either.
        std::weak_ptr<bool> screen = alive;
        // Held weakly because the callback is stored in the popup itself; a shared pointer here
        // would keep the popup alive for good. Comparing it with rewardPop also turns down an
        // answer that belongs to an earlier offer.
        std::weak_ptr<RewardPop> offer = rewardPop;
        rewardPop->videoFinishedCallback = [this, screen, offer, grant] {
            // The answer of a video whose offer or screen has gone grants nothing.
            if (screen.expired() || stage.hasLeft() || offer.expired() || offer.lock() != rewardPop) {
                Log::write("GameScene: a finished video came after its offer had gone; nothing is granted");
                return;
            }
            grant();
        };
    }
    initialise(*rewardPop);
    stage.showPopup(rewardPop, PopUpType::FADE_AND_UP_DOWN, {.closed = [this](RewardPop&) { rewardPopClosed(); }});
}

void FarmOffers::showGoldenSheepOffer() {
    Pro& p = services.pro;
    showRewardPop([&p](RewardPop& pop) { pop.initializeForMoney(p.rewardedMoney()); },
                  [this, &p] {
                      // showRewardPop has just checked that rewardPop is the offer this grant
                      // belongs to, so it is not null. Paying from tmp rather than asking
                      // rewardedMoney() again keeps the payment equal to the amount
                      // rewardPopClosed hands to the result popup.
                      const double amount = rewardPop->tmp;
                      p.goldenSheepUsed();
                      p.addMoney(amount);
                      // Saved last, so that the used sheep and the added money go into the same
                      // save.
                      p.saveData();
                      Log::write(stage.stageName() + ": the golden sheep paid " + std::to_string(amount));
                  },
                  true);
}

void FarmOffers::showRainbowStoneOffer() {
    Pro& p = services.pro;
    showRewardPop([&p](RewardPop& pop) { pop.initializeForRainbowStone(p.rewardedRainbowStone()); },
                  [this, &p] {
                      const double amount = rewardPop->tmp;
                      p.amagoiUsed();
                      p.addRainbowStone(amount);
                      p.saveData();
                      Log::write(stage.stageName() + ": the rewarded stones paid " + std::to_string(amount));
                  },
                  true);
}

void FarmOffers::showRainbowStoneAutoOffer() {
    Pro& p = services.pro;
    showRewardPop([&p](RewardPop& pop) { pop.initializeForRainbowStoneAuto(p.fieldRainbowStoneCount()); },
                  [this, &p] {
                      // The stones lying on the field now are the ones collected, paid and shown, so
                      // that stones fallen while the offer was open are not cleared unpaid.
                      const uint32_t collected = p.updateFieldRainbowStoneCount();
                      const uint32_t paid = p.receiveRainbowStoneAuto();
                      p.saveData();
                      // Kept in a member because the offer popup is released before the collection
                      // screen and its result need the count.
                      rewardedStones = collected;
                      Log::write(stage.stageName() + ": the collection took " + std::to_string(collected) +
                                 " stones and paid " + std::to_string(paid));
                  },
                  true);
}

void FarmOffers::showFeverOffer() {
    // The null grant means that the video callback pays nothing; the charge is made in
    // rewardPopClosed once the popup has gone.
    showRewardPop([](RewardPop& pop) { pop.initializeForFever(); }, nullptr, false);
}

void FarmOffers::rewardPopClosed() {
    Pro& p = services.pro;
    // The three values are copied first because release disposes the popup and clears the pointer.
    // Clearing it before the switch also lets a new offer open from here on.
    const uint32_t result = rewardPop->result;
    const std::string mode = rewardPop->mode;
    const double amount = rewardPop->tmp;
    FarmStage::release(rewardPop);
    switch (result) {
        // Money and stones were already paid by the grant, so these branches only show them;
        // paying here would pay twice. The fever is the exception.
        case RewardPop::VIDEO_FINISHED:
            if (mode == MODE_MONEY) {
                showRewardResultPop([amount](RewardResultPop& pop) { pop.setForMoney(amount); });
            } else if (mode == MODE_RAINBOW_STONE) {
                showRewardResultPop(
                    [amount](RewardResultPop& pop) { pop.setForRainbowStone(static_cast<uint32_t>(amount)); });
            } else if (mode == MODE_RAINBOW_STONE_AUTO) {
                showCollectionScreen();
            } else if (mode == MODE_FEVER) {
                // The charge is saved before the scene changes.
                p.feverChargeNow();
                p.saveData();
                services.scenes.toScene("FeverScene");
            } else {
                Log::write(stage.stageName() + ": a finished offer of mode \"" + mode + "\" has no reward here");
            }
            break;
        case RewardPop::VIDEO_FAILED:
        case RewardPop::NO_AD:
            showRewardErrorPop(result);
            break;
        // A stopped video or an undefined result ends the offer without a message.
        case RewardPop::VIDEO_STOPPED:
        case RewardPop::UNDEFINED:
            break;
        default:
            Log::write(stage.stageName() + ": unknown offer result " + std::to_string(result) + "; nothing follows");
            break;
    }
}

void FarmOffers::showRewardResultPop(std::function<void(RewardResultPop&)> set) {
    // The collection screen's last delay can arrive after the screen has been left, and then no
    // popup may open.
    if (stage.hasLeft()) return;
    if (!rewardResultPop) {
        rewardResultPop = std::make_shared<RewardResultPop>(services);
        rewardResultPop->useBlurBackground();
    }
    set(*rewardResultPop);
    stage.showPopup(rewardResultPop, PopUpType::FADE_AND_UP_DOWN,
              {.closed = [this](RewardResultPop&) { rewardResultPopClosed(); }});
}

// No close hook is given, so the popup stays after closing and is reused with the next result code
// until release().
void FarmOffers::showRewardErrorPop(uint32_t rewardResult) {
    if (!rewardErrorPop) {
        rewardErrorPop = std::make_shared<Common::RewardErrorPop>(services);
        rewardErrorPop->useBlurBackground();
    }
    rewardErrorPop->setForResult(rewardResult);
    stage.showPopup(rewardErrorPop, PopUpType::FADE_AND_UP_DOWN);
}

void FarmOffers::rewardResultPopClosed() {
    // Read before the release for the same reason as in rewardPopClosed. The mode then decides
    // which button goes away; the view and its buttons may be null.
    const std::string mode = rewardResultPop->mode;
    FarmStage::release(rewardResultPop);
    auto* view = stage.fieldView();
    if (mode == MODE_MONEY) {
        if (view && view->goldenSheepButton) view->goldenSheepButton->close();
    } else if (mode == MODE_RAINBOW_STONE) {
        if (view && view->amagoiWoolButton) view->amagoiWoolButton->close();
    } else if (mode == MODE_RAINBOW_STONE_AUTO) {
        if (autoButton) autoButton->gotoAndPlay("hide");
    } else {
        Log::write(stage.stageName() + ": a result of mode \"" + mode + "\" closed; no button follows it");
    }
}

void FarmOffers::showCollectionScreen() {
    // A copy of the pointer, so the clip stays alive for the delays below even if the screen drops
    // its own.
    auto screen = collectionScreen;
    if (!screen) {
        // Without a clip the result comes at once. The setter runs inside this call, so it reads
        // rewardedStones before the next line clears it.
        showRewardResultPop([this](RewardResultPop& pop) { pop.setForRainbowStoneAuto(static_cast<uint32_t>(rewardedStones)); });
        rewardedStones = 0;
        return;
    }
    screen->setVisible(true);
    screen->gotoAndPlay("open");
    // Each delay counts from the one before: the body starts at frame 10, the closing at 10 + 40 =
    // 50, and at 60 the clip is hidden and the result shown.
    auto first = std::make_shared<lib::delay::Delay>(COLLECTION_START_DELAY, [this, screen] {
        if (auto body = screen->getChildAs<platform::MovieClip>("body")) body->gotoAndPlay("start");
        services.sound.playSE("DOG_BLEAT");
    });
    auto last = first->chain(COLLECTION_CLOSE_DELAY, [screen] { screen->gotoAndPlay("close"); })
                    ->chain(COLLECTION_HIDE_DELAY, [this, screen] {
                        screen->setVisible(false);
                        // Copied by value so that the setter does not depend on the member, which
                        // is cleared below.
                        const auto shown = static_cast<uint32_t>(rewardedStones);
                        showRewardResultPop([shown](RewardResultPop& pop) { pop.setForRainbowStoneAuto(shown); });
                        rewardedStones = 0;
                    });
    stage.delays().add(last);
}

}  // namespace tovinka::scenes::MainGame
