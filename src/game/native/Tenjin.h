#pragma once

#include <cstdint>
#include <string>

namespace tovinka::native {

// The static wrapper of the attribution plug-in "jp.kestrove.Tenjin". Every call logs a line first;
// without a plug-in context it logs "context is null" and calls nothing. The API token is shown in the
// native journal by its role and never logged.
class Tenjin {
public:
    static constexpr const char* EXTENSION_ID = "jp.kestrove.Tenjin";

    // Whether the device has the plug-in (its maker text names iOS or Android).
    static bool isSupported();
    // Creates the plug-in context (an existing one stays in use) and listens for its status events.
    static void createContext();
    // Starts the SDK with the API token, then reports every activate event of the application.
    static void initialize(const std::string& token);
    static void sendEvent(const std::string& eventName);
    static void sendEventWithValue(const std::string& eventName, int32_t value);
    static void registerAppForAdNetworkAttribution();
    static void updateConversionValue(int32_t value);
    // Drops the context and stops listening (the end of a run, tests).
    static void dispose();
    // Whether a plug-in context exists.
    static bool hasContext();

private:
    static bool ready(const std::string& line);
    static void onActivate();
    static void onNativeLog(const std::string& code, const std::string& level);
};

}  // namespace tovinka::native
