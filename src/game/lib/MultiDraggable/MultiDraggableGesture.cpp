// The gesture half of the camera: touch recording, the frame step and its glides, limits,
// spring-back and forced adjustment.
#include "lib/MultiDraggable/MultiDraggable.h"

#include <algorithm>
#include <cmath>

#include "lib/MultiDraggable/MatrixHelper.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"
#include "utilities/EasingUtils.h"

namespace tovinka::lib::MultiDraggable {
namespace {

using platform::Log;
using platform::Rect;
using platform::TouchEvent;

// Hold-back before the oldest sample is applied, by the number of samples recorded in the gesture.
int64_t holdBackMs(int32_t samples) {
    struct Step {
        int32_t upTo;
        int64_t ms;
    };
    static constexpr Step kSchedule[] = {{2, 0}, {4, 30}, {6, 60}, {8, 90}, {10, 120}};
    // The first row that fits wins, so the rows must stay in ascending order of upTo: 2 samples
    // give 0 ms, 3 give 30, 10 give 120, and 11 fall through to 150.
    for (const auto& step : kSchedule) {
        if (samples <= step.upTo) return step.ms;
    }
    return 150;
}

// The fling of one axis from the two newest frame changes: an older change against the newest one's
// direction is left out.
double flingDistance(double newest, double older) {
    // A change of 12 after one of -15 flings by 12 alone; after one of -5 both count and the fling
    // is 7.
    if ((newest >= 1 && older < -10) || (newest <= -1 && older > 10)) return newest;
    return newest + older;
}

// The display limit on one axis: the distance m corrected so that the rectangle (near edge and
// extent, target-local) keeps covering the view's span. Which edges meet is chosen by comparing the
// rectangle's unscaled extent with the view's.
double limitAxis(double m, double position, double scale, double rectNear, double rectExtent, double viewNear,
                 double viewExtent) {
    const double nearEdge = position + rectNear * scale;
    const double farEdge = position + (rectNear + rectExtent) * scale;
    const double viewFar = viewNear + viewExtent;
    // The far edge is tested first and wins when both edges fail. With a view of 0 to 640 and a
    // rectangle of 0 to 1000 at scale 1, m = -500 would put the far edge at 500, so -360 is
    // returned. Even m = 0 can return a correction, which is how a target at rest is brought back.
    if (rectExtent > viewExtent) {
        if (farEdge + m < viewFar) return viewFar - farEdge;
        if (nearEdge + m > viewNear) return viewNear - nearEdge;
    } else {
        if (nearEdge + m < viewNear) return viewNear - nearEdge;
        if (farEdge + m > viewFar) return viewFar - farEdge;
    }
    return m;
}

double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

}  // namespace

// --- touch events ---------------------------------------------------------------------------------

void MultiDraggable::touchBegin(const TouchEvent& event) {
    // A finger that lands during a spring-back never enters downQueue, so touchMove drops its
    // moves as well.
    if (!isEnableTouch || shouldZoomAdjust) return;
    isTouchEnd = false;
    const int id = event.touchPointID();
    // The order of touch-down makes a finger number 0 or 1 for the rest of the gesture; a repeated
    // begin keeps its place.
    if (std::find(downQueue.begin(), downQueue.end(), id) == downQueue.end()) downQueue.push_back(id);
    touches[id] = {event.stageX(), event.stageY()};
    mouseLocus.clear();
    resetLogs();
    // Must follow the update of downQueue and touches, because the new baseline is read from both.
    resync();
    // The first pinch sample then only sets lastDist; otherwise the distance left from an earlier
    // pinch would cause a jump in scale.
    if (downQueue.size() >= 2) shouldUpdateLastDist = true;
    momentX.clear();
    momentY.clear();
    ignoreMoment = false;
    limitCheckFlg |= LIMIT_CHECK_TOUCHED;
    downTime = 0;
    locusUpdateCnt = 0;
}

void MultiDraggable::touchMove(const TouchEvent& event) {
    if (!isEnableTouch) return;
    const int id = event.touchPointID();
    const auto at = std::find(downQueue.begin(), downQueue.end(), id);
    if (at == downQueue.end()) return;
    const Point position{event.stageX(), event.stageY()};
    const bool pinching = downQueue.size() >= 2;
    if (!pinching) {
        const Point last = touches[id];
        // The stored position changes only with an accepted move, so slow drift adds up: 6 points
        // away is ignored, 12 points from the same place is accepted.
        if (std::hypot(position.x - last.x, position.y - last.y) < MOVE_THRESHOLD) return;
    }
    touches[id] = position;
    shouldUpdateLocus = true;
    // Later moves overwrite these fields until touchProcessing takes them, so a frame records at
    // most one sample, the newest.
    mx = position.x;
    my = position.y;
    // This is the finger's index in downQueue, not the platform's touch id; touchProcessing
    // compares it with 0 and 1.
    mid = static_cast<int32_t>(at - downQueue.begin());
    lastUpdateTime = now();
    if (!pinching) {
        if (downTime == 0) downTime = lastUpdateTime;
    } else {
        // A pinch keeps no backlog: older samples go, and the negative downTime makes the elapsed
        // time exceed the longest hold-back.
        mouseLocus.clear();
        downTime = DOWN_TIME_PINCH;
    }
}

void MultiDraggable::touchEnd() {
    if (downQueue.size() > 1) {
        mouseLocus.clear();
        shouldUpdateLocus = false;
    }
    // Every finger is dropped, also when one of two lifted: the other one waits for a new touch-down.
    downQueue.clear();
    touches.clear();
    endTime = now();
    // lt is the time of the newest move that a frame step has queued, so a finger that rested
    // before lifting leaves no fling.
    if (endTime - lt > MOMENT_TIMEOUT_MS) ignoreMoment = true;
    isTouchEnd = true;
}

void MultiDraggable::leave() {
    // Samples already queued are kept; touchProcessing applies them before it handles the gesture
    // end.
    downQueue.clear();
    touches.clear();
    isTouchEnd = true;
}

void MultiDraggable::resync() {
    // Pan steps apply the whole offset since this moment to downMatrix, so the matrix, the finger
    // positions and the zeroed lx and ly must be renewed together.
    downMatrix = transform();
    pts0 = downQueue.empty() ? Point{} : touches[downQueue[0]];
    pts1 = downQueue.size() >= 2 ? std::optional<Point>(touches[downQueue[1]]) : std::nullopt;
    lx = 0;
    ly = 0;
}

void MultiDraggable::resetLogs() {
    momentXLog.fill(0);
    momentYLog.fill(0);
}

// --- frame step -----------------------------------------------------------------------------------

void MultiDraggable::beginPlayLoop() {
    if (!isEnable || !_target) return;
    if (!VIEW_AREA_RECT) {
        if (!loggedNoViewArea) Log::write("MultiDraggable: frame step before the view area is set, skipped");
        loggedNoViewArea = true;
        return;
    }
    // Runs before any step that reads the rectangles, so limits and forced adjustment in this
    // frame use the re-fitted ones.
    prepareFrameStep();
    if (shouldZoomAdjust) zoomAdjustLoop();
    if (isGliding()) {
        if (!momentX.empty()) {
            _target->setX(momentX.front());
            momentX.pop_front();
        }
        if (!momentY.empty()) {
            _target->setY(momentY.front());
            momentY.pop_front();
        }
        _isMoving = true;
    }
    // Tested again after the pops: the frame that uses up the last glide position already
    // processes touches.
    if (!isGliding() && !shouldZoomAdjust) touchProcessing();
    // Comes last so that it corrects whatever spring-back, glide or pan did to the position in
    // this frame.
    if (enableForceAdjust) forceAdjustToLimitArea();
}

void MultiDraggable::endPlayLoop() {
    // Also while disabled: the flags describe one frame step and never outlive its frame.
    _isZooming = false;
    _isMoving = false;
}

void MultiDraggable::touchProcessing() {
    // A frame without a pan step logs 0, so two such frames before the gesture end leave nothing
    // to fling.
    frameMomentX = 0;
    frameMomentY = 0;
    if (shouldUpdateLocus) {
        mouseLocus.push_back({mx, my, mid});
        lt = lastUpdateTime;
        ++locusUpdateCnt;
        shouldUpdateLocus = false;
    }
    // At most one sample is applied per frame, and only once the hold-back since downTime has
    // passed; the backlog therefore drains over later frames, also after the finger has lifted.
    if (downTime != 0 && now() - downTime > holdBackMs(locusUpdateCnt) && !mouseLocus.empty()) {
        const Locus sample = mouseLocus.front();
        mouseLocus.pop_front();
        const Point samplePoint{sample.x, sample.y};
        // A sample carries one finger only. The other one's place comes from its last accepted
        // move, or for finger 0 from its touch-down point once the fingers are dropped.
        const Point current0 = sample.touchPointID == 0 ? samplePoint : lastAccepted(0).value_or(pts0);
        const std::optional<Point> current1 =
            sample.touchPointID == 1 ? std::optional<Point>(samplePoint) : lastAccepted(1);
        _touchShori(current0, current1);
        // With the backlog drained, the next pan move starts a new hold-back. The pinch mark stays
        // until the next touch-down resets it.
        if (downTime != DOWN_TIME_PINCH && mouseLocus.empty()) downTime = 0;
    }
    // The ranges overlap, so the copy runs from the back; index 0 is then free for this frame's
    // change.
    std::copy_backward(momentXLog.begin(), momentXLog.end() - 1, momentXLog.end());
    std::copy_backward(momentYLog.begin(), momentYLog.end() - 1, momentYLog.end());
    momentXLog[0] = frameMomentX;
    momentYLog[0] = frameMomentY;
    // The end waits for the held-back samples and comes after the log update, so the change of the
    // last sample still counts towards the fling.
    if (isTouchEnd && mouseLocus.empty()) {
        _touchEndShori();
        isTouchEnd = false;
    }
}

std::optional<platform::Point> MultiDraggable::lastAccepted(size_t fingerIndex) const {
    if (fingerIndex >= downQueue.size()) return std::nullopt;
    const auto it = touches.find(downQueue[fingerIndex]);
    if (it == touches.end()) return std::nullopt;
    return it->second;
}

void MultiDraggable::_touchShori(Point current0, std::optional<Point> current1) {
    if (pts1 && current1) {
        pinchStep(current0, *current1);
    } else {
        panStep(current0);
    }
}

void MultiDraggable::panStep(Point current0) {
    const auto delta = MatrixHelper::deltaMatrixArray(pts0, pts1, current0, std::nullopt);
    if (!delta) return;
    // Built from the baseline and the total offset, not from the previous step, so moves
    // overwritten between frames lose no distance.
    applyTransform(downMatrix.concat(*delta));
    const double offsetX = current0.x - pts0.x;
    const double offsetY = current0.y - pts0.y;
    // No change is logged against a previous offset that is zero on either axis (so never for the first
    // sample after a touch-down).
    if (lx != 0 && ly != 0) {
        frameMomentX = offsetX - lx;
        frameMomentY = offsetY - ly;
    }
    lx = offsetX;
    ly = offsetY;
    _isMoving = true;
}

void MultiDraggable::pinchStep(Point current0, Point current1) {
    if (downQueue.empty()) return;
    const double d = std::hypot(current1.x - current0.x, current1.y - current0.y);
    if (shouldUpdateLastDist) {
        lastDist = d;
        shouldUpdateLastDist = false;
    }
    if (downQueue.size() >= 2 && pts1) {
        // The centre lies between the touch-down points, not the current ones, so it stays put on
        // the stage while its target-local counterpart is worked out anew for each step.
        _centerGp = {(pts0.x + pts1->x) / 2, (pts0.y + pts1->y) / 2};
        _center = _target->globalToLocal(_centerGp);
        newDist = d;
    }
    if (newDist == lastDist) return;
    const double change = newDist - lastDist;
    lastDist = newDist;
    // lastDist has already advanced, so small changes are dropped and do not add up: 100, 102, 104
    // never zooms.
    if (std::abs(change) <= PINCH_DEAD_BAND) return;
    // Spreading the fingers by 20 points gives 1 + 0.2 × 0.5 = 1.1; closing them by 150 would give
    // 0.25 and is held at 0.5.
    const double factor = std::max(PINCH_FACTOR_MIN, 1 + change / 100 * SCALE_SPEED);
    const Point before = transform().transformPoint(_center);
    Matrix m = MatrixHelper::scaled(transform(), factor);
    m.a = std::clamp(m.a, SCALE_MIN_OVER, SCALE_MAX_OVER);
    m.d = std::clamp(m.d, SCALE_MIN_OVER, SCALE_MAX_OVER);
    // The centre is put back after the clamp, so a scale stopped at an over-limit does not shift
    // the picture.
    applyTransform(MatrixHelper::keepingPoint(m, _center, before));
    _isZooming = true;
    limitCheckFlg |= LIMIT_CHECK_ZOOMED;
}

void MultiDraggable::_touchEndShori() {
    // A gesture that zoomed never flings: it either starts the spring-back or glides back inside
    // the display limits.
    if (limitCheckFlg & LIMIT_CHECK_ZOOMED) {
        limitCheckFlg &= ~LIMIT_CHECK_ZOOMED;
        const double s = scale();
        if (s < SCALE_MIN || s > SCALE_MAX) {
            shouldZoomAdjust = true;
        } else {
            makeMoments(0, 0);
        }
        return;
    }
    if (ignoreMoment) {
        ignoreMoment = false;
        resetLogs();
        makeMoments(0, 0);
        return;
    }
    makeMoments(flingDistance(momentXLog[0], momentXLog[1]), flingDistance(momentYLog[0], momentYLog[1]));
}

// --- glides and limits ----------------------------------------------------------------------------

void MultiDraggable::makeMoments(double dx, double dy) {
    momentX.clear();
    momentY.clear();
    if (!_target) return;
    if (!VIEW_AREA_RECT) {
        Log::write("MultiDraggable: glide before the view area is set, ignored");
        return;
    }
    // The limits apply to the whole distance before easing, so the end point is already corrected,
    // and zero distances still yield a glide when an edge is out of place.
    dx = limitX(dx);
    dy = limitY(dy);
    if (dx == 0 && dy == 0) return;
    const double x0 = _target->x();
    const double y0 = _target->y();
    // With 0 frames the loop would queue nothing and the correction would be lost.
    const uint32_t frames = std::max<uint32_t>(1, MOMENT_FRAME);
    for (uint32_t i = 1; i <= frames; ++i) {
        using utilities::EasingUtils;
        // The queues hold absolute positions and have equal length, so both axes finish in the
        // same frame.
        momentX.push_back(EasingUtils::easeOut(i, x0, dx, frames, EasingUtils::CIRCULAR));
        momentY.push_back(EasingUtils::easeOut(i, y0, dy, frames, EasingUtils::CIRCULAR));
    }
}

double MultiDraggable::limitX(double m) const {
    // Reads the view rectangle without a test; makeMoments checks it first.
    return limitAxis(m, _target->x(), _target->scaleX(), DISPLAY_AREA_RECT.x, DISPLAY_AREA_RECT.width,
                     VIEW_AREA_RECT->x, VIEW_AREA_RECT->width);
}

double MultiDraggable::limitY(double m) const {
    return limitAxis(m, _target->y(), _target->scaleY(), DISPLAY_AREA_RECT.y, DISPLAY_AREA_RECT.height,
                     VIEW_AREA_RECT->y, VIEW_AREA_RECT->height);
}

void MultiDraggable::zoomAdjustLoop() {
    const double s = scale();
    if (s >= SCALE_MIN && s <= SCALE_MAX) {
        shouldZoomAdjust = false;
        makeMoments(0, 0);
        return;
    }
    // The step lands exactly on the limit it would pass, so the next test sees the scale inside.
    const double target = s > SCALE_MAX ? std::max(s * 0.75, SCALE_MAX) : std::min(s * 1.25, SCALE_MIN);
    _isZooming = true;
    _center = _target->globalToLocal(_centerGp);
    const Point before = transform().transformPoint(_center);
    Matrix m = transform();
    // The direct assignment avoids rounding in target / s; otherwise the ratio between the two
    // factors is kept.
    m.a = m.a == s ? target : m.a * (target / s);
    m.d = target;
    applyTransform(MatrixHelper::keepingPoint(m, _center, before));
    if (target >= SCALE_MIN && target <= SCALE_MAX) shouldZoomAdjust = false;
}

void MultiDraggable::forceAdjustToLimitArea() {
    if (!DISPLAY_LIMIT_AREA_RECT) return;
    const Rect& limit = *DISPLAY_LIMIT_AREA_RECT;
    const Rect& view = *VIEW_AREA_RECT;
    const double sx = _target->scaleX();
    const double sy = _target->scaleY();
    // Each test reads the position the previous one left; rounding serves the comparison only.
    const double top = _target->y() + limit.y * sy;
    if (roundHalfUp(top) > view.y) _target->setY(_target->y() - (top - view.y));
    const double bottom = _target->y() + limit.bottom() * sy;
    // Coming after the top test, this one wins when the limit rectangle is shorter than the view.
    // For a view of 0 to 960 and a scaled height of 900, the bottom edges meet and the top rests
    // at 60. The right edge wins over the left in the same way.
    if (roundHalfUp(bottom) < view.bottom()) _target->setY(_target->y() + (view.bottom() - bottom));
    const double left = _target->x() + limit.x * sx;
    if (roundHalfUp(left) > view.x) _target->setX(_target->x() - (left - view.x));
    const double right = _target->x() + limit.right() * sx;
    if (roundHalfUp(right) < view.right()) _target->setX(_target->x() + (view.right() - right));
}

}  // namespace tovinka::lib::MultiDraggable
