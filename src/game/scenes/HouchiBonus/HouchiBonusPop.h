#pragma once

#include <memory>
#include <string>

#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"
#include "scenes/Common/RewardVideo.h"

namespace tovinka::platform {
class TextField;
}
namespace tovinka::scenes::Common {
class RewardErrorPop;
}

namespace tovinka::scenes::HouchiBonus {

// The idle bonus: shows what the farm earned while the app was away, pays it on OK, or pays twice
// the amount after a rewarded video it plays itself. Hints at the cheapest next unlock. Its video
// errors show over it through its own presenter. It hands no background layer to its presenter.
class HouchiBonusPop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* EVENT_NAME = "HouchiBonus";
    // Frames from the boards' appearance to the recommendation icon.
    static constexpr uint32_t RECOMMEND_DELAY_FRAMES = 15;

    // Builds the art and puts the tap handlers on its two buttons.
    explicit HouchiBonusPop(const common::Services& services);
    ~HouchiBonusPop() override;

    // Before every showing: the amounts, the sales, the next unlock target and the recommendation.
    void initialize();
    // Writes the waiting amount and its double.
    void update();
    void didAppear() override;
    // The base step, the delays, the own presenter and the error popup.
    void playLoop() override;
    void dispose() override;

    // The doubling video's end as the ad facade reports it. Only "finished" pays; "canceled" changes
    // nothing; "failed" and any other text show the failed error popup.
    void videoResult(const std::string& result);
    bool isAlreadyRewarded() const { return isRewarded; }
    // The error popup, once one was needed.
    const std::shared_ptr<Common::RewardErrorPop>& errorPop() const { return rewardErrorPop; }
    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }

    bool showNextUnlockTarget = false;
    bool showRewardRecommend = false;

private:
    // The waiting amount of the player state; 0, logged, when it is negative or not a number.
    double amount() const;
    void tapOkButton();
    void tapRewardButton();
    void payDouble();
    void showError(bool noAd);
    platform::TextField* textIn(const std::shared_ptr<platform::MovieClip>& holder, const std::string& name);

    bool isRewarded = false;
    Common::RewardVideo video;
    lib::delay::DelayProvider delays;
    // The own presenter's layer: transition clips are laid out for the stage, and this popup's
    // origin is the stage's centre.
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<Common::RewardErrorPop> rewardErrorPop;
    std::shared_ptr<platform::MovieClip> okButton;
    std::shared_ptr<platform::MovieClip> rewardButton;
    std::shared_ptr<platform::MovieClip> rewardRecommendIcon;
    std::shared_ptr<platform::MovieClip> contents;
    std::shared_ptr<platform::MovieClip> salesPerDayBoard;
    std::shared_ptr<platform::MovieClip> nextUnlockBoard;
    std::shared_ptr<platform::MovieClip> targetIcon;
};

}  // namespace tovinka::scenes::HouchiBonus
