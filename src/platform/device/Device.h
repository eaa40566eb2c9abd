#pragma once

#include <string>

namespace tovinka::platform {

// What the device says about itself: OS text, manufacturer text, screen and window size. By default the
// real host; configured with --device it answers as an iOS, Android or Windows device would.
class Device {
public:
    enum class Kind { Host, Ios, Android, Windows };

    // The one device of the process.
    static Device& instance();

    // "" (the host), "ios:VERSION", "android:VERSION" or "windows"; false (and a log line) for anything else,
    // which leaves the device as it was.
    bool configure(const std::string& option);
    // Which device it answers as.
    Kind kind() const { return kind_; }
    // The host and Windows are desktops: no phone ad network serves them.
    bool isDesktop() const { return kind_ == Kind::Host || kind_ == Kind::Windows; }
    // The OS text: for iOS "iPhone OS <version> <model>", for Windows "Windows <version>", else the kernel's.
    const std::string& osText() const { return osText_; }
    // The manufacturer text: contains "iOS" on iOS and "Android" on Android.
    const std::string& manufacturer() const { return manufacturer_; }
    // Screen resolution in device pixels.
    int screenWidth() const;
    // Screen resolution in device pixels.
    int screenHeight() const;
    // Screen dots per inch.
    int dpi() const { return dpi_; }
    // The app window's size in device pixels (full screen on phones).
    int windowWidth() const { return windowWidth_; }
    // The app window's size in device pixels (full screen on phones).
    int windowHeight() const { return windowHeight_; }
    // The window backend reports the window's size in device pixels.
    void setWindowSize(int width, int height);
    // The desktop's size, told by the window backend once the display is up; 0 x 0 when there is none.
    void setDesktopSize(int width, int height);

private:
    Device();
    void setHost();

    Kind kind_ = Kind::Host;
    std::string osText_;
    std::string manufacturer_;
    int screenWidth_ = 0;  // 0: ask the display
    int screenHeight_ = 0;
    int desktopWidth_ = 0;  // 0: no display is up
    int desktopHeight_ = 0;
    int dpi_ = 96;
    int windowWidth_ = 640;
    int windowHeight_ = 1120;
};

}  // namespace tovinka::platform
