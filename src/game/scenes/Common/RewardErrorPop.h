#pragma once

#include <memory>

#include "scenes/Common/BackgroundPairPop.h"

namespace tovinka::scenes::Common {

// Tells the player that no video was available or that the video failed; the caller picks the
// title before every showing.
class RewardErrorPop : public BackgroundPairPop {
public:
    // Puts the close handler on for the popup's whole life.
    RewardErrorPop();

    void setForNoAd();
    void setForFailed();
    void dispose() override;

    // The title's current frame label.
    std::string titleLabel() const;

private:
    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> title;
};

}  // namespace tovinka::scenes::Common
