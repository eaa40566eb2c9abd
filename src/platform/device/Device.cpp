/*
 * Holds the identity and sizes the program reports for the machine it runs on, or for a device it
 * imitates. Construction takes the host's values, and configure replaces them from an option such
 * as "ios:17.2". Sizes of the desktop and the window arrive separately through their setters. The
 * screen getters choose between the imitated, desktop and design sizes at the time of the call.
 */
#include "platform/device/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <regex>

#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

// Without a display (headless) the host reports the design size, so the screen fit changes nothing.
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 1120;

}  // namespace

Device& Device::instance() {
    static Device device;
    return device;
}

Device::Device() {
    setHost();
}

void Device::setHost() {
    kind_ = Kind::Host;
    struct utsname name {};
    if (uname(&name) == 0) {
        osText_ = std::string(name.sysname) + " " + name.release + " " + name.machine;
        manufacturer_ = name.sysname;
    } else {
        osText_ = "Linux";
        manufacturer_ = "Linux";
    }
    // Zero means no imitated screen, which lets screenWidth and screenHeight fall back to the
    // desktop size.
    screenWidth_ = 0;
    screenHeight_ = 0;
    dpi_ = 96;
    windowWidth_ = kDesignWidth;
    windowHeight_ = kDesignHeight;
}

bool Device::configure(const std::string& option) {
    // Takes one to three numbers separated by dots, so "android:13" and "ios:16.1.2" match but
    // "ios:" does not. The empty option is valid and selects the host.
    static const std::regex pattern(R"(^(ios|android):([0-9]+(\.[0-9]+){0,2})$|^windows$|^$)");
    std::smatch match;
    if (!std::regex_match(option, match, pattern)) {
        Log::warning("Device: unknown device \"" + option +
                   "\"; expected ios:VERSION, android:VERSION or windows");
        return false;
    }
    // Starts from the host's values, so nothing of an earlier device remains. An unknown option
    // has returned by now and leaves the current device as it was.
    setHost();
    if (option.empty()) return true;
    std::string version = match[2].str();
    if (match[1] == "ios") {
        kind_ = Kind::Ios;
        manufacturer_ = "Apple iOS";
        // A phone of the OS's era: newer systems on a taller, denser screen.
        bool recent = std::stoi(version) >= 16;
        osText_ = "iPhone OS " + version + (recent ? " iPhone15,2" : " iPhone12,1");
        screenWidth_ = recent ? 1179 : 828;
        screenHeight_ = recent ? 2556 : 1792;
        dpi_ = recent ? 460 : 326;
    } else if (match[1] == "android") {
        kind_ = Kind::Android;
        manufacturer_ = "Google Android";
        // Only the major number is used: "13.1" ends in "android13", and without a dot the whole
        // version is taken.
        osText_ = "Linux 5.10.157-android" + version.substr(0, version.find('.')) + " aarch64";
        screenWidth_ = 1080;
        screenHeight_ = 2400;
        dpi_ = 416;
    } else {
        kind_ = Kind::Windows;
        manufacturer_ = "Microsoft Windows";
        osText_ = "Windows 10";
        screenWidth_ = 1920;
        screenHeight_ = 1080;
        dpi_ = 96;
    }
    // A phone's window fills its screen; the Windows device keeps the design size set by setHost.
    if (kind_ != Kind::Windows) {
        windowWidth_ = screenWidth_;
        windowHeight_ = screenHeight_;
    }
    Log::write("Device: acting as \"" + osText_ + "\" by \"" + manufacturer_ + "\", " +
               std::to_string(screenWidth_) + " x " + std::to_string(screenHeight_));
    return true;
}

// The imitated screen comes first, then the desktop size once it is known, then the design size,
// so the result is above zero.
int Device::screenWidth() const {
    if (screenWidth_ > 0) return screenWidth_;
    if (desktopWidth_ > 0) return desktopWidth_;
    return kDesignWidth;
}

int Device::screenHeight() const {
    if (screenHeight_ > 0) return screenHeight_;
    if (desktopHeight_ > 0) return desktopHeight_;
    return kDesignHeight;
}

void Device::setDesktopSize(int width, int height) {
    // A negative size becomes 0, which the getters read as unknown.
    desktopWidth_ = std::max(width, 0);
    desktopHeight_ = std::max(height, 0);
}

void Device::setWindowSize(int width, int height) {
    // Both sides must be positive; otherwise the last good pair stays, so width and height change
    // together.
    if (width <= 0 || height <= 0) {
        Log::write("Device: ignored window size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    windowWidth_ = width;
    windowHeight_ = height;
}

}  // namespace tovinka::platform
