#include "platform/display/ScreenAudit.h"

#include <cmath>
#include <sstream>

#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"

namespace tovinka::platform {
namespace {

// Layout and bounds carry fractions of a unit that no player sees.
constexpr double kSlack = 1;
// The text engine keeps this much room on each side of a field's box.
constexpr double kGutter = 2;

std::string number(double value) {
    std::ostringstream out;
    out << std::round(value * 10) / 10;
    return out.str();
}

std::string size(double width, double height) { return number(width) + " x " + number(height); }

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.right() <= outer.right() + kSlack &&
           inner.bottom() <= outer.bottom() + kSlack;
}

// Whether a mask or visible window of an ancestor cuts the stage point away.
bool clippedAt(const DisplayObject& node, Point at) {
    for (const DisplayObject* p = &node; p; p = p->parent()) {
        if (p->mask() && !p->mask()->hitTestPoint(at.x, at.y, true)) return true;
        if (p->scrollRect()) {
            Point local = p->globalToLocal(at);
            if (!p->scrollRect()->contains(local.x + p->scrollRect()->x, local.y + p->scrollRect()->y)) return true;
        }
    }
    return false;
}

// The laid-out text's rectangle in the field's own space.
Rect textRect(const TextField& field) {
    const Point origin = field.layoutOrigin();
    return {origin.x, origin.y, field.textWidth(), field.textHeight()};
}

// The part of the laid-out text that its box shows, on the stage (a long text scrolls inside its box).
Rect stageTextRect(const TextField& field) {
    const Rect r = textRect(field).intersected({0, 0, field.boxWidth(), field.boxHeight()});
    const Point a = field.localToGlobal({r.x, r.y});
    const Point b = field.localToGlobal({r.right(), r.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The drawing of a vector object; null for the other kinds.
const Graphics* graphicsOf(const DisplayObject& node) {
    if (node.kind() == DisplayObject::Kind::Shape) return &static_cast<const Shape&>(node).graphics();
    if (node.kind() == DisplayObject::Kind::Sprite || node.kind() == DisplayObject::Kind::MovieClip)
        return &static_cast<const Sprite&>(node).graphics();
    return nullptr;
}

// Whether the object draws something of its own at the stage point (a text field: its text).
bool drawsAt(const DisplayObject& node, Point at) {
    // Scaled to nothing, it draws nothing.
    if (!node.concatenatedMatrix().isInvertible()) return false;
    // Fully transparent paint (an effect at rest) leaves what is under it to be seen.
    if (const Graphics* g = graphicsOf(node); g && !g->paintsAnything()) return false;
    const Point local = node.globalToLocal(at);
    if (node.kind() == DisplayObject::Kind::TextField) {
        const auto& field = static_cast<const TextField&>(node);
        return !field.text().empty() && textRect(field).contains(local.x, local.y);
    }
    return node.hitTestOwnContent(local, true);
}

}  // namespace

std::string ScreenAudit::Finding::line() const {
    std::string out = check + " " + path + ": ";
    // One line per finding: line breaks of a shown text are written as \n.
    for (char ch : detail) out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    return out;
}

ScreenAudit::ScreenAudit(Stage& stage) : stage_(stage), window_(stage.extent()) {
    const auto& children = stage.children();
    for (size_t i = 0; i < children.size(); ++i) collect(*children[i], "", static_cast<int>(i), true);
    topCover_ = entries_.size();
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].drawn && entries_[i].node->modalCover()) topCover_ = i;
    }
}

void ScreenAudit::collect(DisplayObject& node, const std::string& parentPath, int index, bool parentDrawn) {
    const std::string segment = node.name().empty() ? "#" + std::to_string(index) : node.name();
    const size_t at = entries_.size();
    const bool shown = parentDrawn && node.visible() && node.alpha() > 0 && !node.maskedObject();
    entries_.push_back({&node, parentPath.empty() ? segment : parentPath + "/" + segment, shown, 0});
    if (node.isContainer()) {
        const auto& children = static_cast<DisplayObjectContainer&>(node).children();
        for (size_t i = 0; i < children.size(); ++i)
            collect(*children[i], entries_[at].path, static_cast<int>(i), shown);
    }
    entries_[at].end = entries_.size();
}

bool ScreenAudit::drawn(const DisplayObject& node) {
    for (const DisplayObject* p = &node; p; p = p->parent()) {
        if (!p->visible() || p->alpha() <= 0 || p->maskedObject()) return false;
    }
    return true;
}

bool ScreenAudit::listensForTaps(const DisplayObject& node) {
    return node.hasEventListener(MouseEvent::MOUSE_DOWN) || node.hasEventListener(MouseEvent::MOUSE_UP) ||
           node.hasEventListener(MouseEvent::CLICK) || node.hasEventListener(TouchEvent::TOUCH_BEGIN);
}

bool ScreenAudit::probePoint(const Stage& stage, const DisplayObject& node, Point& at) {
    const Rect seen = node.getBounds(&stage).intersected(stage.extent());
    if (seen.isEmpty()) return false;
    at = {seen.x + seen.width / 2, seen.y + seen.height / 2};
    return true;
}

bool ScreenAudit::tapReaches(Stage& stage, const DisplayObject& node, Point at) {
    for (DisplayObject* p = stage.hitTarget(at.x, at.y).get(); p; p = p->parent()) {
        if (p == &node) return true;
    }
    return false;
}

DisplayObject* ScreenAudit::topModalCover() const {
    return topCover_ < entries_.size() ? entries_[topCover_].node : nullptr;
}

// A tap surface wider or taller than the window (a field to drag, a scene) is not a control.
bool ScreenAudit::isSurface(const DisplayObject& node) const {
    const Rect bounds = node.getBounds(&stage_);
    return bounds.width > window_.width + kSlack || bounds.height > window_.height + kSlack;
}

// Content that scrolls or is cut to a window of its own (a dragged field, a list) may hang out of it.
bool ScreenAudit::insideScrolledContent(const Entry& entry) const {
    for (const DisplayObject* p = entry.node->parent(); p && p != &stage_; p = p->parent()) {
        if (p->mask() || p->scrollRect()) return true;
        if (listensForTaps(*p) && isSurface(*p)) return true;
    }
    return false;
}

bool ScreenAudit::takenWithin(const DisplayObject* target, size_t begin, size_t end) const {
    for (size_t i = begin; i < end; ++i) {
        if (entries_[i].node == target) return true;
    }
    return false;
}

size_t ScreenAudit::scrolledContentEnd(size_t index) const {
    // The subtree of the nearest content around the entry that scrolls: a dragged field or a list
    // passes under the screen's fixed controls by design.
    for (size_t i = index; i-- > 0;) {
        const Entry& e = entries_[i];
        if (e.end <= index || e.node->parent() == &stage_) continue;
        if (e.node->mask() || e.node->scrollRect() || (listensForTaps(*e.node) && isSurface(*e.node))) return e.end;
    }
    return entries_.size();
}

bool ScreenAudit::inFrontOf(size_t index, Point at, size_t& coverer) const {
    bool found = false;
    const size_t last = scrolledContentEnd(index);
    for (size_t j = entries_[index].end; j < last; ++j) {
        const Entry& e = entries_[j];
        if (!e.drawn || e.node->modalCover() || clippedAt(*e.node, at) || !drawsAt(*e.node, at)) continue;
        coverer = j;
        found = true;
    }
    return found;
}

void ScreenAudit::checkCovers(std::vector<Finding>& out) const {
    for (const Entry& e : entries_) {
        if (!e.drawn || !e.node->modalCover()) continue;
        const Rect bounds = e.node->getBounds(&stage_);
        if (contains(bounds, window_)) continue;
        out.push_back({"dim-short", e.path,
                       "the modal cover spans " + number(bounds.x) + " " + number(bounds.y) + " " +
                           size(bounds.width, bounds.height) + ", the window " + number(window_.x) + " " +
                           number(window_.y) + " " + size(window_.width, window_.height)});
    }
}

void ScreenAudit::checkTaps(std::vector<Finding>& out) const {
    const bool modal = topCover_ < entries_.size();
    size_t ownerBegin = 0, ownerEnd = entries_.size();
    if (modal) {
        // The popup the cover belongs to is the cover's parent: only its subtree may take taps.
        ownerBegin = ownerEnd = topCover_;
        for (size_t i = 0; i < topCover_; ++i) {
            if (entries_[i].node == entries_[topCover_].node->parent()) {
                ownerBegin = i;
                ownerEnd = entries_[i].end;
            }
        }
        if (ownerBegin == ownerEnd) ownerEnd = entries_[topCover_].end;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const DisplayObject& node = *e.node;
        if (&node == static_cast<DisplayObject*>(&stage_) || !listensForTaps(node) || !Stage::takesInput(node)) continue;
        Point at;
        if (!probePoint(stage_, node, at)) continue;
        const bool reached = tapReaches(stage_, node, at);
        const bool inModal = i >= ownerBegin && i < ownerEnd;
        if (modal && !inModal) {
            // A tap the popup takes passes its ancestors on the way up; only one taken behind it counts.
            if (reached && !takenWithin(stage_.hitTarget(at.x, at.y).get(), ownerBegin, ownerEnd)) {
                out.push_back({"tap-through-modal", e.path,
                               "a tap at " + number(at.x) + " " + number(at.y) + " reaches it while " +
                                   entries_[topCover_].path + " is up"});
            }
            continue;
        }
        if (!e.drawn) {
            if (reached) {
                out.push_back({"tap-invisible", e.path,
                               "not drawn, yet a tap at " + number(at.x) + " " + number(at.y) + " reaches it"});
            }
            continue;
        }
        if (isSurface(node)) continue;
        if (!reached) {
            const auto target = stage_.hitTarget(at.x, at.y);
            std::string taker = "nothing";
            for (const Entry& t : entries_) {
                if (t.node == target.get()) taker = t.path;
            }
            out.push_back({"tap-missed", e.path,
                           "a tap at " + number(at.x) + " " + number(at.y) + " goes to " + taker});
        }
        const Rect bounds = node.getBounds(&stage_);
        if (!insideScrolledContent(e) && !contains(window_, bounds)) {
            out.push_back({"off-window", e.path,
                           "drawn at " + number(bounds.x) + " " + number(bounds.y) + " " +
                               size(bounds.width, bounds.height) + ", partly outside the window"});
        }
    }
}

void ScreenAudit::checkTexts(std::vector<Finding>& out) const {
    const bool modal = topCover_ < entries_.size();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.drawn || e.node->kind() != DisplayObject::Kind::TextField) continue;
        const auto& field = static_cast<const TextField&>(*e.node);
        if (field.text().empty()) continue;
        const Rect text = textRect(field);
        if (text.width > field.boxWidth() - 2 * kGutter + kSlack || text.height > field.boxHeight() - 2 * kGutter + kSlack) {
            out.push_back({"text-overflow", e.path,
                           "\"" + field.text() + "\" needs " + size(text.width, text.height) + " in a box of " +
                               size(field.boxWidth(), field.boxHeight())});
        }
        // Text under a modal cover is meant to be covered.
        if (modal && i < topCover_) continue;
        const Point at = field.localToGlobal({text.x + text.width / 2, text.y + text.height / 2});
        if (!window_.contains(at.x, at.y) || clippedAt(field, at)) continue;
        size_t coverer = 0;
        if (inFrontOf(i, at, coverer) || textInFrontOf(i, coverer)) {
            out.push_back({"text-covered", e.path, "\"" + field.text() + "\" is drawn over by " + entries_[coverer].path});
        }
    }
}

bool ScreenAudit::textInFrontOf(size_t index, size_t& coverer) const {
    // Two texts printed over one another are unreadable wherever their centres lie.
    const Rect own = stageTextRect(static_cast<const TextField&>(*entries_[index].node));
    const size_t last = scrolledContentEnd(index);
    for (size_t j = entries_[index].end; j < last; ++j) {
        const Entry& e = entries_[j];
        if (!e.drawn || e.node->kind() != DisplayObject::Kind::TextField) continue;
        const auto& other = static_cast<const TextField&>(*e.node);
        if (other.text().empty() || !other.concatenatedMatrix().isInvertible()) continue;
        const Rect overlap = own.intersected(stageTextRect(other));
        if (overlap.width <= kSlack || overlap.height <= kSlack) continue;
        // A mask or scroll window of either text may cut the shared part away.
        const Point middle{overlap.x + overlap.width / 2, overlap.y + overlap.height / 2};
        if (!clippedAt(*entries_[index].node, middle) && !clippedAt(other, middle)) {
            coverer = j;
            return true;
        }
    }
    return false;
}

std::vector<ScreenAudit::Finding> ScreenAudit::run() const {
    std::vector<Finding> out;
    checkCovers(out);
    checkTaps(out);
    checkTexts(out);
    return out;
}

}  // namespace tovinka::platform
