#pragma once

#include <functional>
#include <memory>
#include <string>

#include "system/BaseClass.h"

namespace tovinka::system {

// Tracking authorisation, advertising id and consent. This build has no tracking service and no
// consent dialog yet: no question is ever pending, the advertising id is reported empty between frames, and
// the consent dialog is not shown.
class MyOptIn : public BaseClass {
public:
    // Reports the (empty) advertising id to the callback between frames, unless destroyed first.
    explicit MyOptIn(std::function<void(const std::string&)> idfaCompletionCallback);
    // Whether the tracking question waits to be asked.
    bool shouldShowOptInDialogs() const { return false; }
    // Asks the pending questions; nothing is pending here.
    void showOptInDialogs();
    // Whether the consent dialog was shown; false here, the consent dialog does not exist yet.
    bool showConsentDialog();
    // Set when the tracking question was displayed; cleared by the next resume.
    bool dialogDisplayed = false;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tovinka::system
