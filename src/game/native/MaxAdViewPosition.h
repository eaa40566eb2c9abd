#pragma once

#include <string>

namespace tovinka::native {

// The places where a banner can stand, as the plug-in's position texts.
class MaxAdViewPosition {
public:
    static const MaxAdViewPosition TOP_LEFT;
    static const MaxAdViewPosition TOP_CENTER;
    static const MaxAdViewPosition TOP_RIGHT;
    static const MaxAdViewPosition CENTER_LEFT;
    static const MaxAdViewPosition CENTERED;
    static const MaxAdViewPosition CENTER_RIGHT;
    static const MaxAdViewPosition BOTTOM_LEFT;
    static const MaxAdViewPosition BOTTOM_CENTER;
    static const MaxAdViewPosition BOTTOM_RIGHT;

    // The position text the plug-in reads.
    const std::string& getPosition() const { return position; }

private:
    explicit MaxAdViewPosition(std::string position) : position(std::move(position)) {}
    std::string position;
};

}  // namespace tovinka::native
