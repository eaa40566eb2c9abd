#pragma once

#include <cstdint>
#include <string>

#include "system/AnalyticsBase.h"

namespace tovinka::system {

// The attribution service: on iOS it registers the app for ad-network attribution at the first launch
// and raises the conversion value at each launch within 24 hours of it; the SDK starts with the API
// token once the advertising id has been handed over ("" counts).
class MyTenjin : public AnalyticsBase {
public:
    static constexpr const char* CLASS_NAME = "Tenjin";
    static constexpr const char* VERSION = "1.4.0";
    // The platform's largest conversion value.
    static constexpr int32_t MAX_CONVERSION_VALUE = 63;
    static constexpr int64_t CONVERSION_WINDOW_MS = 24LL * 60 * 60 * 1000;

    MyTenjin();
    ~MyTenjin() override;

    // iOS only, first thing of every launch: registration at the first launch (`tenjinFirstTime`, the
    // time in milliseconds) and the conversion value +1 (`conversionValue`, at most 63) for a launch
    // 0 to 24 hours after it. Both keys are written without a flush.
    static void registerAppForAdNetworkAttribution();
    // Keeps the advertising id and tries to start the SDK.
    void setIDFA(const std::string& idfa);
    // Starts the SDK when the check has passed and an id is known.
    void initSDK();
    // Pass an event to the SDK once it is set up; before that a skip line.
    void sendEvent(const std::string& eventName);
    void sendEventWithValue(const std::string& eventName, int32_t value);
    void sendTestEvent();

protected:
    void setUp() override;

private:
    bool isFinishedServerCheck = false;
};

}  // namespace tovinka::system
