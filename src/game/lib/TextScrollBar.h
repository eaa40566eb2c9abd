#pragma once

#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace tovinka::lib {

// Scrolls a text field taller than its window: the field is clipped by the window's mask and moves up
// as the bar's `thumb` moves down its `track`. A press on the bar puts the thumb's middle under the
// finger and the thumb follows the finger while it stays down over `dragArea`.
class TextScrollBar {
public:
    TextScrollBar(std::shared_ptr<platform::MovieClip> bar, std::shared_ptr<platform::TextField> text,
                  std::shared_ptr<platform::DisplayObject> windowMask,
                  std::shared_ptr<platform::DisplayObjectContainer> dragArea);
    ~TextScrollBar();
    TextScrollBar(const TextScrollBar&) = delete;
    TextScrollBar& operator=(const TextScrollBar&) = delete;

    // How far the text is scrolled, from 0 (its start) to 1 (its end); 0 when it fits its window.
    double position() const { return position_; }
    // Scrolls to a position, clamped to 0..1.
    void scrollTo(double position);
    // How many units the text is taller than its window (0 when it fits).
    double scrollRange() const;

private:
    void follow(double stageY);
    void place();

    std::shared_ptr<platform::MovieClip> bar_;
    std::shared_ptr<platform::DisplayObject> thumb_;
    std::shared_ptr<platform::TextField> text_;
    std::shared_ptr<platform::DisplayObject> mask_;
    std::weak_ptr<platform::DisplayObjectContainer> dragArea_;
    std::vector<platform::ListenerId> barListeners_;
    std::vector<platform::ListenerId> areaListeners_;
    double textTop_ = 0;
    double trackHeight_ = 0;
    double position_ = 0;
    bool dragging_ = false;
};

}  // namespace tovinka::lib
