#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "system/BaseClass.h"
#include "system/IFAdConditions.h"

namespace tovinka::platform {
class DisplayObject;
}

namespace tovinka::system {

// The ad facade. No ad mediation is wired up yet: interstitials fail at once, rewarded videos end as
// the simulated SDK's queued outcomes say, and the own promotion, app wall and static overlay are
// recorded but never shown. The hold clock, the scene-change count and the switches behave as the
// callers expect.
class AdManager : public BaseClass, public IFAdConditions {
public:
    using InterAdCallback = std::function<void(bool isVideoAd, const std::string& kubun)>;
    using VideoFinishedCallback = std::function<void(const std::string& result)>;

    // Starts the interstitial hold clock.
    AdManager();

    void useJishaZengamen(double haikeiAlpha = 0.6);
    void useJishaWall(const std::string& haikei, const std::string& closeButton, const std::string& title);
    // Keeps the interstitial hooks; the idle limit becomes 60 × fps frames now.
    void useInterAdMC(InterAdCallback interAdStartCallback, InterAdCallback interAdEndCallback);
    void setHouchiOn(bool on, int sec = -1);
    void setChudanFukkiOn(bool on);
    bool getChudanFukkiOn() const { return chudanFukkiOn; }
    bool getHouchiOn() const { return houchiOn; }
    // The idle limit of the static overlay in frames (0 until useInterAdMC).
    int houchiLimitFrames() const { return houchiLimitFrames_; }

    int32_t getLastInterChangeCnt() const { return sceneChangeCnt; }
    // Whole seconds since the interstitial clock was last restarted.
    int32_t getLastInterSec() const override;
    // Whole seconds since the last rewarded video ended (since start when none has).
    int32_t getLastRewardVideoSec() const;
    void resetRectanAdCondition() override;
    void resetInterAdCondition() override;
    void addSceneChangeCnt();

    void closeAllAdsAndJisha();
    void hideAllAds();
    void unHideAllAds();
    void onActivate() override;
    void reset();
    void showFooter();
    void showRectan(const platform::DisplayObject* targetObj);
    void closeRectan();
    void setIDFA(const std::string& idfa);

    int zengamenCnt = 0;
    void _start_jishaZengamen();
    bool _is_disp_jishaZengamen() const { return false; }
    // False: no static overlay exists.
    bool _start_interAdMC(const std::string& interAdType = "Any");
    bool _is_disp_interAdMC() const { return false; }
    void interAdKeepTop() {}

    bool isReadyInterstitial() const { return false; }
    bool isReadyInterAdRectan() const { return false; }
    bool isPlayingInterstitial() const { return false; }
    bool isPlayingVideoAd() const { return false; }
    bool isSinsaMode() const { return false; }
    // Whether the store key "noad" reads 1.
    bool isNoAdMode() const;

    // A rewarded video is ready while an outcome other than "none" is queued; a queued "none" is
    // used up by one such answer.
    bool isReadyRewardedAd();

    // No video can play: calls back "failed" between frames.
    void playInterstitial(const std::string& eventName, VideoFinishedCallback videoFinishedCallback,
                          const std::string& interAdType = "Any");
    // Takes the next queued outcome and calls back "finished", "canceled" (for "stopped") or "failed"
    // (also with none queued) between frames; a finished video is reported as "RV-" + eventName.
    void playRewardedAd(const std::string& eventName, VideoFinishedCallback videoFinishedCallback);
    void callInterAdEndCallback();

private:
    bool houchiOn = false;
    bool chudanFukkiOn = false;
    bool footerShown = false;
    int houchiLimitFrames_ = 0;
    int32_t sceneChangeCnt = 0;
    int64_t lastInterStampSec = 0;
    int64_t lastRewardVideoStampSec = 0;
    std::string lastInterKind;
    InterAdCallback interAdStartCallback;
    InterAdCallback interAdEndCallback;
};

}  // namespace tovinka::system
