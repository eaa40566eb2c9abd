/*
 * Drives the one shared Device through its option strings and reads back what the game would see:
 * kind, OS words, screen and window sizes. The object is a singleton, so a profile set in one test
 * is still there in the next; for that reason the tests configure it first and check the result
 * before going on. A refused option must leave the earlier profile in place and log a line.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

// Extraction with >> skips runs of whitespace, so double spaces do not shift the word positions.
// Empty text gives an empty vector, which is why callers check the size before they index.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// How the game tells the systems apart: "iOS" or "Android" in the manufacturer, else "Windows" in the OS
// text.
std::string osName(const Device& d) {
    if (d.manufacturer().find("iOS") != std::string::npos) return "ios";
    if (d.manufacturer().find("Android") != std::string::npos) return "android";
    if (d.osText().find("Windows") != std::string::npos) return "windows";
    return "other";
}

TEST(DeviceTest, EachOptionAnswersAsThatDevice) {
    struct Case {
        const char* option;
        Device::Kind kind;
        const char* os;
        const char* version;  // the word the game reads (third on iOS, second on Windows)
        int width, height;
    };
    Case cases[] = {
        {"ios:17.2", Device::Kind::Ios, "ios", "17.2", 1179, 2556},
        {"ios:14.4", Device::Kind::Ios, "ios", "14.4", 828, 1792},
        {"android:13", Device::Kind::Android, "android", nullptr, 1080, 2400},
        {"windows", Device::Kind::Windows, "windows", "10", 1920, 1080},
        {"", Device::Kind::Host, "other", nullptr, 640, 1120},
    };
    Device& device = Device::instance();
    for (const auto& c : cases) {
        // A failed configure must stop the test here, or the checks below would read the profile
        // of the previous row.
        ASSERT_TRUE(device.configure(c.option)) << c.option;
        EXPECT_EQ(device.kind(), c.kind) << c.option;
        EXPECT_EQ(osName(device), c.os) << c.option;
        auto w = words(device.osText());
        if (c.kind == Device::Kind::Ios) {
            ASSERT_GE(w.size(), 3u);
            EXPECT_EQ(w[2], c.version);
        } else if (c.kind == Device::Kind::Windows) {
            ASSERT_GE(w.size(), 2u);
            EXPECT_EQ(w[1], c.version);
        }
        EXPECT_EQ(device.screenWidth(), c.width) << c.option;
        EXPECT_EQ(device.screenHeight(), c.height) << c.option;
        if (c.kind == Device::Kind::Ios || c.kind == Device::Kind::Android) {
            EXPECT_EQ(device.windowWidth(), c.width) << "phones run full screen";
            EXPECT_EQ(device.windowHeight(), c.height);
        }
        EXPECT_GT(device.dpi(), 0);
    }
}

TEST(DeviceTest, UnknownOptionIsRefusedAndChangesNothing) {
    Device& device = Device::instance();
    // Starting from Android makes a silent fallback to the host or to iOS show up as a changed
    // kind.
    ASSERT_TRUE(device.configure("android:13"));
    for (const char* bad :
         {"ios", "ios:", "ios:abc", "blackberry:7", "windows:11", "IOS:17.2", "ios:17.2 "}) {
        // Without clearing, the line logged for the previous word would satisfy the check for this
        // one.
        Log::clearHistory();
        EXPECT_FALSE(device.configure(bad)) << bad;
        EXPECT_TRUE(Log::contains("Device: unknown device")) << bad;
        EXPECT_EQ(device.kind(), Device::Kind::Android) << bad;
    }
}

TEST(DeviceTest, WindowSizeComesFromTheBackend) {
    Device& device = Device::instance();
    ASSERT_TRUE(device.configure(""));
    device.setWindowSize(720, 1280);
    EXPECT_EQ(device.windowWidth(), 720);
    EXPECT_EQ(device.windowHeight(), 1280);
    // Non-positive sizes are ignored, so the width stays at the last accepted 720.
    device.setWindowSize(0, -5);
    EXPECT_EQ(device.windowWidth(), 720);
}

}  // namespace
}  // namespace tovinka::platform
