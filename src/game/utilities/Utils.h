#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"

namespace tovinka::utilities {

// Countdown text and small numeric helpers.
class Utils {
public:
    // The time text of a countdown; the whole hours are taken out even when they are not shown, so
    // with useHour false the text reads minutes and seconds within the hour. Negative counts read as 0.
    static std::string sec2HMS(int64_t sec, std::string_view delimiter = ":", bool useHour = true,
                               bool useSec = true);
    // value multiplied by itself to n factors; 1 for n of 0 or less.
    static double pow(double value, int32_t n);
    static double abs(double val);
    // Whether two circles overlap; circles that just touch do not.
    static bool hitTestCircle(double ax, double ay, double ar, double bx, double by, double br);
    // Replaces the object's colour transform: below 0 towards black, above 0 towards white, 0 plain.
    // The object's opacity stays as it was. Null is ignored.
    static void changeLightness(platform::DisplayObject* obj, double lightness);
};

}  // namespace tovinka::utilities
