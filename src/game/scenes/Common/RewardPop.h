#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "scenes/Common/BackgroundPairPop.h"
#include "scenes/Common/RewardVideo.h"

namespace tovinka::platform {
class MouseEvent;
class TextField;
}  // namespace tovinka::platform

namespace tovinka::scenes::Common {

// The rewarded-video offer: shows what one kind of video brings, plays the video through the ad
// facade and turns its end into a result code that the owner reads once the popup has disappeared.
// The popup grants nothing itself; owners that grant at once set videoFinishedCallback.
class RewardPop : public BackgroundPairPop {
public:
    static constexpr uint32_t UNDEFINED = 0;
    static constexpr uint32_t VIDEO_FINISHED = 1;
    static constexpr uint32_t VIDEO_STOPPED = 2;
    static constexpr uint32_t VIDEO_FAILED = 3;
    static constexpr uint32_t NO_AD = 4;

    RewardPop();

    void initializeForAmiCharge();
    void initializeForToami(uint32_t num);
    void initializeForGachaTicket(uint32_t num);
    void initializeForRainbowStone(uint32_t num);
    void initializeForMoney(double num);
    void initializeForRainbowStoneAuto(uint32_t num);
    void initializeForFever();
    void initializeForMix();

    void willAppear() override;
    void willDisappear() override;
    // The base step, then the countdown refresh.
    void playLoop() override;
    // Drops the callbacks and empties both charge-complete slots of the player state.
    void dispose() override;

    // The video's end as the ad facade reports it: "finished", "canceled" or "failed"; any other text
    // changes nothing.
    void finishedCallback(const std::string& videoResult);
    // The tag the next play hands to the ad facade.
    const std::string& eventTag() const { return eventName; }
    // The countdown panel shows instead of the play button.
    bool isCountingDown() const;

    // The kind, the frame label shown; empty until initialised.
    std::string mode;
    uint32_t result = UNDEFINED;
    double tmp = 0;
    std::function<void()> videoStartCallback;
    std::function<void()> videoFinishedCallback;

private:
    void begin(const std::string& kind, const std::string& tag);
    void showPlayButton(bool show);
    // Shows the countdown until the player state calls the slot this fills.
    // Until the charge completes, the play button hides; `listen` registers the completion call.
    void waitForCharge(const std::function<void(std::function<void()>)>& listen, bool charged, const char* slotName);
    void refreshCountdown();
    void tapCloseButton(platform::MouseEvent& event);
    void tapRewardButton(platform::MouseEvent& event);
    platform::TextField* contentText(const std::string& holder);

    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> rewardButton;
    std::shared_ptr<platform::MovieClip> recastTime;
    platform::TextField* timeText = nullptr;
    std::string eventName;
    RewardVideo video;
    bool disposed = false;
};

}  // namespace tovinka::scenes::Common
