#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace tovinka::platform {

class TextField;

// The root of the display list. Lays the 640 x 1120 design area into the window (show all, centred),
// runs frames and turns pointer input into mouse and touch events.
//
// One frame (tickFrame), in this order:
//  1. every playing clip on the display list advances one frame, parents before children and siblings
//     back to front; each clip builds the children of its new frame, then runs that frame's timeline
//     actions, then its code-added frame scripts, before the next clip advances;
//  2. ENTER_FRAME goes to every object holding an ENTER_FRAME listener, on the display list or not.
// Objects added during the pass advance from the next frame on.
class Stage : public DisplayObjectContainer {
public:
    // Width of the design area in stage units.
    static constexpr int DESIGN_WIDTH = 640;
    // Height of the design area in stage units.
    static constexpr int DESIGN_HEIGHT = 1120;

    Stage();
    ~Stage() override;

    // Width of the drawn extent in stage units (centred on the design area).
    double stageWidth() const { return stageWidth_; }
    // Sets the width of the drawn extent.
    void setStageWidth(double w);
    // Height of the drawn extent in stage units (centred on the design area).
    double stageHeight() const { return stageHeight_; }
    // Sets the height of the drawn extent.
    void setStageHeight(double h);
    // The drawn extent in stage coordinates.
    Rect extent() const;
    // Sets the window size in pixels; the design area is scaled to fit and centred.
    void setViewport(int windowPixelWidth, int windowPixelHeight);
    // The window width in pixels.
    int viewportWidth() const { return viewportWidth_; }
    // The window height in pixels.
    int viewportHeight() const { return viewportHeight_; }
    // Window pixels per stage unit.
    double viewScale() const { return viewScale_; }
    // The transform from stage coordinates to window pixels.
    Matrix viewMatrix() const;
    // A window pixel position in stage coordinates.
    Point windowToStage(double px, double py) const;
    // A stage position in window pixels.
    Point stageToWindow(double x, double y) const;

    // Frames per second the game asks for (0: no frames run).
    double frameRate() const { return frameRate_; }
    // Sets the frame rate; negative values count as 0.
    void setFrameRate(double fps);
    // Runs one frame (see the class comment); does nothing while the frame rate is 0.
    void tickFrame();
    // The number of frames run.
    long long frameCount() const { return frameCount_; }

    // A finger (0: the primary pointer, also giving mouse events) touched the stage position.
    void pointerDown(int fingerId, double x, double y);
    // A finger (or the hovering mouse, finger 0) moved to the stage position.
    void pointerMove(int fingerId, double x, double y);
    // A finger was lifted at the stage position.
    void pointerUp(int fingerId, double x, double y);
    // The primary pointer left the window: roll-outs at its last position, then MOUSE_LEAVE on the stage
    // and on every object of the display list that listens for it.
    void pointerLeave();
    // The object pointer input at the stage position goes to (the stage when nothing else takes it; null
    // only when that is a stage not held by a shared pointer).
    std::shared_ptr<DisplayObject> hitTarget(double x, double y);
    // The first visible object (with needsInput, input-taking) whose names match the '/'-separated path
    // (the last segment is its name, earlier ones its ancestors' in order), searched front-most first;
    // null when none.
    std::shared_ptr<DisplayObject> findVisibleByPath(const std::string& path, bool needsInput = true);
    // Whether pointer input can reach the object: it takes input and no ancestor is hidden or keeps
    // input from its children.
    static bool takesInput(const DisplayObject& node);
    // Whether a tap at the centre of the object's stage bounds (set in `centre`) reaches the object or
    // one of its children, rather than something in front of it.
    bool reachesCentre(const DisplayObject& target, Point& centre);

    // The text field that receives typing, or null.
    std::shared_ptr<TextField> focus() const { return focus_.lock(); }
    // Sets (or with null clears) the text field that receives typing.
    void setFocus(const std::shared_ptr<TextField>& field) { focus_ = field; }
    // Typed text from the window, for the focused input field.
    void textInput(const std::string& utf8);
    // The backspace key, for the focused input field.
    void keyBackspace();
    // The enter key, for the focused input field.
    void keyEnter();
    // A key press from the window or a script: a KeyboardEvent KEY_DOWN with the key code on the stage.
    void keyDown(uint32_t keyCode);

private:
    struct Finger {
        bool down = false;
        double x = 0, y = 0;
    };
    void updateLayout();
    void advanceClips(DisplayObject& node);
    // The clip walk's stack of children still to advance.
    std::vector<std::shared_ptr<DisplayObject>> advancing_;
    DisplayObject* pickTarget(double x, double y);
    void updateRollOver(DisplayObject* target, double x, double y);
    void sendMouse(const std::string& type, DisplayObject* target, double x, double y);
    void sendTouch(const std::string& type, int finger, DisplayObject* target, double x, double y);

    double stageWidth_ = DESIGN_WIDTH;
    double stageHeight_ = DESIGN_HEIGHT;
    int viewportWidth_ = DESIGN_WIDTH;
    int viewportHeight_ = DESIGN_HEIGHT;
    double viewScale_ = 1;
    double viewOffsetX_ = 0;
    double viewOffsetY_ = 0;
    double frameRate_ = 30;
    long long frameCount_ = 0;
    std::map<int, Finger> fingers_;
    Point lastPointer_;
    DisplayObject* mouseDownTarget_ = nullptr;
    std::weak_ptr<DisplayObject> mouseDownHold_;
    std::vector<std::weak_ptr<DisplayObject>> rolledOver_;
    std::weak_ptr<TextField> focus_;
};

}  // namespace tovinka::platform
