#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "interfaces/IFDisposable.h"
#include "lib/MultiDraggable/Locus.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"

namespace tovinka::platform {
class DisplayObject;
class Shape;
class Stage;
class TouchEvent;
}  // namespace tovinka::platform

namespace tovinka::lib::MultiDraggable {

// A touch camera: one finger pans its target inside the event target, two fingers pinch-zoom about
// the point between them, and a quick release flings the target a little further. The display
// rectangle (target-local) is elastic: after a gesture the target glides back until it covers the
// view. The limit rectangle is hard: with forced adjustment on, it covers the view after every frame
// step. The scale rests between the resting limits and springs back after a pinch past them.
//
// Touch events only record; the target moves in beginPlayLoop and in the direct operations
// (setScale, moveTo, slide, shift). The owner calls beginPlayLoop early in each frame and
// endPlayLoop at its end, and reads isZooming / isMoving in between.
class MultiDraggable : public interfaces::IFDisposable {
public:
    // Bits of limitCheckFlg.
    static constexpr uint32_t LIMIT_CHECK_TOUCHED = 1;
    static constexpr uint32_t LIMIT_CHECK_ZOOMED = 2;
    // downTime while two fingers are down.
    static constexpr int64_t DOWN_TIME_PINCH = -999;
    // A one-finger move closer than this to the finger's last accepted position is ignored.
    static constexpr double MOVE_THRESHOLD = 10;
    // A release later than this after the newest recorded move does not fling.
    static constexpr int64_t MOMENT_TIMEOUT_MS = 80;
    // A pinch change of this many points or less does not zoom.
    static constexpr double PINCH_DEAD_BAND = 2;
    // The smallest factor of one pinch step (a frame hitch must not fold the transform).
    static constexpr double PINCH_FACTOR_MIN = 0.5;
    // The stage point that setScale keeps in place.
    static constexpr double SCALE_PIVOT_X = 320;
    static constexpr double SCALE_PIVOT_Y = 480;

    // Listens for touch begins and moves on the event target, for touch ends anywhere on the stage
    // (before the touched object's own handlers) and for the pointer leaving the stage; the display
    // rectangle becomes the target's bounds. With debug the rectangles' outlines are drawn.
    MultiDraggable(std::shared_ptr<platform::DisplayObject> target,
                   std::shared_ptr<platform::DisplayObject> eventTarget, platform::Stage& stage,
                   bool debug = false);
    // Disposes: the listeners go before anything else of the camera.
    ~MultiDraggable() override;
    MultiDraggable(const MultiDraggable&) = delete;
    MultiDraggable& operator=(const MultiDraggable&) = delete;

    // Removes the listeners and the outlines and drops the target, the rectangles, queues and logs.
    void dispose() override;

    // A pinch or spring-back step changed the scale in the current frame step.
    bool isZooming() const { return _isZooming; }
    // A pan or glide step moved the target in the current frame step.
    bool isMoving() const { return _isMoving; }
    // The target's position (0 once disposed).
    double tx() const;
    double ty() const;
    // The target's vertical scale factor (1 once disposed).
    double scale() const;
    // The pinch centre in target coordinates.
    platform::Point center() const { return _center; }
    double minScale() const { return SCALE_MIN; }
    double minOverScale() const { return SCALE_MIN_OVER; }
    double maxScale() const { return SCALE_MAX; }
    double maxOverScale() const { return SCALE_MAX_OVER; }
    // The view rectangle (parent coordinates), none until set.
    const std::optional<platform::Rect>& viewAreaRect() const { return VIEW_AREA_RECT; }
    // The display rectangle (target-local).
    const platform::Rect& displayAreaRect() const { return DISPLAY_AREA_RECT; }
    // The limit rectangle (target-local), none until set.
    const std::optional<platform::Rect>& displayLimitAreaRect() const { return DISPLAY_LIMIT_AREA_RECT; }
    // A glide has positions queued.
    bool isGliding() const { return !momentX.empty() || !momentY.empty(); }
    // A spring-back of the scale runs.
    bool isSpringingBack() const { return shouldZoomAdjust; }
    bool isEnabled() const { return isEnable; }
    bool isTouchEnabled() const { return isEnableTouch; }

    // The frame step and frame end run again.
    void enable();
    // Stops the frame step and frame end and drops the fingers; with clear also any glide, spring-back,
    // pending gesture end and samples. Nothing when already disabled.
    void disable(bool clear = false);
    // Touch begins and moves are recorded again.
    void enableTouch();
    // Touch begins and moves are ignored; touch ends are still heard.
    void disableTouch();

    // The view rectangle's edges in parent coordinates, created when absent.
    virtual void setViewArea(double top, double left, double bottom, double right);
    void setViewAreaRect(const platform::Rect& rect);
    // The display rectangle's edges, target-local.
    virtual void setDisplayArea(double top, double left, double bottom, double right);
    void setDisplayAreaRect(const platform::Rect& rect);
    // The limit rectangle's edges, target-local.
    virtual void setDisplayLimitArea(double top, double left, double bottom, double right);
    void setDisplayLimitAreaRect(const platform::Rect& rect);
    // The length of every later glide in frames (0 counts as 1).
    void setMoment(uint32_t frames);
    // Resting limits min and max (swapped when reversed); the over-limits become min × 0.5 and max × 1.5.
    void setScaleLimit(double min, double max);
    // The over-limits only (swapped when reversed).
    void setScaleLimitOver(double min, double max);
    // Both scale factors, keeping the target point under the stage point (320, 480); no limit applies.
    // The gesture baseline becomes the new transform.
    void setScale(double value);
    // Puts the target at (x, y) at once and cancels any glide and spring-back; no display limit applies.
    void moveTo(double x, double y);
    // Glides the target to (x, y), corrected by the display limits, over the glide length.
    virtual void slideTo(double x, double y);
    // Translates the target at once; the gesture baseline becomes the new transform.
    void slide(double dx, double dy);
    // Translates the target at once; the gesture baseline stays.
    void shift(double dx, double dy);
    // The display rectangle becomes the target's own bounds; the limit rectangle is removed.
    void refreshViewAreaRect();

    // The frame step: spring-back, glide, touch processing, forced adjustment.
    void beginPlayLoop();
    // The frame end: the zoom and move flags are cleared.
    void endPlayLoop();

    // Push the target inside the limit rectangle in every frame step.
    bool enableForceAdjust = false;
    // Draw the rectangles' outlines (given at construction).
    bool enableDebug = false;

protected:
    // Runs first in each frame step, before the spring-back (subclasses re-fit their rectangles here).
    virtual void prepareFrameStep() {}
    // Moves the display rectangle's top, keeping its bottom.
    void setDisplayAreaTop(double top);
    // Moves the limit rectangle's top, keeping its bottom; nothing without a limit rectangle.
    void setDisplayLimitAreaTop(double top);

private:
    using Point = platform::Point;
    using Matrix = platform::Matrix;

    void touchBegin(const platform::TouchEvent& event);
    void touchMove(const platform::TouchEvent& event);
    void touchEnd();
    void leave();
    void resync();
    void touchProcessing();
    void _touchShori(Point current0, std::optional<Point> current1);
    void panStep(Point current0);
    void pinchStep(Point current0, Point current1);
    void _touchEndShori();
    void makeMoments(double dx, double dy);
    double limitX(double m) const;
    double limitY(double m) const;
    void zoomAdjustLoop();
    void forceAdjustToLimitArea();
    void cancelMotion();
    void resetLogs();
    std::optional<Point> lastAccepted(size_t fingerIndex) const;
    void applyTransform(const Matrix& m);
    Matrix transform() const;
    void drawOutline(std::shared_ptr<platform::Shape>& outline, const std::optional<platform::Rect>& rect,
                     uint32_t rgb);
    void redrawDisplayOutline();
    void redrawLimitOutline();
    static int64_t now();

    std::shared_ptr<platform::DisplayObject> _target;
    std::weak_ptr<platform::DisplayObject> _eventTarget;
    std::weak_ptr<platform::DisplayObject> _stage;
    std::vector<platform::ListenerId> eventTargetListeners;
    std::vector<platform::ListenerId> stageListeners;

    std::optional<platform::Rect> VIEW_AREA_RECT;
    platform::Rect DISPLAY_AREA_RECT;
    std::optional<platform::Rect> DISPLAY_LIMIT_AREA_RECT;
    double SCALE_MIN = 0.8;
    double SCALE_MAX = 2;
    double SCALE_MIN_OVER = 0.6;
    double SCALE_MAX_OVER = 2.5;
    double SCALE_SPEED = 0.5;
    uint32_t MOMENT_FRAME = 10;
    bool isEnable = true;
    bool isEnableTouch = true;
    bool _isZooming = false;
    bool _isMoving = false;
    bool loggedNoViewArea = false;

    std::vector<int> downQueue;
    std::map<int, Point> touches;
    Matrix downMatrix;
    Point pts0;
    std::optional<Point> pts1;
    std::deque<Locus> mouseLocus;
    double mx = 0;
    double my = 0;
    int32_t mid = 0;
    bool shouldUpdateLocus = false;
    int32_t locusUpdateCnt = 0;
    int64_t downTime = 0;
    int64_t lastUpdateTime = 0;
    int64_t lt = 0;
    int64_t endTime = 0;
    bool isTouchEnd = false;
    bool ignoreMoment = false;
    double lx = 0;
    double ly = 0;
    double frameMomentX = 0;
    double frameMomentY = 0;
    std::array<double, 6> momentXLog{};
    std::array<double, 6> momentYLog{};
    std::deque<double> momentX;
    std::deque<double> momentY;
    bool shouldUpdateLastDist = false;
    double lastDist = 0;
    double newDist = 0;
    Point _centerGp;
    Point _center;
    uint32_t limitCheckFlg = 0;
    bool shouldZoomAdjust = false;

    std::shared_ptr<platform::Shape> displayOutline;
    std::shared_ptr<platform::Shape> limitOutline;
};

}  // namespace tovinka::lib::MultiDraggable
