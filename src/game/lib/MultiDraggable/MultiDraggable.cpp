/*
 * Lets touches and direct calls move and scale one target object. The constructor hooks listeners
 * on the event target and the stage, which pass touches to the handlers; dispose() unhooks them
 * and drops all state. The setters keep the view, display and limit rectangles and the scale
 * limits, refusing non-finite values with a log line. Direct operations write the target's
 * transform at once, except slideTo(), which hands a distance to makeMoments(). With debug on, the
 * display and limit rectangles are also drawn as outlines inside the target.
 */
#include "lib/MultiDraggable/MultiDraggable.h"

#include <cmath>
#include <string>
#include <utility>

#include "lib/MultiDraggable/MatrixHelper.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace tovinka::lib::MultiDraggable {
namespace {

using platform::Log;
using platform::Rect;
using platform::TouchEvent;

constexpr double kOutlineThickness = 5;
constexpr uint32_t kDisplayOutlineColor = 0x0000ff;
constexpr uint32_t kLimitOutlineColor = 0xff0000;

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// Turns edges into origin and size: top 10, left 20, bottom 110, right 220 gives x 20, y 10, width
// 200, height 100. The edges are not sorted, so a right edge smaller than the left gives a
// negative width.
std::optional<Rect> rectOfEdges(double top, double left, double bottom, double right) {
    if (!finite(top, left) || !finite(bottom, right)) return std::nullopt;
    return Rect{left, top, right - left, bottom - top};
}

const TouchEvent* asTouch(const platform::Event& event) {
    return dynamic_cast<const TouchEvent*>(&event);
}

}  // namespace

MultiDraggable::MultiDraggable(std::shared_ptr<platform::DisplayObject> target,
                               std::shared_ptr<platform::DisplayObject> eventTarget, platform::Stage& stage,
                               bool debug)
    : enableDebug(debug), _target(std::move(target)), _eventTarget(eventTarget), _stage(stage.weak_from_this()) {
    if (!_target) Log::write("MultiDraggable: no target, nothing moves");
    // The platform delivers every finger as its own touch point already, so there is no input mode to
    // switch.
    if (eventTarget) {
        // The listeners capture this, so their ids are kept for dispose() to remove them before
        // the object goes.
        eventTargetListeners.push_back(eventTarget->addEventListener(TouchEvent::TOUCH_BEGIN, [this](auto& e) {
            if (const auto* touch = asTouch(e)) touchBegin(*touch);
        }));
        eventTargetListeners.push_back(eventTarget->addEventListener(TouchEvent::TOUCH_MOVE, [this](auto& e) {
            if (const auto* touch = asTouch(e)) touchMove(*touch);
        }));
    } else {
        Log::write("MultiDraggable: no event target, no touch begins or moves are heard");
    }
    // Touch ends anywhere: in the capture phase for every object on the stage, and at the stage itself
    // when nothing else was under the finger.
    stageListeners.push_back(
        stage.addEventListener(TouchEvent::TOUCH_END, [this](platform::Event&) { touchEnd(); }, true));
    stageListeners.push_back(stage.addEventListener(TouchEvent::TOUCH_END, [this](platform::Event& e) {
        // The capture listener above does not cover events aimed at the stage itself. The phase
        // check drops bubbling events, which that listener has already handled.
        if (e.eventPhase() == platform::Event::Phase::AtTarget) touchEnd();
    }));
    stageListeners.push_back(
        stage.addEventListener(platform::Event::MOUSE_LEAVE, [this](platform::Event&) { leave(); }));
    if (_stage.expired()) {
        Log::write("MultiDraggable: the stage is not shared; its listeners stay until the stage goes");
    }
    refreshViewAreaRect();
}

MultiDraggable::~MultiDraggable() {
    dispose();
}

// May be called more than once, and the destructor calls it again: the id lists are emptied and
// the pointers reset, so a second run finds nothing left to remove.
void MultiDraggable::dispose() {
    // Both sources are held weakly; one that is already gone took its listeners with it, so there
    // is nothing to remove.
    if (auto eventTarget = _eventTarget.lock()) {
        for (auto id : eventTargetListeners) eventTarget->removeEventListener(id);
    }
    if (auto stage = _stage.lock()) {
        for (auto id : stageListeners) stage->removeEventListener(id);
    }
    eventTargetListeners.clear();
    stageListeners.clear();
    _eventTarget.reset();
    _stage.reset();
    for (auto* outline : {&displayOutline, &limitOutline}) {
        // The outlines are children of the target, which can outlive this object, so they are
        // taken off it rather than just released.
        if (*outline && (*outline)->parent()) (*outline)->parent()->removeChild(outline->get());
        outline->reset();
    }
    // From here on the accessors return their neutral values: position 0, scale 1 and the identity
    // matrix.
    _target.reset();
    VIEW_AREA_RECT.reset();
    DISPLAY_AREA_RECT = {};
    DISPLAY_LIMIT_AREA_RECT.reset();
    downQueue.clear();
    touches.clear();
    mouseLocus.clear();
    momentX.clear();
    momentY.clear();
    resetLogs();
    shouldZoomAdjust = false;
    isTouchEnd = false;
    shouldUpdateLocus = false;
    _isZooming = _isMoving = false;
}

int64_t MultiDraggable::now() {
    return platform::Clock::instance().monotonicMs();
}

double MultiDraggable::tx() const {
    return _target ? _target->x() : 0;
}

double MultiDraggable::ty() const {
    return _target ? _target->y() : 0;
}

// Reads the vertical scale alone, which stands for both axes because setScale() writes the same
// value to each.
double MultiDraggable::scale() const {
    return _target ? _target->scaleY() : 1;
}

platform::Matrix MultiDraggable::transform() const {
    return _target ? _target->transformMatrix() : Matrix{};
}

void MultiDraggable::applyTransform(const Matrix& m) {
    if (_target) _target->setTransformMatrix(m);
}

// --- switches -------------------------------------------------------------------------------------

void MultiDraggable::enable() {
    isEnable = true;
}

// Fingers in the down queue are forgotten in either case; clear also drops the motion, the pending
// moves and the limit check. When already disabled the call returns at once, whatever clear says.
void MultiDraggable::disable(bool clear) {
    if (!isEnable) return;
    isEnable = false;
    downQueue.clear();
    if (!clear) return;
    cancelMotion();
    limitCheckFlg = 0;
    isTouchEnd = false;
    shouldUpdateLocus = false;
    mouseLocus.clear();
}

void MultiDraggable::enableTouch() {
    isEnableTouch = true;
}

void MultiDraggable::disableTouch() {
    isEnableTouch = false;
}

// --- rectangles and limits ------------------------------------------------------------------------

void MultiDraggable::setViewArea(double top, double left, double bottom, double right) {
    auto rect = rectOfEdges(top, left, bottom, right);
    if (!rect) {
        Log::write("MultiDraggable: view area with a non-finite edge ignored");
        return;
    }
    VIEW_AREA_RECT = rect;
}

// The edge order is top, left, bottom, right, so y comes before x here and in the other rectangle
// overloads.
void MultiDraggable::setViewAreaRect(const Rect& rect) {
    setViewArea(rect.y, rect.x, rect.bottom(), rect.right());
}

void MultiDraggable::setDisplayArea(double top, double left, double bottom, double right) {
    auto rect = rectOfEdges(top, left, bottom, right);
    if (!rect) {
        Log::write("MultiDraggable: display area with a non-finite edge ignored");
        return;
    }
    DISPLAY_AREA_RECT = *rect;
    redrawDisplayOutline();
}

void MultiDraggable::setDisplayAreaRect(const Rect& rect) {
    setDisplayArea(rect.y, rect.x, rect.bottom(), rect.right());
}

void MultiDraggable::setDisplayLimitArea(double top, double left, double bottom, double right) {
    auto rect = rectOfEdges(top, left, bottom, right);
    if (!rect) {
        Log::write("MultiDraggable: limit area with a non-finite edge ignored");
        return;
    }
    DISPLAY_LIMIT_AREA_RECT = rect;
    redrawLimitOutline();
}

void MultiDraggable::setDisplayLimitAreaRect(const Rect& rect) {
    setDisplayLimitArea(rect.y, rect.x, rect.bottom(), rect.right());
}

// Moves the top edge while the bottom stays: y 0 with height 100 and a new top of 20 gives height
// 80. The bottom has to be read first, since it depends on y.
void MultiDraggable::setDisplayAreaTop(double top) {
    if (top == DISPLAY_AREA_RECT.y) return;
    const double bottom = DISPLAY_AREA_RECT.bottom();
    DISPLAY_AREA_RECT.y = top;
    DISPLAY_AREA_RECT.height = bottom - top;
    redrawDisplayOutline();
}

// Works like setDisplayAreaTop(), but does nothing while no limit area is set.
void MultiDraggable::setDisplayLimitAreaTop(double top) {
    if (!DISPLAY_LIMIT_AREA_RECT || top == DISPLAY_LIMIT_AREA_RECT->y) return;
    const double bottom = DISPLAY_LIMIT_AREA_RECT->bottom();
    DISPLAY_LIMIT_AREA_RECT->y = top;
    DISPLAY_LIMIT_AREA_RECT->height = bottom - top;
    redrawLimitOutline();
}

// Resets the display area to the target's bounds in its own coordinates and removes the limit
// area, so a limit has to be set after this call. VIEW_AREA_RECT is left as it is.
void MultiDraggable::refreshViewAreaRect() {
    DISPLAY_AREA_RECT = _target ? _target->getBounds(_target.get()) : Rect{};
    DISPLAY_LIMIT_AREA_RECT.reset();
    redrawDisplayOutline();
    redrawLimitOutline();
}

void MultiDraggable::setMoment(uint32_t frames) {
    MOMENT_FRAME = frames;
}

void MultiDraggable::setScaleLimit(double min, double max) {
    if (!finite(min, max) || min <= 0 || max <= 0) {
        Log::write("MultiDraggable: scale limits " + std::to_string(min) + ", " + std::to_string(max) +
                   " ignored");
        return;
    }
    // Limits given in reverse order are swapped. The over-limits are then derived from them: 0.5
    // and 2 give 0.25 and 3. This overwrites earlier over-limits, so call setScaleLimitOver()
    // after this method.
    if (min > max) std::swap(min, max);
    SCALE_MIN = min;
    SCALE_MIN_OVER = min * 0.5;
    SCALE_MAX = max;
    SCALE_MAX_OVER = max * 1.5;
}

void MultiDraggable::setScaleLimitOver(double min, double max) {
    if (!finite(min, max) || min <= 0 || max <= 0) {
        Log::write("MultiDraggable: scale over-limits " + std::to_string(min) + ", " + std::to_string(max) +
                   " ignored");
        return;
    }
    if (min > max) std::swap(min, max);
    SCALE_MIN_OVER = min;
    SCALE_MAX_OVER = max;
}

// --- direct operations ----------------------------------------------------------------------------

void MultiDraggable::setScale(double value) {
    if (!_target) return;
    if (!std::isfinite(value) || value <= 0) {
        Log::write("MultiDraggable: scale " + std::to_string(value) + " ignored");
        return;
    }
    const Point pivot{SCALE_PIVOT_X, SCALE_PIVOT_Y};
    // The pivot is turned into the target's local coordinates and then into its parent's, both
    // under the old transform, to record which point has to stay in place.
    const Point local = _target->globalToLocal(pivot);
    const Point before = transform().transformPoint(local);
    Matrix m = transform();
    // Sets the scale outright rather than multiplying it, and does not clamp it to the scale
    // limits.
    m.a = value;
    m.d = value;
    // With tx 0 and scale 1, a pivot at local x 100 would land on 200 at scale 2, so tx becomes
    // -100 and the pivot stays at 100.
    applyTransform(MatrixHelper::keepingPoint(m, local, before));
    downMatrix = transform();
}

void MultiDraggable::moveTo(double x, double y) {
    if (!_target) return;
    if (!finite(x, y)) {
        Log::write("MultiDraggable: moveTo with a non-finite position ignored");
        return;
    }
    _target->setX(x);
    _target->setY(y);
    // Drops stored moments and any zoom adjustment, so that motion begun before the jump does not
    // carry on from the new place.
    cancelMotion();
    limitCheckFlg = 0;
}

void MultiDraggable::slideTo(double x, double y) {
    if (!_target) return;
    if (!finite(x, y)) {
        Log::write("MultiDraggable: slideTo with a non-finite position ignored");
        return;
    }
    // Passes on the remaining distance, not the destination: from x 100, a slide to 250 hands over
    // 150.
    makeMoments(x - _target->x(), y - _target->y());
}

void MultiDraggable::slide(double dx, double dy) {
    if (!_target) return;
    if (!finite(dx, dy)) {
        Log::write("MultiDraggable: slide with a non-finite distance ignored");
        return;
    }
    _target->setX(_target->x() + dx);
    _target->setY(_target->y() + dy);
    // Brings downMatrix in line with the moved target; shift() makes the same move but leaves
    // downMatrix alone.
    downMatrix = transform();
}

void MultiDraggable::shift(double dx, double dy) {
    if (!_target) return;
    if (!finite(dx, dy)) {
        Log::write("MultiDraggable: shift with a non-finite distance ignored");
        return;
    }
    _target->setX(_target->x() + dx);
    _target->setY(_target->y() + dy);
}

void MultiDraggable::cancelMotion() {
    momentX.clear();
    momentY.clear();
    shouldZoomAdjust = false;
}

// --- debug outlines -------------------------------------------------------------------------------

void MultiDraggable::drawOutline(std::shared_ptr<platform::Shape>& outline, const std::optional<Rect>& rect,
                                 uint32_t rgb) {
    if (!enableDebug || !_target) return;
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(_target.get());
    if (!container) {
        Log::write("MultiDraggable: the target holds no children, no outlines drawn");
        // Switching debug off makes later redraws return early, so this message is logged once.
        enableDebug = false;
        return;
    }
    if (!outline) {
        outline = std::make_shared<platform::Shape>();
        // Keeps the outline from taking touches meant for the content beneath it.
        outline->setMouseEnabled(false);
        container->addChild(outline);
    }
    // Clearing comes before the check for a rectangle, so removing the limit area also wipes its
    // old outline.
    outline->graphics().clear();
    if (!rect) return;
    outline->graphics().lineStyle(kOutlineThickness, rgb);
    // As a child of the target, the outline uses the target's local coordinates and moves and
    // scales with it.
    outline->graphics().drawRect(rect->x, rect->y, rect->width, rect->height);
}

void MultiDraggable::redrawDisplayOutline() {
    drawOutline(displayOutline, DISPLAY_AREA_RECT, kDisplayOutlineColor);
}

void MultiDraggable::redrawLimitOutline() {
    drawOutline(limitOutline, DISPLAY_LIMIT_AREA_RECT, kLimitOutlineColor);
}

}  // namespace tovinka::lib::MultiDraggable
