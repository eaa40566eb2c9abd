#pragma once

#include <functional>
#include <memory>
#include <string>

#include "system/BaseClass.h"

namespace tovinka {
class ConsentPop;
}

namespace tovinka::system {

// Tracking authorisation, advertising id and the game's consent dialog. Agreeing to the dialog is the
// condition for the banner and the own promotion; refusing it ends the app.
class MyOptIn : public BaseClass {
public:
    static constexpr const char* VERSION = "1.2.0";

    // Reports the (empty) advertising id to the callback between frames, unless destroyed first;
    // `consentAcceptedCallback` runs when the player agrees to the consent dialog.
    MyOptIn(std::function<void(const std::string&)> idfaCompletionCallback,
            std::function<void()> consentAcceptedCallback = nullptr);
    ~MyOptIn() override;
    // Whether the tracking question waits to be asked.
    bool shouldShowOptInDialogs() const { return false; }
    // Asks the pending questions; nothing is pending here.
    void showOptInDialogs();
    // Shows the consent dialog and answers true while consent has not been given (`consentAccepted` is
    // not 1); answers false and shows nothing once it has. While the dialog shows, a further call
    // only answers true.
    bool showConsentDialog();
    // Set when the tracking question was displayed; cleared by the next resume.
    bool dialogDisplayed = false;
    // The consent dialog last created (null before the first).
    std::shared_ptr<ConsentPop> concentPop;

    // How an advertising id may be logged: "present", "empty" or "all zeros", never the id itself.
    static std::string describeIdfa(const std::string& idfa);

private:
    void agree();
    void disagree();

    std::function<void()> consentAcceptedCallback_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tovinka::system
