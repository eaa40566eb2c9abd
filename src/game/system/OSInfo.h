#pragma once

#include <string>

namespace tovinka::system {

// Which OS the app runs on and how OS versions compare.
class OSInfo {
public:
    static constexpr const char* IOS = "ios";
    static constexpr const char* ANDROID = "android";
    static constexpr const char* WINDOWS = "windows";
    static constexpr const char* OTHER = "other";

    // "ios", "android", "windows" or "other", from the device's manufacturer and OS texts (read once).
    static const std::string& osName();
    // The OS version text: iOS the third word of the OS text, Windows the second, elsewhere "-1".
    static const std::string& osVer();
    static bool isIos() { return osName() == IOS; }
    static bool isAndroid() { return osName() == ANDROID; }
    static bool isWindows() { return osName() == WINDOWS; }
    // osVer compared with targetVer (1, 0, -1); throws std::runtime_error on Android.
    static int compCurrentOSVer(const std::string& targetVer);
    // 1 when ver1 is later, -1 when earlier, 0 when equal, over the first three numeric parts.
    static int compOSVer(const std::string& ver1, const std::string& ver2);
    // Reads the device again (the device was reconfigured, tests).
    static void refresh();
};

}  // namespace tovinka::system
