#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Rect.h"

namespace tovinka::platform {

// Views that native plug-ins put above the stage, in window pixels: full-screen video cards and
// labelled boxes (banner, MRec). Both backends draw them over every frame and into screenshots, also
// while frames are off; in a window, pointer input over a view goes to the view, not the stage.
class NativeViewLayer {
public:
    enum class Kind { VideoCard, Box };
    // Where a press landed on a view.
    enum class Region { Close, Body };
    using ViewId = uint64_t;

    struct View {
        ViewId id = 0;
        Kind kind = Kind::Box;
        std::string label;
        Rect rect;                 // boxes: window pixels; cards cover the whole window
        int64_t endsAtMs = -1;     // cards: program-clock end of the video for the countdown, -1 unknown
        std::function<void(Region)> onPress;  // called when a press lands on the view
    };

    // The layer of the process.
    static NativeViewLayer& instance();

    // Adds a view on top; returns its id.
    ViewId add(View view);
    // Moves a box; unknown ids are ignored.
    void setRect(ViewId id, const Rect& rect);
    // Removes a view; unknown ids are ignored.
    void remove(ViewId id);
    // The views, bottom first.
    const std::vector<View>& views() const { return views_; }
    // The close mark of a card in a window of that pixel size.
    static Rect closeMark(int windowWidth, int windowHeight);
    // Whether a view covers the window pixel.
    bool covers(double x, double y, int windowWidth, int windowHeight) const;
    // A press at the window pixel: the top view there takes it (its handler runs); false when none.
    bool press(double x, double y, int windowWidth, int windowHeight);
    // Removes every view (tests, shutdown).
    void clear() { views_.clear(); }

private:
    const View* topAt(double x, double y, int windowWidth, int windowHeight) const;

    std::vector<View> views_;
    ViewId nextId_ = 1;
};

}  // namespace tovinka::platform
