#pragma once

#include <memory>
#include <string>

#include "native/MaxAdViewPosition.h"
#include "native/MaxEvent.h"
#include "platform/display/EventDispatcher.h"

namespace tovinka::platform {
class ExtensionContext;
}

namespace tovinka::native {

// The thin wrapper over the ad-mediation plug-in "jp.kestrove.Max": one native call per operation,
// and the plug-in's "status" events dispatched as MaxEvents. Without a context (a platform other than
// iOS and Android) every call is ignored and every query answers false.
class Max : public platform::EventDispatcher {
public:
    static constexpr const char* EXTENSION_ID = "jp.kestrove.Max";

    // Whether the device's manufacturer text names iOS or Android.
    static bool isSupported();
    // The version the plug-in's package descriptor states; empty when it cannot be read.
    static std::string extensionVersion();

    // Creates the plug-in context on a supported platform; throws std::runtime_error when the
    // platform has no such plug-in.
    Max();
    ~Max() override;

    // Stops listening and disposes the context.
    void dispose();

    void initialize(bool enableVerboseLogging = false);
    bool isInitializedSdk() const;
    bool isMuted() const;
    void mute();
    void unmute();
    void showMediationDebugger();
    void enableCreativeDebugger();
    void disableCreativeDebugger();
    void initInterstitialAd(const std::string& adUnitID);
    bool isReadyInterstitialAd() const;
    void loadInterstitialAd();
    bool showInterstitialAd();
    void initRewardedAd(const std::string& adUnitID);
    bool isReadyRewardedAd() const;
    void loadRewardedAd();
    bool showRewardedAd();
    void createBanner(const std::string& adUnitId, const MaxAdViewPosition& bannerPosition);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId);
    void destroyBanner(const std::string& adUnitId);
    void createMRec(const std::string& adUnitId);
    void showMRec(const std::string& adUnitId, double width, int centerX, int centerY);
    void hideMRec(const std::string& adUnitId);
    void destroyMRec(const std::string& adUnitId);

    // Turns one "status" event into a MaxEvent and dispatches it; an event without a code is dropped.
    void onStatus(const std::string& code, const std::string& level);

private:
    bool call(const std::string& function, const std::string& argument) const;

    std::shared_ptr<platform::ExtensionContext> context;
};

}  // namespace tovinka::native
