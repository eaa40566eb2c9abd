/*
 * Drives a Stage with pointer, touch, text and key input and checks what is hit and which
 * listeners hear of it. The fixture builds one small tree whose child order decides what lies in
 * front; tests change its flags, masks, scales or names and then ask for a hit target, a path
 * lookup or an event log. Event tests register their listeners before sending input, and the logs
 * fix both the order of delivery and the target. The last test follows keyboard focus, which a
 * press gives to an input field and a press elsewhere takes away.
 */
#include <gtest/gtest.h>

#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"

namespace tovinka::platform {
namespace {

// The rectangle is drawn from the local origin and x and y move the whole object, so the face at
// (0,0) inside the button covers 100..150 of the stage on both axes.
std::shared_ptr<Shape> box(double x, double y, double w, double h, const std::string& name = "") {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    s->setName(name);
    return s;
}

// A stage with a button sprite at (100,100) holding a 50x50 face and a 10x10 icon over its corner,
// and a 'back' box behind the button covering it.
class PointerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Later children lie in front: back goes in before the button, and the face before the
        // icon, so the icon wins where they overlap.
        stage->addChild(back);
        button->setX(100);
        button->setY(100);
        button->setName("button");
        button->addChild(face);
        button->addChild(icon);
        stage->addChild(button);
    }
    void record(const std::shared_ptr<DisplayObject>& o, const std::string& type) {
        // An entry reads listener:type:target. The stage has no name, so its entries start with a
        // colon. The listener holds a raw pointer, because a shared one stored in the object's own
        // listener would keep the object alive for good.
        o->addEventListener(type, [this, o = o.get(), type](Event& e) {
            log.push_back(o->name() + ":" + type + ":" + (e.targetObject() ? e.targetObject()->name() : "?"));
        });
    }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Shape> back = box(0, 0, 400, 400, "back");
    std::shared_ptr<Sprite> button = std::make_shared<Sprite>();
    std::shared_ptr<Shape> face = box(0, 0, 50, 50, "face");
    std::shared_ptr<Shape> icon = box(0, 0, 10, 10, "icon");
    std::vector<std::string> log;
};

TEST_F(PointerInputTest, TargetFollowsMouseEnabledAndMouseChildren) {
    struct Case {
        const char* what;
        bool buttonEnabled, buttonChildren, faceEnabled, iconEnabled;
        double x, y;
        const char* target;
    };
    // The point (105,105) lies in both icon and face, (140,140) in the face only, and (500,500)
    // beyond back, which ends at 400. The last row expects the stage itself, whose name is empty.
    const Case cases[] = {
        {"innermost front-most", true, true, true, true, 105, 105, "icon"},
        {"face beside the icon", true, true, true, true, 140, 140, "face"},
        {"disabled icon: the face behind it", true, true, true, false, 105, 105, "face"},
        {"disabled icon and face: their parent", true, true, false, false, 105, 105, "button"},
        {"mouseChildren off: the container", true, false, true, true, 105, 105, "button"},
        {"disabled container passes through", false, false, true, true, 105, 105, "back"},
        {"disabled children and container", false, true, false, false, 140, 140, "back"},
        {"nothing hit: the stage", true, true, true, true, 500, 500, ""},
    };
    for (const Case& c : cases) {
        // The rows share one tree, so all four flags are set anew and nothing carries over from
        // the row before.
        button->setMouseEnabled(c.buttonEnabled);
        button->setMouseChildren(c.buttonChildren);
        face->setMouseEnabled(c.faceEnabled);
        icon->setMouseEnabled(c.iconEnabled);
        auto target = stage->hitTarget(c.x, c.y);
        ASSERT_NE(target, nullptr) << c.what;
        EXPECT_EQ(target->name(), c.target) << c.what;
    }
}

TEST_F(PointerInputTest, InvisibleMaskedAndScrolledAwayObjectsAreNotHit) {
    icon->setVisible(false);
    EXPECT_EQ(stage->hitTarget(105, 105), face);
    button->setScrollRect(Rect{20, 20, 30, 30});  // shows face 20..50 at 100..130
    EXPECT_EQ(stage->hitTarget(105, 105), face);
    EXPECT_EQ(stage->hitTarget(140, 140), back) << "outside the scroll window";
    button->setScrollRect(std::nullopt);
    // The mask covers 100..120 of the stage, so (140,140) falls outside it and (110,110) inside.
    // It is added last and so lies in front of the button, yet the face behind it must still get
    // the hit.
    auto mask = box(100, 100, 20, 20);
    stage->addChild(mask);
    button->setMask(mask);
    EXPECT_EQ(stage->hitTarget(140, 140), back) << "outside the mask";
    EXPECT_EQ(stage->hitTarget(110, 110), face);
    EXPECT_NE(stage->hitTarget(110, 110), mask) << "a mask takes no input";
}

// A zero scale maps every point of the stage onto the object's origin; such an object has no area and
// must take no tap anywhere, also through an ancestor that takes its children's hits.
TEST_F(PointerInputTest, AnObjectScaledToNothingIsNeverHit) {
    auto centred = std::make_shared<Sprite>();
    centred->setName("centred");
    centred->graphics().beginFill(0x00FF00);
    // Drawn around its own origin, so the origin is inside the shape. If a zero scale sent any
    // stage point to the origin and that were tested, the whole stage would seem to hit this
    // object.
    centred->graphics().drawRect(-50, -50, 100, 100);
    centred->graphics().endFill();
    centred->setX(300);
    centred->setY(300);
    stage->addChild(centred);
    ASSERT_EQ(stage->hitTarget(300, 300), centred);
    // One zero axis is enough to leave no area, so each axis is tried alone as well as both
    // together.
    for (const auto& [scaleX, scaleY] : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}, std::pair{0.0, 0.0}}) {
        centred->setScaleX(scaleX);
        centred->setScaleY(scaleY);
        EXPECT_EQ(stage->hitTarget(300, 300), back) << scaleX << " x " << scaleY;
        EXPECT_EQ(stage->hitTarget(5, 395), back) << "far from the object, " << scaleX << " x " << scaleY;
        EXPECT_FALSE(centred->hitTestPoint(5, 395, true));
    }
    // The scale goes back to 1 so that the object is an ordinary one again before the button is
    // tried.
    centred->setScaleX(1);
    centred->setScaleY(1);
    button->setScaleX(0);
    // With its children off, the button answers for hits on them. The point (100,120) lies on the
    // very line the button has shrunk to, the place where a false hit is likeliest.
    button->setMouseChildren(false);
    EXPECT_EQ(stage->hitTarget(100, 120), back) << "a container scaled to nothing";
}

TEST_F(PointerInputTest, HitsFollowTheDrawnShapeNotTheBounds) {
    auto ring = std::make_shared<Sprite>();
    ring->setName("ring");
    ring->graphics().beginFill(0x00FF00);
    ring->graphics().drawCircle(0, 0, 50);
    ring->graphics().drawCircle(0, 0, 25);  // even-odd: a hole
    ring->graphics().endFill();
    ring->setX(300);
    ring->setY(300);
    stage->addChild(ring);
    // Measured from the centre (300,300), this point is 40 away, between the radii 25 and 50. The
    // point (345,345) is about 64 away, outside the circle but inside its bounds of 250..350.
    EXPECT_EQ(stage->hitTarget(340, 300), ring);
    EXPECT_EQ(stage->hitTarget(300, 300), back) << "the hole";
    EXPECT_EQ(stage->hitTarget(345, 345), back) << "inside the bounds, outside the circle";
    // The last argument chooses the test: false asks the bounds, true the drawn shape.
    EXPECT_TRUE(ring->hitTestPoint(345, 345, false));
    EXPECT_FALSE(ring->hitTestPoint(345, 345, true));
}

TEST_F(PointerInputTest, MouseEventsBubbleAndClickNeedsTheSameObject) {
    for (auto o : std::vector<std::shared_ptr<DisplayObject>>{icon, button, stage}) {
        record(o, MouseEvent::MOUSE_DOWN);
        record(o, MouseEvent::CLICK);
    }
    double localX = -1;
    button->addEventListener(MouseEvent::MOUSE_DOWN,
                             [&](Event& e) { localX = static_cast<MouseEvent&>(e).localX(); });
    // The pointer moves by a pixel between press and release but stays on the icon, so a click
    // follows. Button and icon both start at stage x 100, so 105 gives a local x of 5.
    stage->pointerDown(0, 105, 106);
    stage->pointerUp(0, 106, 107);
    EXPECT_EQ(log,
              (std::vector<std::string>{"icon:mouseDown:icon", "button:mouseDown:icon", ":mouseDown:icon",
                                        "icon:click:icon", "button:click:icon", ":click:icon"}));
    EXPECT_DOUBLE_EQ(localX, 5);
    log.clear();
    // Pressed on the icon and released on the face. The button holds both, yet it must not get a
    // click either.
    stage->pointerDown(0, 105, 105);
    stage->pointerUp(0, 140, 140);
    for (const auto& line : log) EXPECT_EQ(line.find("click"), std::string::npos) << line;
}

TEST_F(PointerInputTest, RollOverAndOutForTheChangedPartOfTheChain) {
    for (auto o : std::vector<std::shared_ptr<DisplayObject>>{icon, face, button, back}) {
        record(o, MouseEvent::ROLL_OVER);
        record(o, MouseEvent::ROLL_OUT);
    }
    stage->pointerMove(0, 105, 105);
    // Entering runs from the container inwards and leaving from the inside out. An entry whose
    // listener and target are the same shows that the event was sent to that object itself.
    EXPECT_EQ(log, (std::vector<std::string>{"button:rollOver:button", "icon:rollOver:icon"}));
    log.clear();
    stage->pointerMove(0, 140, 140);
    // The button is in the chain before and after this move, so it hears nothing; only the part
    // that differs gets events.
    EXPECT_EQ(log, (std::vector<std::string>{"icon:rollOut:icon", "face:rollOver:face"}));
    log.clear();
    stage->pointerMove(0, 300, 300);
    EXPECT_EQ(log,
              (std::vector<std::string>{"face:rollOut:face", "button:rollOut:button", "back:rollOver:back"}));
    log.clear();
    std::vector<std::string> leaves;
    double outX = -1;
    back->addEventListener(MouseEvent::ROLL_OUT,
                           [&](Event& e) { outX = static_cast<MouseEvent&>(e).stageX(); });
    stage->addEventListener(Event::MOUSE_LEAVE, [&](Event&) { leaves.push_back("stage"); });
    // A list's parent listens for the leave to end a drag; objects off the stage do not hear it.
    button->addEventListener(Event::MOUSE_LEAVE, [&](Event&) { leaves.push_back("button"); });
    auto offStage = std::make_shared<Sprite>();
    offStage->addEventListener(Event::MOUSE_LEAVE, [&](Event&) { leaves.push_back("offStage"); });
    // The call brings no position, so the roll-out has to use the last move, to (300,300).
    stage->pointerLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"back:rollOut:back"}));
    EXPECT_DOUBLE_EQ(outX, 300) << "the roll-out carries the pointer's last position";
    EXPECT_EQ(leaves, (std::vector<std::string>{"stage", "button"}));
}

TEST_F(PointerInputTest, EveryFingerGivesTouchEventsOnlyTheFirstMouseEvents) {
    std::vector<std::string> seen;
    auto note = [&](Event& e) {
        // Touch events are noted with their finger's number and mouse events without one, so the
        // two kinds can be told apart in one list.
        auto* t = dynamic_cast<TouchEvent*>(&e);
        seen.push_back(e.type() + (t ? std::to_string(t->touchPointID()) : std::string()));
    };
    for (const auto& type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END,
                             MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::MOUSE_MOVE}) {
        stage->addEventListener(type, note);
    }
    // Finger 0 is down first and so also acts as the mouse; finger 3 gives touch events alone. For
    // one action the touch event comes before the mouse event.
    stage->pointerDown(0, 10, 10);
    stage->pointerDown(3, 20, 20);
    stage->pointerMove(3, 25, 25);
    stage->pointerUp(3, 25, 25);
    stage->pointerMove(3, 30, 30);  // lifted: no event
    stage->pointerUp(0, 10, 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"touchBegin0", "mouseDown", "touchBegin3", "touchMove3",
                                              "touchEnd3", "touchEnd0", "mouseUp"}));
}

TEST_F(PointerInputTest, CaptureListenersRunBeforeTheTargetAndStopPropagationEnds) {
    std::vector<std::string> order;
    // The closing true makes this a capture listener, which runs on the way down to the target.
    // The button's listener then stops the event on the way up, so the stage's second listener
    // stays silent.
    stage->addEventListener(
        MouseEvent::MOUSE_DOWN, [&](Event&) { order.push_back("stage capture"); }, true);
    button->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        order.push_back("button bubble");
        e.stopPropagation();
    });
    icon->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { order.push_back("icon"); });
    stage->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { order.push_back("stage bubble"); });
    stage->pointerDown(0, 105, 105);
    EXPECT_EQ(order, (std::vector<std::string>{"stage capture", "icon", "button bubble"}));
}

TEST_F(PointerInputTest, FindVisibleByPathSkipsHiddenAndInputlessObjects) {
    auto popup = std::make_shared<Sprite>();
    popup->setName("popup");
    // This unnamed sprite sits between popup and ok, so a path that finds ok must be able to pass
    // over a level it does not name.
    auto inner = std::make_shared<Sprite>();
    popup->addChild(inner);
    auto ok = box(0, 0, 10, 10, "ok");
    inner->addChild(ok);
    stage->addChild(popup);
    EXPECT_EQ(stage->findVisibleByPath("@popup/ok"), ok);
    EXPECT_EQ(stage->findVisibleByPath("ok"), ok);
    EXPECT_EQ(stage->findVisibleByPath("button/ok"), nullptr);
    EXPECT_EQ(stage->findVisibleByPath("button/icon"), icon);
    // Two objects now answer to "ok". The popup was added after the button, so its ok is in front
    // and found first; hiding the popup leaves the icon.
    icon->setName("ok");
    EXPECT_EQ(stage->findVisibleByPath("ok"), ok) << "front-most first";
    popup->setVisible(false);
    EXPECT_EQ(stage->findVisibleByPath("ok"), icon);
    // Switching off the button's children takes the icon out of the search as well, though it is
    // still visible.
    button->setMouseChildren(false);
    EXPECT_EQ(stage->findVisibleByPath("ok"), nullptr);
}

TEST_F(PointerInputTest, InputFieldTakesFocusAndFiltersTyping) {
    auto field = std::make_shared<TextField>();
    field->setType(TextFieldType::Input);
    // Allows the digits and A to F, with B taken out again by the part after the caret.
    field->setRestrict("0-9A-F^B");
    field->setMaxChars(4);
    field->setX(500);
    stage->addChild(field);
    int changes = 0;
    field->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    stage->textInput("12");
    EXPECT_EQ(field->text(), "") << "no focus yet";
    stage->pointerDown(0, 510, 10);
    stage->pointerUp(0, 510, 10);
    // The x is refused, leaving "1A". Of "BC9F7" the B is refused, C and 9 fill the field to its
    // limit of 4, and F and 7 no longer fit.
    stage->textInput("1xA");
    stage->textInput("BC9F7");
    EXPECT_EQ(field->text(), "1AC9");
    stage->keyBackspace();
    EXPECT_EQ(field->text(), "1AC");
    // Two accepted inputs and one backspace make three: a call that adds two characters still
    // counts as one change.
    EXPECT_EQ(changes, 3);
    stage->pointerDown(0, 300, 300);
    stage->textInput("5");
    EXPECT_EQ(field->text(), "1AC") << "a tap elsewhere ends the focus";
}

}  // namespace
}  // namespace tovinka::platform
