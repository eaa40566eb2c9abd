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

namespace tovinka::lib {
class InterAdMC;
}

namespace tovinka {
class Zengamen;
class Appjisha;
}

namespace tovinka::system {

namespace Ad {
class AppLovinMax;
}
class IFAdHost;

// The one ad service: the footer banner, the MRec with its page and overlay slots, video
// interstitials and rewarded videos through the mediation adapter (one requester, one result each),
// the static overlay with its idle trigger, the own promotion and the app wall, and the bookkeeping
// the interstitial rules read.
class AdManager : public BaseClass, public IFAdConditions {
public:
    using InterAdCallback = std::function<void(bool isVideoAd, const std::string& kubun)>;
    using VideoFinishedCallback = std::function<void(const std::string& result)>;

    // Stamps the hold and both video end times, and creates the adapter. The host is where the own
    // promotion, the wall and the static overlay go; a facade without one (a run with no display
    // root) has none of the three.
    explicit AdManager(IFAdHost* host = nullptr, bool enableDebugLog = false);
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

    // Enables the promotion and creates its screen.
    void useJishaZengamen(double haikeiAlpha = 0.6);
    // The promotion is started (loading or shown).
    bool _is_disp_jishaZengamen() const;
    void _start_jishaZengamen();
    // Stops a started promotion, then drops the screen and releases its web view.
    void _stop_jishaZengamen();
    // Enables the wall with the bitmaps every panel gets; no panel exists yet.
    void useJishaWall(const std::string& haikei, const std::string& closeButton, const std::string& title);
    bool _is_disp_jishaWall() const;
    void _start_jishaWall();
    // Closes an open wall, then drops the panel and releases its web view.
    void _stop_jishaWall();
    // The promotion's screen and the wall's panel (null while none is held).
    Zengamen* zengamen() const { return zengamen_.get(); }
    Appjisha* appjisha() const { return appjisha_.get(); }
    // Keeps the interstitial hooks and creates the one static overlay on the root.
    void useInterAdMC(InterAdCallback interAdStartCallback, InterAdCallback interAdEndCallback);
    bool _is_disp_interAdMC() const;
    // Shows the overlay; false without showing in review or no-ad mode, or with no overlay.
    bool _start_interAdMC(const std::string& interAdType = "Any");
    void _stop_interAdMC();
    void interAdKeepTop();
    void setHouchiOn(bool on, int sec = -1);
    bool getHouchiOn() const;
    void setChudanFukkiOn(bool on);
    bool getChudanFukkiOn() const;
    // The static overlay's idle limit in frames (0 until useInterAdMC).
    int houchiLimitFrames() const;
    // The overlay (null until useInterAdMC).
    lib::InterAdMC* interAdMC() const { return interAdMC_.get(); }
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

    // Where the ad screens go; null for a facade without them.
    IFAdHost* host() const { return host_; }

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

    IFAdHost* host_;
    bool _isSinsaMode = false;
    std::string eventName;
    std::optional<std::string> idfa;
    void makeZengamen();

    bool isUseJishaZengamen = false;
    double jishaZengamenHaikeiAlpha = 0;
    bool isUseJishaWall = false;
    std::string jishaHaikei, jishaCloseButton, jishaTitle;
    std::shared_ptr<Zengamen> zengamen_;
    std::shared_ptr<Appjisha> appjisha_;
    int64_t lastCMTime = 0;
    int32_t sceneChangeCount = 0;
    std::shared_ptr<lib::InterAdMC> interAdMC_;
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
