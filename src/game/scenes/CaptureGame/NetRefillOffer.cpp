/*
 * Runs the refill as a sequence of popups: offer() shows the question, and its closed callback
 * leads to offerClosed(), which reads the result and shows either the granted nets or an error.
 * Each popup is built on first need and then reused, so a null pointer means it has not been
 * needed yet.
 */
#include "scenes/CaptureGame/NetRefillOffer.h"

#include "Pro.h"
#include "common/Services.h"
#include "lib/PopUp/PopUpType.h"
#include "scenes/Common/PopupPresenter.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"

namespace tovinka::scenes::CaptureGame {

using lib::PopUp::PopUpType;

NetRefillOffer::NetRefillOffer(const common::Services& services, Common::PopupPresenter& popups)
    : services(services), popups(popups) {}

NetRefillOffer::~NetRefillOffer() = default;

void NetRefillOffer::offer() {
    if (!reward) reward = std::make_shared<Common::RewardPop>(services);
    reward->initializeForToami(Pro::TOAMI_REWARD);
    // The callback holds this, so the object has to live until the offer has closed.
    popups.show(reward, PopUpType::FADE_AND_UP_DOWN_QUICK, {.closed = [this](Common::RewardPop&) { offerClosed(); }});
}

void NetRefillOffer::offerClosed() {
    switch (reward->result) {
        case Common::RewardPop::VIDEO_FINISHED: {
            Pro& pro = services.pro;
            // The count and the stock change before saveData(), so one save covers both.
            pro.records().count(Total::ToamiGetReward);
            pro.addToamiStock(Pro::TOAMI_REWARD);
            // Granted nets must survive a crash before the next save.
            pro.saveData();
            if (!rewardResult) rewardResult = std::make_shared<Common::RewardResultPop>(services);
            rewardResult->setForToami(static_cast<uint32_t>(reward->tmp));
            popups.show(rewardResult, PopUpType::FADE_AND_UP_DOWN_QUICK);
            break;
        }
        // Both failures share one popup, which is given the result to tell them apart.
        case Common::RewardPop::VIDEO_FAILED:
        case Common::RewardPop::NO_AD:
            if (!rewardError) rewardError = std::make_shared<Common::RewardErrorPop>(services);
            rewardError->setForResult(reward->result);
            popups.show(rewardError, PopUpType::FADE_AND_UP_DOWN_QUICK);
            break;
        // Any other result ends the offer with nothing granted and no further popup.
        default:
            break;
    }
}

void NetRefillOffer::playLoop() {
    if (reward) reward->playLoop();
    if (rewardResult) rewardResult->playLoop();
    if (rewardError) rewardError->playLoop();
}

// The pointers are kept, so offer() and playLoop() belong before this call.
void NetRefillOffer::dispose() {
    if (reward) reward->dispose();
    if (rewardResult) rewardResult->dispose();
    if (rewardError) rewardError->dispose();
}

}  // namespace tovinka::scenes::CaptureGame
