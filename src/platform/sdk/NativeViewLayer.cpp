/*
 * Keeps the views in one vector in the order they were added, so the last is on top. Drawing code
 * reads them from the front, while topAt searches from the back, and covers and press both use it
 * and so agree on which view is hit.
 */
#include "platform/sdk/NativeViewLayer.h"

#include <algorithm>

namespace tovinka::platform {
NativeViewLayer& NativeViewLayer::instance() {
    static NativeViewLayer layer;
    return layer;
}

NativeViewLayer::ViewId NativeViewLayer::add(View view) {
    view.id = nextId_++;
    views_.push_back(std::move(view));
    return views_.back().id;
}

void NativeViewLayer::setRect(ViewId id, const Rect& rect) {
    for (auto& view : views_) {
        if (view.id == id) view.rect = rect;
    }
}

void NativeViewLayer::remove(ViewId id) {
    views_.erase(std::remove_if(views_.begin(), views_.end(), [id](const View& v) { return v.id == id; }),
                 views_.end());
}

Rect NativeViewLayer::closeMark(int windowWidth, int windowHeight) {
    // A 720 × 1280 window gives a side of 57.6 pixels, with the mark at x 633.6, y 28.8; a window
    // 200 wide would give 16, so the minimum of 24 applies.
    const double side = std::max(24.0, std::min(windowWidth, windowHeight) * 0.08);
    return Rect{windowWidth - side * 1.5, side * 0.5, side, side};
}

const NativeViewLayer::View* NativeViewLayer::topAt(double x, double y, int windowWidth, int windowHeight) const {
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        // A card matches at every point, whatever its rect, so views beneath it get no presses.
        if (it->kind == Kind::VideoCard || it->rect.contains(x, y)) return &*it;
    }
    return nullptr;
}

bool NativeViewLayer::covers(double x, double y, int windowWidth, int windowHeight) const {
    return topAt(x, y, windowWidth, windowHeight) != nullptr;
}

bool NativeViewLayer::press(double x, double y, int windowWidth, int windowHeight) {
    const View* view = topAt(x, y, windowWidth, windowHeight);
    if (!view) return false;
    const Region region = view->kind == Kind::VideoCard && closeMark(windowWidth, windowHeight).contains(x, y)
                              ? Region::Close
                              : Region::Body;
    // The handler may remove the view; call a copy.
    auto handler = view->onPress;
    if (handler) handler(region);
    // A view without a handler still takes the press, which keeps it from the stage.
    return true;
}

}  // namespace tovinka::platform
