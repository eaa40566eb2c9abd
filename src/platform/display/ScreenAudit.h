#pragma once

#include <string>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Rect.h"

namespace tovinka::platform {

class DisplayObject;
class Stage;

// Checks of a screen as the player sees and touches it, made on the display tree: text that does not fit
// its box or is drawn over, controls that a tap at their centre misses, taps that reach past a modal
// cover, modal covers short of the window, taps taken by something not drawn, and controls hanging out
// of the window. The tree listing, the screen audit and the tests share them.
class ScreenAudit {
public:
    // One object of the tree in drawing order.
    struct Entry {
        DisplayObject* node = nullptr;
        std::string path;   // instance names from the stage down ("#N" for an unnamed child)
        bool drawn = false;  // it and every ancestor visible, none fully transparent, not a mask
        size_t end = 0;      // one past the last entry of its subtree
    };
    // One problem found.
    struct Finding {
        std::string check;   // a short name of the rule broken
        std::string path;    // the object's path
        std::string detail;  // what was measured
        // The finding as one line: "check path: detail".
        std::string line() const;
    };

    explicit ScreenAudit(Stage& stage);

    // Every object on the stage, back to front, parents before children.
    const std::vector<Entry>& entries() const { return entries_; }
    // Whether the object is drawn: it and its ancestors are visible, none has alpha 0, none is a mask.
    static bool drawn(const DisplayObject& node);
    // Whether the object listens for a press, release, click or touch of its own.
    static bool listensForTaps(const DisplayObject& node);
    // The stage point a finger would use to tap the object: the centre of its bounds' part inside the
    // window; false when none of it is inside.
    static bool probePoint(const Stage& stage, const DisplayObject& node, Point& at);
    // Whether a tap at the point reaches the object (it or one of its children takes the input).
    static bool tapReaches(Stage& stage, const DisplayObject& node, Point at);
    // The front-most drawn modal cover, or null.
    DisplayObject* topModalCover() const;

    // All checks, in tree order.
    std::vector<Finding> run() const;

private:
    void collect(DisplayObject& node, const std::string& parentPath, int index, bool parentDrawn);
    bool isSurface(const DisplayObject& node) const;
    bool insideScrolledContent(const Entry& entry) const;
    bool takenWithin(const DisplayObject* target, size_t begin, size_t end) const;
    size_t scrolledContentEnd(size_t index) const;
    bool inFrontOf(size_t index, Point at, size_t& coverer) const;
    bool textInFrontOf(size_t index, size_t& coverer) const;
    void checkCovers(std::vector<Finding>& out) const;
    void checkTaps(std::vector<Finding>& out) const;
    void checkTexts(std::vector<Finding>& out) const;

    Stage& stage_;
    Rect window_;
    std::vector<Entry> entries_;
    size_t topCover_ = 0;  // index of the front-most drawn modal cover; entries_.size() when none
};

}  // namespace tovinka::platform
