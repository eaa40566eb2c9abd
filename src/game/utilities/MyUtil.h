#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tovinka::platform {
class BitmapData;
class MovieClip;
}  // namespace tovinka::platform

namespace tovinka::utilities {

// The store page address, share images, elapsed time, number grouping, a second random range and
// trimming.
class MyUtil {
public:
    // The app's page in the iOS app store.
    static constexpr std::string_view IOS_STORE_URL = "https://apps.apple.com/app/tovinka/id6443210987";
    // The app's page in the Android store.
    static constexpr std::string_view ANDROID_STORE_URL =
        "https://play.google.com/store/apps/details?id=jp.kestrove.tovinka";

    // The store page for the device's platform: iOS when the manufacturer text contains "iOS".
    static std::string getShareUrl();
    // A new opaque bitmap, width × scale by height × scale pixels on black, showing the clip's region
    // from (posX, posY) of that size in its own coordinates, enlarged scale times. Null clip: black.
    static std::shared_ptr<platform::BitmapData> clipToBitmapData(const platform::MovieClip* mc, double posX,
                                                                  double posY, double width, double height,
                                                                  double scale);
    // Milliseconds of the wall clock since prevTime (a date's time value); 0 for a negative prevTime or a
    // time ahead (the clock was set back).
    static double getElapsedTime(double prevTime);
    // The number's decimal text with "," after every digit followed by a multiple of three digits
    // up to the next character that is not a digit (thousands grouping for whole numbers).
    static std::string numberFormat(double n);
    // r × (nMax − nMin + 1) cut towards zero, plus nMin.
    static int32_t xGetRandom(int32_t nMin, int32_t nMax);
    // The text without leading and trailing spaces, carriage returns and line feeds.
    static std::string trim(std::string_view str);
};

}  // namespace tovinka::utilities
