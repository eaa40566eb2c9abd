#pragma once

#include <cstdint>
#include <memory>

#include "scenes/Common/BackgroundPairPop.h"

namespace tovinka::lib::PopUp {
class PopUpProvider;
}

namespace tovinka::scenes::Common {

// Tells the player that no video was available or that the video failed; the caller picks the
// title before every showing.
class RewardErrorPop : public BackgroundPairPop {
public:
    // Puts the close handler on for the popup's whole life.
    explicit RewardErrorPop(const common::Services& services);

    // Shows the no-video or failed error through presenter; the popup kept in pop is made on first use,
    // with the services and the white background.
    static void showOn(lib::PopUp::PopUpProvider& presenter, std::shared_ptr<RewardErrorPop>& pop, bool noAd,
                       const common::Services& services);

    void setForNoAd();
    void setForFailed();
    // Titles the popup for how a RewardPop ended: no video at all, or any other failure.
    void setForResult(uint32_t rewardResult);
    void dispose() override;

    // The title's current frame label.
    std::string titleLabel() const;

private:
    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> title;
};

}  // namespace tovinka::scenes::Common
