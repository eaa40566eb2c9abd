#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "interfaces/IFDisposable.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Rect.h"
#include "platform/display/Sprite.h"

namespace tovinka::lib {

// Scrolls a masked container of list rows under the finger: the content follows a drag, glides on
// with decaying speed after the release and eases back onto its limit when it was carried past one.
// Rows outside the mask are hidden. The owner calls playLoop once per frame and refreshContainerSize
// whenever it changed the rows.
class VerticalScroll : public interfaces::IFDisposable {
public:
    static constexpr uint32_t MOUSE_OUT = 0;
    static constexpr uint32_t MOUSE_DOWN = 1;
    static constexpr uint32_t MOUSE_MOVE = 3;
    static constexpr int32_t SCROLL_STOP = 0;
    static constexpr int32_t SCROLL_BOUNCE_DOWN = 1;
    static constexpr int32_t SCROLL_BOUNCE_UP = 2;

    // Listens to the container's pointer events (and to the pointer leaving the stage, on the
    // container's parent) and computes the limits.
    explicit VerticalScroll(std::shared_ptr<platform::MovieClip> container);
    ~VerticalScroll() override;
    VerticalScroll(const VerticalScroll&) = delete;
    VerticalScroll& operator=(const VerticalScroll&) = delete;

    // The glide and bounce step, then the periodic visibility pass.
    void playLoop();
    // Whether the content still moves (a glide or bounce velocity, or the last drag step, not 0).
    bool isScrolling() const { return movementYForLoop_ != 0 || movementY_ != 0; }
    // Stops everything and puts the container at y 0.
    void resetScrollPosition();
    // Puts the container at maxScrollableTop (the start of the content) and stops.
    void gotoBottomEnd();
    // Recomputes the hit rectangle and the limits after the rows changed.
    void refreshContainerSize();
    // Shows the rows that overlap the mask and hides the others, now.
    void hideInvisibleContents();
    // Runs the visibility pass every intervalFrame + 1 frames from playLoop.
    void enableAutoHideInvisibleObjects(uint32_t intervalFrame);
    // Stops the periodic visibility pass.
    void disableAutoHideInvisibleObjects();
    // Detaches from the container and drops it.
    void dispose() override;

    // The smallest y the container settles at (content scrolled to its end).
    double minScrollableTop() const { return minScrollableTop_; }
    // The greatest y the container settles at (content at its start).
    double maxScrollableTop() const { return maxScrollableTop_; }
    // maxScrollableTop − minScrollableTop.
    double scrollRange() const { return scrollRange_; }
    // MOUSE_OUT, MOUSE_DOWN or MOUSE_MOVE.
    uint32_t mouseState() const { return mouseState_; }
    // SCROLL_STOP, SCROLL_BOUNCE_DOWN or SCROLL_BOUNCE_UP.
    int32_t scrollState() const { return scrollState_; }
    // The glide velocity added to the container's y each frame.
    double movementYForLoop() const { return movementYForLoop_; }
    // The last drag step, positive when the pointer moved up.
    double movementY() const { return movementY_; }

    // Scrolling enabled; false ignores the pointer and freezes the glide.
    bool scroll = true;
    // The content may go past the limits and comes back; false clamps it at the limits.
    bool bounce = true;
    // The visibility pass is allowed.
    bool hideInvisibleObjects = true;

private:
    void onPress(double stageY);
    void onMove(double stageY);
    void onRelease();
    void glideAndBounce();
    platform::Rect contentBounds(bool inParent) const;
    void stopAt(double y);
    void clamp();

    std::shared_ptr<platform::MovieClip> scrollContainer;
    std::shared_ptr<platform::Sprite> hitAreaSprite;
    std::vector<std::shared_ptr<platform::DisplayObject>> objectsContainedInContainer;
    std::optional<platform::Rect> maskBounds;
    std::vector<platform::ListenerId> containerListeners;
    std::weak_ptr<platform::DisplayObject> leaveSource;
    platform::ListenerId leaveListener = 0;

    double minScrollableTop_ = 0;
    double maxScrollableTop_ = 0;
    double scrollRange_ = 0;
    uint32_t mouseState_ = MOUSE_OUT;
    int32_t scrollState_ = SCROLL_STOP;
    double tapDownY = 0;
    double movementY_ = 0;
    double movementYForLoop_ = 0;
    bool autoHideInvisibleObjects = false;
    uint32_t autoHideInvisibleObjectsInterval = 48;
    uint32_t hideInvisibleContentsSkipCount = 0;
};

}  // namespace tovinka::lib
