#pragma once

#include <memory>
#include <string>

#include "lib/delay/DelayProvider.h"
#include "scenes/Common/BackgroundPairPop.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::Common {

// Shows what the player has just received: a finished video's reward or an exchange's proceeds.
// A panel with a badge reveals it before the buttons come alive. Grants nothing.
class RewardResultPop : public BackgroundPairPop {
public:
    // Frames from appearing to the badge and its effect, then from there to live buttons.
    static constexpr uint32_t BADGE_DELAY_FRAMES = 10;
    static constexpr uint32_t BUTTONS_DELAY_FRAMES = 5;

    explicit RewardResultPop(const common::Services& services);

    void setForToami(uint32_t num);
    void setForGachaTiekct(uint32_t num);
    void setForRainbowStone(uint32_t num);
    void setForMoney(double num);
    void setForRainbowStoneAuto(uint32_t num);
    void setForMix();
    void setForExchangeToami(uint32_t num);
    void setForExchangeMoney(double num);

    void willAppear() override;
    void didAppear() override;
    void willDisappear() override;
    // The base step and the reveal.
    void playLoop() override;
    void dispose() override;

    // The current panel's badge, or null when its art has none.
    std::shared_ptr<platform::MovieClip> badge() const { return getIcon; }

    // What was received; the exchange kinds report "toami" and "money".
    std::string mode;

private:
    // Moves to the frame and takes the panel's parts; the item's icon shows iconFrame when given.
    void show(const std::string& frame, const std::string& kind, const std::string& iconFrame = {});
    platform::TextField* itemText();
    // The item clip, sized by its number, is centred on its place in the panel.
    void centreItem();

    lib::delay::DelayProvider delays;
    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> content;
    std::shared_ptr<platform::MovieClip> item;
    double itemPlaceX = 0;
    std::shared_ptr<platform::MovieClip> getIcon;
};

}  // namespace tovinka::scenes::Common
