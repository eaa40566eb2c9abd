#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lib/PopUp/BasePopUp.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::scenes::Achievement {

// Shows a mission reward just received. Its close button comes alive only after the reveal; closing
// marks the first interstitial as past and clears the pending interstitial conditions.
class ReceivedPop : public lib::PopUp::BasePopUp {
public:
    // Frames from appearing to the get badge, then from there to a live close button.
    static constexpr uint32_t GET_ICON_DELAY_FRAMES = 10;
    static constexpr uint32_t CLOSE_DELAY_FRAMES = 5;

    explicit ReceivedPop(const common::Services& services);

    // Fills the reward item for the reward code and amount.
    void initialize(const std::string& rewardType, double rewardNum);
    // Stops both icons at "init"; the close button stays dead.
    void willAppear() override;
    // Plays the reveal and brings the close button alive at its end.
    void didAppear() override;
    // The base step and the delays.
    void playLoop() override;
    void dispose() override;

    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> topIcon;
    std::shared_ptr<platform::MovieClip> rewardItem;
    std::shared_ptr<platform::MovieClip> getIcon;

private:
    void tapCloseButton();

    lib::delay::DelayProvider delays;
};

}  // namespace tovinka::scenes::Achievement
