/*
 * Offers extra mix rolls for watching a video and follows the offer to its end. offer() shows the
 * reward popup; videoFinished() grants and saves the rolls, and offerClosed() picks the next popup
 * from the result. The grant and the room's reaction are separate steps: boosted runs only when
 * the result popup closes. Each popup is made on first use and kept for the next offer.
 */
#include "scenes/MixRoom/MixRollOffer.h"

#include <utility>

#include "Pro.h"
#include "common/Services.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/core/Log.h"
#include "scenes/Common/PopupPresenter.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/MixRoom/MixRules.h"

namespace tovinka::scenes::MixRoom {

using lib::PopUp::PopUpType;
using platform::Log;

MixRollOffer::MixRollOffer(const common::Services& services, Common::PopupPresenter& popups,
                           std::string logName, std::function<void()> boosted,
                           std::function<bool()> isLeaving)
    : services(services),
      pro(services.pro),
      popups(popups),
      logName(std::move(logName)),
      boosted(std::move(boosted)),
      isLeaving(std::move(isLeaving)) {}

MixRollOffer::~MixRollOffer() = default;

void MixRollOffer::offer() {
    if (!rewardPop) {
        rewardPop = std::make_shared<Common::RewardPop>(services);
        rewardPop->useWhiteBackground();
    }
    // Set before the popup is shown, so the video cannot finish without its handler.
    // initializeForMix() runs for each offer because the popup is reused.
    rewardPop->videoFinishedCallback = [this] { videoFinished(); };
    rewardPop->initializeForMix();
    popups.show(rewardPop, PopUpType::FADE_AND_UP_DOWN, {.closed = [this](Common::RewardPop&) { offerClosed(); }});
}

// Grants the rolls when the video ends, without waiting for a popup to close, and saves at once so
// that the reward does not depend on what the player does next.
void MixRollOffer::videoFinished() {
    if (isLeaving()) return;
    pro.captures().addMixRolls(MixRules::BOOST_ROLLS);
    pro.records().count(Total::MixReward);
    pro.saveData();
    Log::write(logName + ": boost granted, " + std::to_string(pro.captures().mixRollCount()) + " rolls");
}

// rewardPop is set here, since this runs only from the close callback given in offer(). A result
// other than a finished video, a failed video or no ad ends the offer without another popup.
void MixRollOffer::offerClosed() {
    switch (rewardPop->result) {
        case Common::RewardPop::VIDEO_FINISHED:
            if (!rewardResultPop) {
                rewardResultPop = std::make_shared<Common::RewardResultPop>(services);
                rewardResultPop->useWhiteBackground();
                rewardResultPop->setForMix();
            }
            // The rolls were already added in videoFinished(); closing this popup lets the room
            // draw their effect.
            popups.show(rewardResultPop, PopUpType::FADE_AND_UP_DOWN,
                        {.closed = [this](Common::RewardResultPop&) { boosted(); }});
            return;
        case Common::RewardPop::VIDEO_FAILED:
        case Common::RewardPop::NO_AD:
            if (!rewardErrorPop) {
                rewardErrorPop = std::make_shared<Common::RewardErrorPop>(services);
                rewardErrorPop->useWhiteBackground();
            }
            // The error popup is shared by both failures, so it is set for the current result each
            // time.
            rewardErrorPop->setForResult(rewardPop->result);
            popups.show(rewardErrorPop, PopUpType::FADE_AND_UP_DOWN);
            return;
        default:
            return;
    }
}

void MixRollOffer::playLoop() {
    // Popups not made yet are null and are skipped.
    for (lib::PopUp::IFPopUp* pop :
         std::initializer_list<lib::PopUp::IFPopUp*>{rewardPop.get(), rewardResultPop.get(), rewardErrorPop.get()}) {
        if (pop) pop->playLoop();
    }
}

void MixRollOffer::dispose() {
    for (const auto& pop :
         std::initializer_list<std::shared_ptr<lib::PopUp::BasePopUp>>{rewardPop, rewardResultPop, rewardErrorPop}) {
        if (pop) pop->dispose();
    }
}

}  // namespace tovinka::scenes::MixRoom
