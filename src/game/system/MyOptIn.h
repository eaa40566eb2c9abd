#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/TrackingAuthorization.h"
#include "system/BaseClass.h"

namespace tovinka {
class ConsentPop;
}
namespace tovinka::platform {
class DisplayObjectContainer;
}

namespace tovinka::system {

// Tracking authorisation, advertising id and the game's consent dialog. Once per launch it decides
// whether the system's tracking question is still to be asked (iOS 14.5 and later, status not
// determined: when the title is left), fetches the advertising id and hands it to the shell.
// Agreeing to the consent dialog is the condition for the banner and the own promotion; refusing it
// ends the app.
class MyOptIn : public BaseClass {
public:
    static constexpr const char* VERSION = "1.2.0";
    using Status = platform::TrackingAuthorization::Status;

    // The start step: logs the versions and the status, marks the tracking question pending or
    // fetches the id now. The consent dialog shows on `dialogParent` (the root display, which outlives
    // this). `idfaCompletionCallback` hears every fetch's id ("" after an error);
    // `consentAcceptedCallback` runs when the player agrees to the consent dialog, `consentRefusedCallback`
    // last when the player refuses it (the app then ends).
    MyOptIn(platform::DisplayObjectContainer& dialogParent,
            std::function<void(const std::string&)> idfaCompletionCallback,
            std::function<void()> consentAcceptedCallback = nullptr,
            std::function<void()> consentRefusedCallback = nullptr);
    ~MyOptIn() override;

    // Whether the tracking question waits to be asked.
    bool shouldShowOptInDialogs() const { return shouldShowIDFADialog; }
    // Asks the pending tracking question; nothing when none is pending.
    void showOptInDialogs();
    // Shows the consent dialog and answers true while consent has not been given (`consentAccepted` is
    // not 1); answers false and shows nothing once it has. While the dialog shows, a further call
    // only answers true.
    bool showConsentDialog();

    // The advertising id: none until a fetch answered, "" after a failed one.
    const std::optional<std::string>& idfa() const { return _idfa; }
    bool hasIDFA() const { return _idfa.has_value(); }
    // An id that is neither empty nor all zeros.
    bool hasValidIDFA() const;
    // iOS at version 14.5 or later; false on any error.
    static bool isOverIOS14_5();
    // How an advertising id may be logged: "present", "empty" or "all zeros", never the id itself.
    static std::string describeIdfa(const std::string& idfa);

    // Set when the system tracking question was requested; the shell's next resume clears it and
    // skips its resume interstitial once.
    bool dialogDisplayed = false;
    // The consent dialog last created (null before the first).
    std::shared_ptr<ConsentPop> concentPop;

private:
    void logStatus(Status status);
    void getIDFA();
    void onIdfa(const std::optional<std::string>& id, bool limitAdTracking);
    void onAuthorizationChanged(Status status);
    void agree();
    void disagree();

    bool shouldShowIDFADialog = false;
    bool awaitingAnswer_ = false;
    bool fetching_ = false;
    std::optional<std::string> _idfa;
    std::function<void(const std::string&)> IDFACompletionCallback;
    std::function<void()> consentAcceptedCallback_;
    std::function<void()> consentRefusedCallback_;
    platform::DisplayObjectContainer& dialogParent_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tovinka::system
