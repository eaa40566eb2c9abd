/*
 * Turns pointer and key input into events on the display tree, fits the design area into the
 * viewport and steps playing clips. Each pointer call picks one target with a front-to-back walk
 * of the tree, holds it, and then sends touch, roll-over and mouse events to it in that order. The
 * finger table, the roll-over chain and the pressed target carry state from one call to the next,
 * so a release counts only after a press of the same finger. Pointer positions are in stage units;
 * windowToStage makes them from window pixels.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"

namespace tovinka::platform {
namespace {

// The outcome of looking for the input target inside one subtree.
struct Pick {
    // Miss means nothing was hit, Propagate that something was hit but does not take input itself,
    // Hit that the target is settled.
    enum class Result { Miss, Propagate, Hit } result = Result::Miss;
    // Set only together with Hit.
    DisplayObject* target = nullptr;
};

// Maps content coordinates to the parent's space. A scroll rectangle shifts the content before the
// object's own transform applies: with its corner at (0, 100), content at y 130 counts as y 30 for
// the transform.
Matrix contentToParent(const DisplayObject& o) {
    const Matrix& m = o.transformMatrix();
    if (!o.scrollRect()) return m;
    return Matrix::translation(-o.scrollRect()->x, -o.scrollRect()->y).concat(m);
}

// The local point is already in scrolled content coordinates, because contentToParent put the
// shift into the matrix, so it is compared with the scroll rectangle directly. The mask may sit
// elsewhere in the tree and is therefore asked in stage coordinates.
bool clippedAway(const DisplayObject& node, Point local, Point global) {
    if (node.scrollRect() && !node.scrollRect()->contains(local.x, local.y)) return true;
    return node.mask() && !node.mask()->hitTestPoint(global.x, global.y, true);
}

// Answers only whether the subtree has a hit at the point, ignoring mouseEnabled and mouseChildren
// on the way. That is what pick needs for a container which takes its children's hits as its own.
bool drawnHit(const DisplayObject& node, const Matrix& toStage, Point global) {
    // An object scaled to nothing has no area; a singular transform would map every point to its origin.
    if (!node.visible() || node.maskedObject() || !toStage.isInvertible()) return false;
    Point local = toStage.invert().transformPoint(global);
    if (clippedAway(node, local, global)) return false;
    if (node.hitTestOwnContent(local, true)) return true;
    if (!node.isContainer()) return false;
    // Order does not matter here, since one hit child is enough and its identity is not reported.
    for (const auto& child : static_cast<const DisplayObjectContainer&>(node).children()) {
        if (drawnHit(*child, contentToParent(*child).concat(toStage), global)) return true;
    }
    return false;
}

// A hit on an object that does not take input goes to the nearest ancestor that does, unless an object
// behind it takes the hit itself; an ancestor with mouseChildren off takes every hit of its subtree.
Pick pick(DisplayObject& node, const Matrix& toStage, Point global) {
    using R = Pick::Result;
    // Visibility is tested here but alpha is not. The invertibility test must come before the
    // inversion below.
    if (!node.visible() || node.maskedObject() || !toStage.isInvertible()) return {};
    Point local = toStage.invert().transformPoint(global);
    if (clippedAway(node, local, global)) return {};
    auto self = [&node] { return node.mouseEnabled() ? Pick{R::Hit, &node} : Pick{R::Propagate, nullptr}; };
    if (!node.isContainer()) return node.hitTestOwnContent(local, true) ? self() : Pick{};
    auto& container = static_cast<DisplayObjectContainer&>(node);
    if (!container.mouseChildren()) return drawnHit(node, toStage, global) ? self() : Pick{};
    bool propagate = false;
    const auto& children = container.children();
    // Later children are drawn in front, so the walk runs backwards and the first Hit wins.
    for (size_t i = children.size(); i-- > 0;) {
        DisplayObject& child = *children[i];
        Pick p = pick(child, contentToParent(child).concat(toStage), global);
        if (p.result == R::Hit) return p;
        // Only remembered, so siblings behind still get their chance. With a label that takes no
        // input over an enabled button, the button is picked; with nothing behind the label, the
        // container answers for it below.
        if (p.result == R::Propagate) propagate = true;
    }
    if (propagate || node.hitTestOwnContent(local, true)) return self();
    return {};
}

// Whether the names of the node's ancestors hold `segments` in order (not necessarily adjacent).
bool ancestorsMatch(const DisplayObject& node, const std::vector<std::string>& segments) {
    // Needs at least one segment, or the subtraction wraps around. The last segment is the node's
    // own name, which the caller has compared already. For "menu/ok", an ok inside menu/panel
    // matches: panel is passed over, then menu brings the count to 0.
    size_t want = segments.size() - 1;
    for (const DisplayObjectContainer* p = node.parent(); p && want > 0; p = p->parent()) {
        if (p->name() == segments[want - 1]) --want;
    }
    return want == 0;
}

// The objects below `node` holding a listener of the type, back to front and parents first.
void collectListening(const DisplayObjectContainer& node, const std::string& type,
                      std::vector<std::shared_ptr<DisplayObject>>& out) {
    for (const auto& child : node.children()) {
        if (child->hasEventListener(type)) out.push_back(child);
        if (child->isContainer())
            collectListening(static_cast<const DisplayObjectContainer&>(*child), type, out);
    }
}

// Searches front-most siblings first and tests a child before its descendants. An invisible child
// ends the search of its whole branch.
std::shared_ptr<DisplayObject> findByPath(const DisplayObjectContainer& node,
                                          const std::vector<std::string>& segments, bool needsInput) {
    const auto& children = node.children();
    for (size_t i = children.size(); i-- > 0;) {
        const auto& child = children[i];
        if (!child->visible()) continue;
        if (child->name() == segments.back() && (!needsInput || Stage::takesInput(*child)) &&
            ancestorsMatch(*child, segments))
            return child;
        if (child->isContainer()) {
            if (auto found = findByPath(static_cast<const DisplayObjectContainer&>(*child), segments, needsInput))
                return found;
        }
    }
    return nullptr;
}

}  // namespace

Stage::Stage() : DisplayObjectContainer(Kind::Stage) {
    // The stage is on its own display list.
    setStageRecursive(this);
}

Stage::~Stage() = default;

// Changes the stage size in design units, not the viewport. At least one unit is kept, and
// listeners get a resize event even when the value stays the same.
void Stage::setStageWidth(double w) {
    stageWidth_ = std::max(w, 1.0);
    updateLayout();
}

void Stage::setStageHeight(double h) {
    stageHeight_ = std::max(h, 1.0);
    updateLayout();
}

// The stage area is centred on the design area, so its corner can be negative: a stage 200 units
// wider than the design starts at x -100.
Rect Stage::extent() const {
    return {(DESIGN_WIDTH - stageWidth_) / 2, (DESIGN_HEIGHT - stageHeight_) / 2, stageWidth_, stageHeight_};
}

void Stage::setViewport(int windowPixelWidth, int windowPixelHeight) {
    viewportWidth_ = std::max(windowPixelWidth, 1);
    viewportHeight_ = std::max(windowPixelHeight, 1);
    updateLayout();
}

// The smaller of the two ratios fits the whole design area into the viewport, and the spare room
// is split between both sides. A viewport twice as wide as the design but equally tall gives scale
// 1 and bars left and right. Scale and offsets are set before the event goes out, so resize
// listeners read the new layout.
void Stage::updateLayout() {
    viewScale_ = std::min(double(viewportWidth_) / DESIGN_WIDTH, double(viewportHeight_) / DESIGN_HEIGHT);
    // The design area starts on a whole pixel: at a half-pixel offset every picture would be resampled
    // and no raster could be copied straight onto the frame.
    viewOffsetX_ = std::floor((viewportWidth_ - DESIGN_WIDTH * viewScale_) / 2);
    // With 101 spare pixels the offset is 50, and the odd pixel falls to the far side.
    viewOffsetY_ = std::floor((viewportHeight_ - DESIGN_HEIGHT * viewScale_) / 2);
    touch();
    Event resize(Event::RESIZE);
    dispatchEvent(resize);
}

// The same mapping as stageToWindow in matrix form, with windowToStage as its inverse; a change to
// one needs the others changed too. At scale 2 and offset 30, stage x 50 is window x 130.
Matrix Stage::viewMatrix() const {
    return {viewScale_, 0, 0, viewScale_, viewOffsetX_, viewOffsetY_};
}

Point Stage::windowToStage(double px, double py) const {
    return {(px - viewOffsetX_) / viewScale_, (py - viewOffsetY_) / viewScale_};
}

Point Stage::stageToWindow(double x, double y) const {
    return {x * viewScale_ + viewOffsetX_, y * viewScale_ + viewOffsetY_};
}

void Stage::setFrameRate(double fps) {
    frameRate_ = std::max(fps, 0.0);
}

// Advances exactly one frame per call; the rate only decides whether frames run at all, and 0
// stops them. Clips move first, so enter-frame listeners see the new frame.
void Stage::tickFrame() {
    if (frameRate_ <= 0) return;
    ++frameCount_;
    advanceClips(*this);
    EventDispatcher::broadcastEnterFrame();
}

// A subtree without playing clips is skipped whole.
void Stage::advanceClips(DisplayObject& node) {
    if (node.playingClips() == 0) return;
    // Children taken before the node moves on: those its new frame creates start next frame. They are
    // held on one stack shared by the whole walk, so a frame allocates nothing once it has grown.
    const size_t first = advancing_.size();
    if (node.isContainer()) {
        const auto& playing = static_cast<DisplayObjectContainer&>(node).playingChildren();
        advancing_.insert(advancing_.end(), playing.begin(), playing.end());
    }
    // This level owns the slots from first up to last, and deeper calls push above them. With 3
    // slots in use and 2 playing children, it owns 3 and 4, and its children start at 5.
    const size_t last = advancing_.size();
    if (node.kind() == Kind::MovieClip) static_cast<MovieClip&>(node).advanceFrame();
    // Indexing is required because a nested call may grow the vector and invalidate iterators. A
    // child that was removed or moved to another parent meanwhile is passed over.
    for (size_t i = first; i < last; ++i) {
        DisplayObject& child = *advancing_[i];
        if (child.parent() == &node && child.stage() == this) advanceClips(child);
    }
    advancing_.resize(first);
}

// Never returns null: a point that hits nothing, or only objects that refuse input, belongs to the
// stage.
DisplayObject* Stage::pickTarget(double x, double y) {
    Pick p = pick(*this, Matrix{}, {x, y});
    return p.result == Pick::Result::Hit ? p.target : this;
}

std::shared_ptr<DisplayObject> Stage::hitTarget(double x, double y) {
    return pickTarget(x, y)->shared_from_this();
}

// The node's own visibility is not looked at, only that of its ancestors; findByPath tests it
// beforehand.
bool Stage::takesInput(const DisplayObject& node) {
    if (!node.mouseEnabled()) return false;
    for (const DisplayObjectContainer* p = node.parent(); p; p = p->parent()) {
        if (!p->mouseChildren() || !p->visible()) return false;
    }
    return true;
}

// The centre is written even when the result is false. A hit on a descendant counts, since the
// walk goes up from the picked object.
bool Stage::reachesCentre(const DisplayObject& target, Point& centre) {
    Rect bounds = target.getBounds(this);
    centre = Point{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    for (DisplayObject* node = pickTarget(centre.x, centre.y); node; node = node->parent()) {
        if (node == &target) return true;
    }
    return false;
}

std::shared_ptr<DisplayObject> Stage::findVisibleByPath(const std::string& path, bool needsInput) {
    std::vector<std::string> segments;
    // A leading @ is dropped and empty parts are skipped, so "@menu//ok" gives menu and ok.
    std::stringstream in(path.size() && path[0] == '@' ? path.substr(1) : path);
    for (std::string part; std::getline(in, part, '/');) {
        if (!part.empty()) segments.push_back(part);
    }
    if (segments.empty()) return nullptr;
    return findByPath(*this, segments, needsInput);
}

// The extra reference keeps the target alive if a listener drops the last other one during
// dispatch.
void Stage::sendMouse(const std::string& type, DisplayObject* target, double x, double y) {
    auto hold = target->shared_from_this();
    MouseEvent event(type, x, y);
    target->dispatchEvent(event);
}

void Stage::sendTouch(const std::string& type, int finger, DisplayObject* target, double x, double y) {
    auto hold = target->shared_from_this();
    TouchEvent event(type, finger, x, y);
    target->dispatchEvent(event);
}

// Compares the old and new chains from the hit object up to, but not including, the stage. Moving
// from panel/a to panel/b sends a roll-out to a and a roll-over to b, while panel, in both chains,
// hears nothing.
void Stage::updateRollOver(DisplayObject* target, double x, double y) {
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* p = target; p && p != this; p = p->parent()) chain.push_back(p->shared_from_this());
    std::erase(chain, nullptr);
    std::vector<std::shared_ptr<DisplayObject>> old;
    for (const auto& w : rolledOver_) {
        if (auto o = w.lock()) old.push_back(std::move(o));
    }
    // Stored before any event goes out, so a listener that causes another update compares against
    // the new chain.
    rolledOver_.assign(chain.begin(), chain.end());
    auto in = [](const std::vector<std::shared_ptr<DisplayObject>>& list, const DisplayObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const auto& e) { return e.get() == o; });
    };
    // Roll-outs run from the innermost object outwards and roll-overs the other way. An object
    // taken off the stage by an earlier listener is skipped.
    for (const auto& o : old) {
        if (in(chain, o.get()) || o->stage() != this) continue;
        MouseEvent out(MouseEvent::ROLL_OUT, x, y);
        out.setRelatedObject(target);
        o->dispatchEvent(out);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (in(old, it->get()) || (*it)->stage() != this) continue;
        MouseEvent over(MouseEvent::ROLL_OVER, x, y);
        over.setRelatedObject(old.empty() ? nullptr : old.front().get());
        (*it)->dispatchEvent(over);
    }
}

// Finger 0 doubles as the mouse; other fingers send touch events only. The target is picked once,
// so a touch listener that rearranges the screen does not redirect the mouse press.
void Stage::pointerDown(int fingerId, double x, double y) {
    fingers_[fingerId] = {true, x, y};
    if (fingerId == 0) lastPointer_ = {x, y};
    DisplayObject* target = pickTarget(x, y);
    auto hold = target->shared_from_this();
    sendTouch(TouchEvent::TOUCH_BEGIN, fingerId, target, x, y);
    if (fingerId != 0) return;
    auto* field = dynamic_cast<TextField*>(target);
    // A press on anything but an input field clears the focus.
    setFocus(field && field->type() == TextFieldType::Input && hold
                 ? std::static_pointer_cast<TextField>(hold)
                 : nullptr);
    updateRollOver(target, x, y);
    // Recorded before the press is sent, so a release triggered from a listener already finds it.
    mouseDownTarget_ = target;
    mouseDownHold_ = hold;
    sendMouse(MouseEvent::MOUSE_DOWN, target, x, y);
}

void Stage::pointerMove(int fingerId, double x, double y) {
    auto it = fingers_.find(fingerId);
    bool down = it != fingers_.end() && it->second.down;
    // Finger 0 may hover without being down, but another finger must have been pressed first.
    if (fingerId != 0 && !down) return;
    if (down) {
        it->second.x = x;
        it->second.y = y;
    }
    // Picked afresh on each move, so a drag reaches whatever is under the finger now, not the
    // object first pressed.
    DisplayObject* target = pickTarget(x, y);
    auto hold = target->shared_from_this();
    if (down) sendTouch(TouchEvent::TOUCH_MOVE, fingerId, target, x, y);
    if (fingerId != 0) return;
    lastPointer_ = {x, y};
    updateRollOver(target, x, y);
    sendMouse(MouseEvent::MOUSE_MOVE, target, x, y);
}

void Stage::pointerUp(int fingerId, double x, double y) {
    auto it = fingers_.find(fingerId);
    // A release without a recorded press, or a second one, is ignored.
    if (it == fingers_.end() || !it->second.down) return;
    fingers_.erase(it);
    DisplayObject* target = pickTarget(x, y);
    auto hold = target->shared_from_this();
    sendTouch(TouchEvent::TOUCH_END, fingerId, target, x, y);
    if (fingerId != 0) return;
    lastPointer_ = {x, y};
    updateRollOver(target, x, y);
    sendMouse(MouseEvent::MOUSE_UP, target, x, y);
    // The pressed object counts only while it is alive; the stage itself is compared by address.
    bool samePressed = mouseDownTarget_ == target && (target == this || !mouseDownHold_.expired());
    // Cleared before the click is sent, so its listeners start with no press pending. The click
    // needs the very same target as the press: pressing one child of a button and releasing on
    // another gives none.
    mouseDownTarget_ = nullptr;
    mouseDownHold_.reset();
    if (samePressed && (target == this || target->stage() == this))
        sendMouse(MouseEvent::CLICK, target, x, y);
}

// Finger and press records stay untouched, so a release arriving later is still handled.
void Stage::pointerLeave() {
    std::vector<std::shared_ptr<DisplayObject>> old;
    for (const auto& w : rolledOver_) {
        if (auto o = w.lock()) old.push_back(std::move(o));
    }
    rolledOver_.clear();
    for (const auto& o : old) {
        if (o->stage() != this) continue;
        MouseEvent out(MouseEvent::ROLL_OUT, lastPointer_.x, lastPointer_.y);
        o->dispatchEvent(out);
    }
    Event leave(Event::MOUSE_LEAVE);
    dispatchEvent(leave);
    // Objects on the display list hear it too, so a drag held by a list's parent can end.
    std::vector<std::shared_ptr<DisplayObject>> listening;
    // Collected up front because listeners may change the child lists; each object is then checked
    // again for being on the stage and still listening.
    collectListening(*this, Event::MOUSE_LEAVE, listening);
    for (const auto& o : listening) {
        if (o->stage() != this || !o->hasEventListener(Event::MOUSE_LEAVE)) continue;
        Event event(Event::MOUSE_LEAVE);
        o->dispatchEvent(event);
    }
}

// Input goes to the focused field only while it is alive and on this stage; otherwise it is
// dropped. Backspace and enter follow the same rule.
void Stage::textInput(const std::string& utf8) {
    auto field = focus_.lock();
    if (field && field->stage() == this) field->typeText(utf8);
}

void Stage::keyBackspace() {
    auto field = focus_.lock();
    if (field && field->stage() == this) field->typeBackspace();
}

void Stage::keyEnter() {
    auto field = focus_.lock();
    if (field && field->stage() == this) field->typeEnter();
}

// Dispatched on the stage itself, whatever field has the focus.
void Stage::keyDown(uint32_t keyCode) {
    KeyboardEvent event(KeyboardEvent::KEY_DOWN, keyCode);
    dispatchEvent(event);
}

}  // namespace tovinka::platform
