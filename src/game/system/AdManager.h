#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Point.h"
#include "system/BaseClass.h"
#include "system/IFAdConditions.h"

namespace tovinka::platform {
class DisplayObject;
}

namespace tovinka::system {

namespace Ad {
class AppLovinMax;
}

// The one ad service: the footer banner, the MRec with its page and overlay slots, video
// interstitials and rewarded videos through the mediation adapter (one requester, one result each),
// and the bookkeeping the interstitial rules read. The own promotion, the app wall and the static
// overlay are not built yet: they never show, and the switches and hooks behave as callers expect.
class AdManager : public BaseClass, public IFAdConditions {
public:
    using InterAdCallback = std::function<void(bool isVideoAd, const std::string& kubun)>;
    using VideoFinishedCallback = std::function<void(const std::string& result)>;

    // Stamps the hold and both video end times, and creates the adapter.
    explicit AdManager(bool enableDebugLog = false);
    ~AdManager() override;

    // Base activation, then the adapter's (held-back loads restart).
    void onActivate() override;
    // Promotions counted back to 0 and the overlay conditions reset (reboot to the title).
    void reset();
    bool isSinsaMode() const { return _isSinsaMode; }
    // Whether the store key "noad" reads 1.
    bool isNoAdMode() const;
    // The stored advertising id (nullopt before one arrived).
    const std::optional<std::string>& IDFA() const { return idfa; }
    // A changed advertising id starts the SDK; the stored one (null included) does nothing.
    void setIDFA(const std::optional<std::string>& idfa);

    // Hides the MRec only; the banner and every flag stay.
    void hideAllAds();
    // Restores what the flags say: the overlay slot alone, else the footer and the page slot.
    void unHideAllAds();
    // Closes the promotion, the wall, the overlay and the page slot; the banner stays.
    void closeAllAdsAndJisha();

    // Whole seconds since the hold last restarted.
    int32_t getLastInterSec() const override;
    int32_t getLastInterChangeCnt() const { return sceneChangeCount; }
    void addSceneChangeCnt();
    // The overlay's conditions: the scene count back to 0 and the idle count restarted.
    void resetRectanAdCondition() override;
    // Restarts the 60-second hold and the scene count.
    void resetInterAdCondition() override;

    void useJishaZengamen(double haikeiAlpha = 0.6);
    bool _is_disp_jishaZengamen() const { return false; }
    void _start_jishaZengamen();
    void _stop_jishaZengamen();
    void useJishaWall(const std::string& haikei, const std::string& closeButton, const std::string& title);
    bool _is_disp_jishaWall() const { return false; }
    void _start_jishaWall();
    void _stop_jishaWall();
    // Keeps the interstitial hooks; the idle limit becomes 60 × fps frames now.
    void useInterAdMC(InterAdCallback interAdStartCallback, InterAdCallback interAdEndCallback);
    bool _is_disp_interAdMC() const { return false; }
    // False: the static overlay is not built yet.
    bool _start_interAdMC(const std::string& interAdType = "Any");
    void _stop_interAdMC();
    void interAdKeepTop() {}
    void setHouchiOn(bool on, int sec = -1);
    bool getHouchiOn() const { return houchiOn; }
    void setChudanFukkiOn(bool on);
    bool getChudanFukkiOn() const { return chudanFukkiOn; }
    // The static overlay's idle limit in frames (0 until useInterAdMC).
    int houchiLimitFrames() const { return houchiLimitFrames_; }
    bool isReadyInterAdRectan() const { return isReadyRectan(); }
    // Shows the MRec in the overlay slot, placed on the target when one is given.
    void showInterAdRectan(const platform::DisplayObject* targetObj = nullptr);
    void closeInterAdRectan();
    // Stores the pair and calls the start hook.
    void callInterAdStartCallback(bool isVideoAd, const std::string& interAdType);
    // Calls the end hook with the stored pair, then clears the stored trigger.
    void callInterAdEndCallback();

    bool isReadyFooter() const;
    bool isShownFooter() const { return _isShownFooter; }
    void showFooter();
    void closeFooter();
    // The SDK is up and an MRec unit is set.
    bool isReadyRectan() const;
    bool isShownRectan() const { return pageMRec.shown; }
    // Shows the MRec in the page slot, placed on the target when one is given.
    void showRectan(const platform::DisplayObject* targetObj = nullptr);
    void closeRectan();

    // One playing flag for both kinds.
    bool isPlayingVideoAd() const;
    bool isPlayingInterstitial() const { return isPlayingVideoAd(); }
    bool isPlayingRewardedAd() const { return isPlayingVideoAd(); }
    void tapVideoAdCallback();
    void showVideoAdDebugger();
    // Whether an interstitial is in stock; starts a load when none is.
    bool isReadyInterstitial();
    int32_t getLastInterVideoSec() const;
    void setInterstitialLoadCallback(std::function<void(bool)> callback);
    // Plays a video interstitial; the callback gets the result once, after the app's own resume.
    void playInterstitial(const std::string& eventName, VideoFinishedCallback videoFinishedCallback,
                          const std::string& interAdType = "Any");
    // The pre-video steps, run by the adapter just before it shows an interstitial.
    void willPlayInterstitialCallback();
    // The end steps of an interstitial, run by the adapter.
    void finishedInterstitialCallback(const std::string& result);
    // Whether a rewarded video is in stock; starts a load when none is.
    bool isReadyRewardedAd();
    int32_t getLastRewardVideoSec() const;
    void setRewardedAdLoadCallback(std::function<void(bool)> callback);
    // Plays a rewarded video; the callback gets the result once, after the app's own resume.
    void playRewardedAd(const std::string& eventName, VideoFinishedCallback videoFinishedCallback);
    void willPlayRewardedAdCallback();
    void finishedRewardedAdCallback(const std::string& result);

    // The adapter (tests set its watchdogs).
    Ad::AppLovinMax& adapter() { return *maxAd; }

    int zengamenCnt = 0;

private:
    struct Slot {
        bool shown = false;
        platform::Point center;
        double width = 0;
    };

    bool refuseSecondVideo(const std::string& label, const VideoFinishedCallback& callback);
    void showSlot(Slot& slot, const platform::DisplayObject* targetObj);
    void showMRecAt(const Slot& slot);
    void preVideoSteps();
    void endSteps(const std::string& label, const std::string& result, const std::string& eventPrefix,
                  double& endTime);

    bool _isSinsaMode = false;
    std::string eventName;
    std::optional<std::string> idfa;
    bool isUseJishaZengamen = false;
    double jishaZengamenHaikeiAlpha = 0;
    bool isUseJishaWall = false;
    int64_t lastCMTime = 0;
    int32_t sceneChangeCount = 0;
    bool houchiOn = false;
    bool chudanFukkiOn = false;
    int houchiLimitFrames_ = 0;
    std::optional<std::string> interAdType;
    bool interAdIsVideo = false;
    InterAdCallback interAdStartCallback;
    InterAdCallback interAdEndCallback;
    Slot interAdMRec;
    bool _isShownFooter = false;
    Slot pageMRec;
    std::unique_ptr<Ad::AppLovinMax> maxAd;
    double lastInterVideoAdTime = 0;
    double lastRewardedVideoAdTime = 0;
    VideoFinishedCallback videoFinishedCallback;
};

}  // namespace tovinka::system
