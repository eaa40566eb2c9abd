/*
 * Turns pointer events into a drag, and frames into a glide or a bounce, by moving the container's
 * y between two limits. The handlers only record the press and shift the content directly; after
 * the release playLoop takes over, using the velocity the last drag step left behind.
 * refreshContainerSize measures rows and mask to set the limits and the mask rectangle that the
 * visibility pass tests against, so it has to run again after either changes. The glide and the
 * bounce share movementYForLoop_, and scrollState_ tells which of them it is.
 */
#include "lib/VerticalScroll.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/PointerEvent.h"

namespace tovinka::lib {
namespace {

constexpr double kDragThreshold = 10;
// A bounce starts at an eighth of the overshoot. Decaying by 0.92 before each step, it could
// travel 0.92 / 0.08 = 11.5 times its starting velocity, about 1.44 times the overshoot, so a
// large bounce reaches its limit before it fades. A greater divisor or a stronger friction can
// make it fall short and jump the rest.
constexpr double kBounceDivisor = 8;
constexpr double kFriction = 0.92;
constexpr double kStopVelocity = 0.2;
constexpr double kStopDragStep = 0.5;

double stageYOf(const platform::Event& event) {
    const auto* pointer = dynamic_cast<const platform::PointerEvent*>(&event);
    return pointer ? pointer->stageY() : 0;
}

// Children of other kinds keep whatever visibility they have; the visibility pass skips them.
bool takesPart(const platform::DisplayObject& object) {
    using Kind = platform::DisplayObject::Kind;
    return object.kind() == Kind::MovieClip || object.kind() == Kind::Sprite ||
           object.kind() == Kind::TextField;
}

}  // namespace

VerticalScroll::VerticalScroll(std::shared_ptr<platform::MovieClip> container)
    : scrollContainer(std::move(container)), hitAreaSprite(std::make_shared<platform::Sprite>()) {
    if (!scrollContainer) {
        platform::Log::write("VerticalScroll: no container, nothing scrolls");
        return;
    }
    // The hit rectangle stands in for a hit area: drawn fully transparent and not taking input itself,
    // so a press on a gap between rows goes to the container.
    hitAreaSprite->setAlpha(0);
    hitAreaSprite->setMouseEnabled(false);

    using platform::MouseEvent;
    containerListeners.push_back(scrollContainer->addEventListener(
        MouseEvent::MOUSE_MOVE, [this](platform::Event& e) { onMove(stageYOf(e)); }));
    containerListeners.push_back(scrollContainer->addEventListener(
        MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onPress(stageYOf(e)); }));
    containerListeners.push_back(
        scrollContainer->addEventListener(MouseEvent::MOUSE_UP, [this](platform::Event&) { onRelease(); }));
    containerListeners.push_back(
        scrollContainer->addEventListener(MouseEvent::ROLL_OUT, [this](platform::Event&) { onRelease(); }));
    if (auto* parent = scrollContainer->parent()) {
        // Kept weakly, together with the listener's id, so that dispose can detach from this same
        // parent even if the container has moved to another one since.
        leaveSource = parent->weak_from_this();
        leaveListener =
            parent->addEventListener(platform::Event::MOUSE_LEAVE, [this](platform::Event&) { onRelease(); });
    }
    refreshContainerSize();
}

VerticalScroll::~VerticalScroll() {
    dispose();
}

void VerticalScroll::onPress(double stageY) {
    // A press also catches a gliding or bouncing list: the velocities are zeroed and the content
    // stays where it is, even past a limit, until the release lets a new bounce begin.
    if (!scroll || mouseState_ == MOUSE_DOWN) return;
    scrollState_ = SCROLL_STOP;
    movementY_ = 0;
    movementYForLoop_ = 0;
    tapDownY = stageY;
    mouseState_ = MOUSE_DOWN;
}

void VerticalScroll::onMove(double stageY) {
    if (!scroll || !scrollContainer) return;
    if (mouseState_ == MOUSE_DOWN) {
        // Small jitters remain a tap. After a press at 300, a move to 308 does nothing; a move to
        // 312 starts the drag with a step of -12, which shifts the content down by 12. Later moves
        // of the same drag have no threshold.
        if (std::fabs(stageY - tapDownY) <= kDragThreshold) return;
        mouseState_ = MOUSE_MOVE;
    }
    if (mouseState_ != MOUSE_MOVE) return;
    // The first step covers the whole way from the press point, so the content does not lag behind.
    movementY_ = tapDownY - stageY;
    tapDownY = stageY;
    scrollContainer->setY(scrollContainer->y() - movementY_);
    // The glide inherits the last drag step with its sign turned, because movementY_ is subtracted
    // from y while the glide velocity is added to it.
    if (scrollState_ == SCROLL_STOP) movementYForLoop_ = -movementY_;
    hideInvisibleContents();
    if (!bounce) clamp();
}

void VerticalScroll::onRelease() {
    if (!scroll) return;
    // The velocity is left alone here, so playLoop glides on from it. After a mere tap it is still
    // 0 and nothing moves.
    mouseState_ = MOUSE_OUT;
}

void VerticalScroll::playLoop() {
    if (!scrollContainer) return;
    glideAndBounce();
    if (!autoHideInvisibleObjects) return;
    if (hideInvisibleContentsSkipCount < autoHideInvisibleObjectsInterval) {
        ++hideInvisibleContentsSkipCount;
    } else {
        hideInvisibleContents();
    }
}

void VerticalScroll::glideAndBounce() {
    if (!scroll || mouseState_ != MOUSE_OUT) return;
    double y = scrollContainer->y();
    // A glide that has crossed a limit is still in SCROLL_STOP, so its velocity is replaced here
    // by one pointing back. With the upper limit at 100 and y at 180 the velocity becomes -10, and
    // the first step, after friction, is -9.2 to 170.8.
    if (scrollState_ == SCROLL_STOP) {
        if (y < minScrollableTop_) {
            movementYForLoop_ = (minScrollableTop_ - y) / kBounceDivisor;
            scrollState_ = SCROLL_BOUNCE_DOWN;
        } else if (y > maxScrollableTop_) {
            movementYForLoop_ = (maxScrollableTop_ - y) / kBounceDivisor;
            scrollState_ = SCROLL_BOUNCE_UP;
        }
    }
    if (movementYForLoop_ == 0) {
        // Nothing glides: the last drag step no longer counts as movement.
        movementY_ = 0;
        return;
    }

    // The drag step decays with the glide, so the list comes to rest and stops its per-frame work.
    movementYForLoop_ *= kFriction;
    movementY_ *= kFriction;
    if (std::fabs(movementYForLoop_) < kStopVelocity) {
        movementYForLoop_ = 0;
        // A bounce that dies out before it reaches its limit ends on the limit, not short of it.
        if (scrollState_ == SCROLL_BOUNCE_UP) y = maxScrollableTop_;
        if (scrollState_ == SCROLL_BOUNCE_DOWN) y = minScrollableTop_;
        scrollState_ = SCROLL_STOP;
    }
    y += movementYForLoop_;
    scrollContainer->setY(y);
    if (std::fabs(movementY_) < kStopDragStep) movementY_ = 0;

    // The last bounce step may carry the content across the limit, so it is put exactly on it and
    // the remaining velocity is dropped.
    if (scrollState_ == SCROLL_BOUNCE_UP && y <= maxScrollableTop_) {
        stopAt(maxScrollableTop_);
    } else if (scrollState_ == SCROLL_BOUNCE_DOWN && y >= minScrollableTop_) {
        stopAt(minScrollableTop_);
    } else if (scrollState_ == SCROLL_STOP && !bounce) {
        clamp();
    }
    if (isScrolling()) hideInvisibleContents();
}

void VerticalScroll::stopAt(double y) {
    scrollContainer->setY(y);
    movementYForLoop_ = 0;
    movementY_ = 0;
    scrollState_ = SCROLL_STOP;
}

void VerticalScroll::clamp() {
    const double y = scrollContainer->y();
    // Being exactly on a limit counts as well, which ends a glide there. When both limits are
    // equal, any y is brought back to that one value.
    if (y <= minScrollableTop_) {
        stopAt(minScrollableTop_);
    } else if (y >= maxScrollableTop_) {
        stopAt(maxScrollableTop_);
    }
}

void VerticalScroll::resetScrollPosition() {
    movementY_ = 0;
    movementYForLoop_ = 0;
    tapDownY = 0;
    mouseState_ = MOUSE_OUT;
    scrollState_ = SCROLL_STOP;
    // Only the reported range is zeroed; both limits keep their values until refreshContainerSize
    // runs. If y 0 lies outside them, the next playLoop with scrolling enabled starts a bounce
    // back.
    scrollRange_ = 0;
    if (scrollContainer) scrollContainer->setY(0);
}

void VerticalScroll::gotoBottomEnd() {
    mouseState_ = MOUSE_OUT;
    scrollState_ = SCROLL_STOP;
    scrollRange_ = 0;
    if (scrollContainer) scrollContainer->setY(maxScrollableTop_);
}

void VerticalScroll::refreshContainerSize() {
    if (!scrollContainer) return;
    // The old hit rectangle is cleared before measuring, so the extent follows the rows when some
    // were removed.
    hitAreaSprite->graphics().clear();
    const double top0 = scrollContainer->y();
    const platform::Rect bounds = contentBounds(true);
    const bool empty = bounds.isEmpty();
    // Both distances run from the container's origin to the edges of its content, so with a mask
    // the limits do not depend on how far the list is scrolled. For a mask from 100 to 500 and 900
    // units of content starting at the origin, overH is 0 and underH 900: y may run from -400 to
    // 100, a range of 500.
    const double overH = empty ? 0 : std::fabs(bounds.y - top0);
    const double underH = empty ? 0 : std::fabs(bounds.bottom() - top0);

    const platform::Rect local = contentBounds(false);
    hitAreaSprite->graphics().beginFill(0, 1);
    hitAreaSprite->graphics().drawRect(local.x, local.y, local.width, local.height);
    hitAreaSprite->graphics().endFill();
    scrollContainer->addChildAt(hitAreaSprite, 0);

    if (const auto& mask = scrollContainer->mask()) {
        // This is a snapshot in the space of the mask's parent. The container's y is combined with
        // it directly, so mask and container need to share that space.
        maskBounds = mask->getBounds(mask->parent() ? mask->parent() : mask.get());
        minScrollableTop_ = maskBounds->bottom() - underH;
        maxScrollableTop_ = maskBounds->y + overH;
    } else {
        maskBounds.reset();
        minScrollableTop_ = top0 - underH;
        maxScrollableTop_ = top0 + overH;
    }
    // Content shorter than the mask would put the lower limit above the upper one: 300 units in
    // the same mask give 200 and 100. Both limits then become the current y and the range is 0.
    if (maxScrollableTop_ < minScrollableTop_) {
        minScrollableTop_ = top0;
        maxScrollableTop_ = top0;
    }
    scrollRange_ = maxScrollableTop_ - minScrollableTop_;
    char range[32];
    std::snprintf(range, sizeof(range), "%g", scrollRange_);
    platform::Log::write(std::string("VerticalScroll.refreshContainerSize() scrollRange: ") + range);
}

// The bounds of the rows, hidden ones included (the visibility pass hides rows that still count), in
// the container's own space or, with inParent, in its parent's.
platform::Rect VerticalScroll::contentBounds(bool inParent) const {
    platform::Rect bounds = scrollContainer->ownContentBounds();
    for (const auto& child : scrollContainer->children()) {
        bounds = bounds.united(child->getBounds(scrollContainer.get()));
    }
    if (!inParent || bounds.isEmpty()) return bounds;
    return scrollContainer->transformMatrix().transformRect(bounds);
}

void VerticalScroll::hideInvisibleContents() {
    if (!hideInvisibleObjects || !scrollContainer || !maskBounds) return;
    const auto& mask = scrollContainer->mask();
    if (!mask) return;
    const auto& children = scrollContainer->children();
    if (objectsContainedInContainer.size() != children.size()) objectsContainedInContainer = children;

    // The rows are measured in the space maskBounds was taken in; otherwise the intersection would
    // compare unrelated coordinates.
    const platform::DisplayObject* space = mask->parent() ? mask->parent() : mask.get();
    for (const auto& object : objectsContainedInContainer) {
        if (!object || object == hitAreaSprite || !takesPart(*object)) continue;
        const platform::Rect bounds = object->getBounds(space);
        object->setVisible(!bounds.intersected(*maskBounds).isEmpty());
    }
    // Passes made by a drag or a glide restart the interval too, so the periodic one comes only
    // after that many frames without any.
    hideInvisibleContentsSkipCount = 0;
}

void VerticalScroll::enableAutoHideInvisibleObjects(uint32_t intervalFrame) {
    autoHideInvisibleObjects = true;
    autoHideInvisibleObjectsInterval = intervalFrame;
}

void VerticalScroll::disableAutoHideInvisibleObjects() {
    autoHideInvisibleObjects = false;
}

void VerticalScroll::dispose() {
    // A second call ends here, which lets the destructor call dispose again after the owner did.
    // The container is released last because the listeners are removed through it; rows that are
    // hidden at this point stay hidden.
    if (!scrollContainer) return;
    if (hitAreaSprite->parent() != nullptr) hitAreaSprite->parent()->removeChild(hitAreaSprite.get());
    for (platform::ListenerId id : containerListeners) scrollContainer->removeEventListener(id);
    containerListeners.clear();
    if (auto source = leaveSource.lock()) source->removeEventListener(leaveListener);
    leaveListener = 0;
    objectsContainedInContainer.clear();
    maskBounds.reset();
    scrollContainer.reset();
}

}  // namespace tovinka::lib
