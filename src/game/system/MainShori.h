#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/lifecycle/Lifecycle.h"
#include "system/BaseClass.h"

namespace tovinka {
class Main;
}

namespace tovinka::system {

class MyTenjin;
class MyAnalytics;
class MyOptIn;
class MyShare;

// The platform set-up: input, screen fit, the attribution, analytics, consent and share services,
// and the app's suspend, resume, reboot to the title and exit.
class MainShori : public BaseClass {
public:
    // The display extent that fits the design stage to a screen.
    struct ScreenFit {
        int32_t displayWidth = 640;
        int32_t displayHeight = 1120;
        double originalDisplayWidth = 640;
        double originalDisplayHeight = 1120;
        double screenScale = 1;
        int32_t adjY = 0;
        bool kuroobi = false;
    };

    // The platform set-up of the root, which outlives it.
    explicit MainShori(Main& root);
    ~MainShori() override;

    // The one platform set-up, or null before it exists.
    static MainShori* instance();
    // The fit of the 640 × 1120 stage to a resX × resY screen (the desktop build keeps the design size).
    static ScreenFit fitScreen(double resX, double resY, bool windows);

    // Set-up: screen fit, frame rate, services and lifecycle listeners.
    void init(bool enableDebugLog = false);
    // Suspend; fromSystem true when the app itself asks for it.
    void deactivate(bool fromSystem = true);
    // Resume; fromSystem true when the app itself asks for it.
    void activate(bool fromSystem = true);
    // Ends the app with exit code 0, saving nothing.
    void exit() override;
    // Back to the title.
    void reboot(Main& main);
    // Whether the time away since the last suspend calls for the title.
    bool isRebootDue();
    static void _chudan(Main* main, bool playVideo = false);
    static void _active(Main* main, int _chudan_sec = 900);

    static inline double STAGE_WIDTH = 0;
    static inline double STAGE_HEIGHT = 0;
    static inline double originalDisplayWidth = 640;
    static inline double originalDisplayHeight = 1120;
    static inline double screenScale = 1;
    static inline bool kuroobiFlg = false;
    static constexpr bool USE_FILL_BLACK = false;
    static inline std::string airVer = "0";
    static inline std::string vNo;

    bool chudanSystemFlg = false;
    std::unique_ptr<MyTenjin> tenjin;
    std::unique_ptr<MyAnalytics> analytics;
    std::unique_ptr<MyOptIn> optIn;
    std::unique_ptr<MyShare> share;

private:
    void getAirVerFromManifest();
    void getAppVerFromManifest();
    void idfaCallback(const std::string& idfa);
    // Hands a held advertising id to attribution and the ad facade (once consent is given).
    void handOverIdfa();
    void showResumeInterstitial();
    void startSoundCheck();
    void stopSoundCheck();

    Main& root;
    std::optional<std::string> heldIdfa;
    std::vector<platform::Lifecycle::ListenerId> lifecycleListeners;
    platform::ListenerId soundCheckId = 0;
    std::shared_ptr<platform::EventDispatcher> soundCheckSource;
};

}  // namespace tovinka::system
