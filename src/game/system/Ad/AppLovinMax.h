#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/TimerQueue.h"
#include "platform/display/EventDispatcher.h"
#include "system/BaseClass.h"

namespace tovinka::native {
class Max;
class MaxEvent;
}  // namespace tovinka::native

namespace tovinka::system {
class AdManager;
}

namespace tovinka::system::Ad {

// Adapts the ad facade to the ad-mediation SDK behind the native bridge: starts the SDK, keeps the
// interstitial and rewarded units loaded (retrying with back-off, held while the app is suspended),
// plays one video at a time and turns the SDK's events into the facade's result strings.
class AppLovinMax : public BaseClass {
public:
    static constexpr const char* VERSION = "1.6.0";
    using LoadedCallback = std::function<void(bool success)>;

    // The screen-fit values the MRec's place is converted with.
    struct ScreenValues {
        double resolutionX = 0;           // screen pixels across
        double resolutionY = 0;           // screen pixels down
        double displayWidth = 640;        // Main's display width (design units)
        double originalDisplayWidth = 640;
        double originalDisplayHeight = 1120;
        double stageWidth = 640;          // the stage's current width
        double stageHeight = 1120;
        double screenScale = 1;
        double stagePixelWidth = 640;     // MainShori::STAGE_WIDTH
        double stagePixelHeight = 1120;   // MainShori::STAGE_HEIGHT
    };
    // An MRec place in screen pixels.
    struct PixelPlace {
        double width = 0;
        int x = 0;
        int y = 0;
    };

    AppLovinMax(AdManager& adManager, bool enableDebugLog = false, bool sdkVerboseLogging = false);
    ~AppLovinMax() override;

    // Restarts the loads a suspend held back: interstitial first, then rewarded.
    void onActivate() override;
    // Stores the advertising id (nullopt: none yet) and starts the SDK.
    void setIDFA(const std::optional<std::string>& idfa);
    // Starts the SDK through a new bridge.
    void initSDK();
    // Ends the SDK: timers stopped, views destroyed, the bridge dropped.
    void dispose();

    // Whether a video of either kind is on screen.
    bool isPlayingVideoAd() const { return _isPlayingVideoAd; }
    // Whether the last video has ended.
    bool isFinishedVideoAd() const { return _isFinishedVideoAd; }
    // The bridge exists, the SDK is initialised and the unit is set.
    bool checkReady(const std::optional<std::string>& adUnitId) const;
    // Opens the SDK's mediation debugger.
    void showDebugger();

    // Whether an interstitial is in stock; starts a load when none is.
    bool isReadyInterstitial();
    // Plays the interstitial in stock; a refusal ends at once with "failed".
    void playInterstitial();
    void setInterstitialLoadedCallback(LoadedCallback callback) { _interstitialLoadedCallback = std::move(callback); }
    // Whether a rewarded video is in stock; starts a load when none is.
    bool isReadyRewardedAd();
    // Plays the rewarded video in stock; a refusal ends at once with "failed".
    void playRewardedAd();
    void setRewardedAdLoadedCallback(LoadedCallback callback) { _rewardLoadedCallback = std::move(callback); }

    bool isReadyBanner() const;
    void showBanner();
    void hideBanner();
    // The SDK is up and the MRec unit set (whether one has loaded is not asked).
    bool isReadyMRec() const;
    // Shows the MRec with a width in stage units centred on a stage point.
    void showMRec(double width, int centerX, int centerY);
    void hideMRec();
    bool isMuted() const;
    void mute();
    void unmute();

    // The MRec's place in screen pixels: the width is not cut, the centre is cut toward zero after
    // each step of the OS's conversion.
    static PixelPlace toScreenPixels(bool ios, double width, int centerX, int centerY, const ScreenValues& screen);

    // A shown video that neither hides nor fails within this time ends "failed".
    int64_t videoWatchdogMs = 300000;
    // A load that gets no answer within this time counts as failed.
    int64_t loadWatchdogMs = 60000;

private:
    struct VideoUnit {
        const char* kind;  // AdType value
        std::optional<std::string> adUnitId;
        bool isLoading = false;
        bool isSuspendedLoad = false;
        int retryAttempt = 0;
        platform::TimerQueue::TimerId retryTimer = 0;
        platform::TimerQueue::TimerId loadWatchdog = 0;
    };

    VideoUnit& unitOfKind(const std::string& kind);
    bool inStock(const VideoUnit& unit) const;
    // Whether the app is suspended (never for a facade without a host).
    bool appSuspended() const;
    void load(VideoUnit& unit);
    void loadEnded(VideoUnit& unit, bool success);
    void retry(VideoUnit& unit);
    void retryDue(VideoUnit& unit);
    bool isReady(VideoUnit& unit, bool noStockIsWarning);
    void play(VideoUnit& unit, const char* label, const char* noStockWarning);
    void finishedVideoAd(const std::string& result);
    void stopTimer(platform::TimerQueue::TimerId& timer);
    void listen();
    void handle(const native::MaxEvent& event);
    void logEvent(const native::MaxEvent& event) const;
    ScreenValues currentScreen() const;

    AdManager& adManager;
    std::shared_ptr<native::Max> extension;
    std::vector<platform::ListenerId> listeners;
    bool sdkVerboseLogging = false;
    bool _isPlayingVideoAd = false;
    bool _isFinishedVideoAd = false;
    bool isGiveReward = false;
    std::optional<std::string> playingVideoAdType;
    std::optional<std::string> idfa;
    std::optional<std::string> adUnitIdBN;
    std::optional<std::string> adUnitIdMR;
    bool isInitializedSDK = true;
    VideoUnit interstitial;
    VideoUnit rewarded;
    LoadedCallback _interstitialLoadedCallback;
    LoadedCallback _rewardLoadedCallback;
    platform::TimerQueue::TimerId videoWatchdog = 0;
    bool isLoadedBanner = false;
    bool isLoadedMRec = false;
};

}  // namespace tovinka::system::Ad
