#pragma once

#include <optional>
#include <string>

#include "platform/display/Event.h"

namespace tovinka::native {

// An event of the ad-mediation plug-in, with the details it carried (empty when left out).
class MaxEvent : public platform::Event {
public:
    static inline const std::string DID_INITIALIZE_SDK = "didInitializeSdk";
    static inline const std::string DID_LOAD = "didLoad";
    static inline const std::string DID_FAIL_TO_LOAD = "didFailToLoad";
    static inline const std::string DID_DISPLAY = "didDisplay";
    static inline const std::string DID_CLICK = "didClick";
    static inline const std::string DID_HIDE = "didHide";
    static inline const std::string DID_FAIL_TO_DISPLAY = "didFailToDisplay";
    static inline const std::string DID_START_REWARDED_VIDEO = "didStartRewardedVideo";
    static inline const std::string DID_REWARD_USER = "didRewardUser";
    static inline const std::string DID_COMPLETE_REWARDED_VIDEO = "didCompleteRewardedVideo";
    static inline const std::string DID_AD_EXPANDED = "didAdExpanded";
    static inline const std::string DID_AD_COLLAPSED = "didAdCollapsed";

    // The six detail fields.
    struct Details {
        std::string adUnitID;
        std::string adNetworkName;
        std::string placement;
        std::string creativeId;
        std::string errorCode;
        std::string errorMessage;
    };

    MaxEvent(const std::string& type, Details details) : Event(type), details(std::move(details)) {}

    // The details of a "status" event's level: blanks around commas and one comma at each end are
    // dropped, the rest is split at runs of commas, and each item containing a key fills its field.
    static Details parseDetails(const std::string& level);
    // The event of a "status" code and level; nullopt without a code.
    static std::optional<MaxEvent> fromStatus(const std::string& code, const std::string& level);

    const std::string& adUnitID() const { return details.adUnitID; }
    const std::string& adNetworkName() const { return details.adNetworkName; }
    const std::string& placement() const { return details.placement; }
    const std::string& creativeId() const { return details.creativeId; }
    const std::string& errorCode() const { return details.errorCode; }
    const std::string& errorMessage() const { return details.errorMessage; }

private:
    Details details;
};

}  // namespace tovinka::native
