/*
 * Turns one display object's mouse events into press state, lightness, button frames and handler
 * calls. A press sets down_flg, and a paired release or a roll-out clears it before a handler is
 * deferred. For a move handler the press also starts a loop that compares the pointer with the
 * press point on each frame. The record holds its object weakly and its callbacks hold the record
 * weakly, so no listener or timer keeps either alive.
 */
#include "system/MyClick.h"

#include <cmath>

#include "platform/core/TimerQueue.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "system/MyClickManager.h"

namespace tovinka::system {

using platform::MouseEvent;

MyClick::MyClick(MyClickManager& manager, const std::shared_ptr<platform::DisplayObject>& object,
                 bool lockLightness)
    : meido_change_ng(lockLightness), manager(manager), obj(object), objKey(object.get()) {}

MyClick::~MyClick() {
    removeHandlers();
}

platform::ListenerId MyClick::listen(const std::string& type, void (MyClick::*method)(MouseEvent&)) {
    auto target = obj.lock();
    if (!target) return 0;
    // The record must already be owned by a shared_ptr, so listeners are attached after
    // construction and not in the constructor.
    std::weak_ptr<MyClick> self = weak_from_this();
    return target->addEventListener(type, [self, method](platform::Event& e) {
        auto record = self.lock();
        auto* mouse = dynamic_cast<MouseEvent*>(&e);
        if (record && mouse) ((*record).*method)(*mouse);
    });
}

void MyClick::detach(platform::ListenerId& id) {
    if (id == 0) return;
    if (auto target = obj.lock()) target->removeEventListener(id);
    // Zero means not attached, which lets the listen methods attach again later.
    id = 0;
}

void MyClick::listenPaired() {
    if (downId == 0) downId = listen(MouseEvent::MOUSE_DOWN, &MyClick::onDown);
    if (pairedUpId == 0) pairedUpId = listen(MouseEvent::MOUSE_UP, &MyClick::onPairedUp);
    listenOut();
}

void MyClick::listenUnpaired() {
    if (unpairedUpId == 0) unpairedUpId = listen(MouseEvent::MOUSE_UP, &MyClick::onUnpairedUp);
    listenOut();
}

void MyClick::listenOut() {
    if (outId == 0) outId = listen(MouseEvent::ROLL_OUT, &MyClick::onOut);
}

void MyClick::listenOver() {
    if (overId == 0) overId = listen(MouseEvent::ROLL_OVER, &MyClick::onOver);
}

void MyClick::createMoveSource() {
    if (!sprite) sprite = std::make_shared<platform::Sprite>();
}

void MyClick::applyMeido(double value) {
    if (meido_change_ng) return;
    auto target = obj.lock();
    if (!target || target->alpha() == 0) return;
    platform::ColorTransform ct;
    // The new transform also sets the alpha, so the current one is carried over.
    ct.alphaMultiplier = target->alpha();
    // For -0.3 the colours are scaled by 0.7; for 0.2 they are scaled by 0.8 and raised by 51. So
    // -1 gives black, 0 the plain colours and 1 white.
    if (value < 0) {
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 + value;
    } else {
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - value;
        ct.redOffset = ct.greenOffset = ct.blueOffset = 255 * value;
    }
    target->setColorTransform(ct);
}

void MyClick::showButtonFrame(int frame) {
    if (downFrameNextFlg != 1) return;
    if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(obj.lock())) clip->gotoAndStop(frame);
}

void MyClick::cancelDown() {
    down_flg = 0;
    applyMeido(defMeido);
    showButtonFrame(1);
}

void MyClick::removeHandlers() {
    ++generation;
    downEventFlg = 0;
    downFrameNextFlg = 0;
    setFunc1 = setFunc2 = setFunc3 = setFunc4 = setFunc5 = nullptr;
    func1Flg = func2Flg = func3Flg = func4Flg = func5Flg = false;
    // Needs the sprite to take its listener off, so it comes before the reset.
    stopMoveLoop();
    sprite.reset();
    detach(downId);
    detach(pairedUpId);
    detach(unpairedUpId);
    detach(outId);
    detach(overId);
}

void MyClick::startMoveLoop() {
    // Without createMoveSource there is no sprite and so no loop; a second press does not start a
    // second loop.
    if (!sprite || moveFrameId != 0) return;
    std::weak_ptr<MyClick> self = weak_from_this();
    moveFrameId = sprite->addEventListener(platform::Event::ENTER_FRAME, [self](platform::Event&) {
        if (auto record = self.lock()) record->onMoveFrame();
    });
}

void MyClick::stopMoveLoop() {
    if (moveFrameId == 0) return;
    if (sprite) sprite->removeEventListener(moveFrameId);
    moveFrameId = 0;
}

void MyClick::defer(const Handler& handler, const MouseEvent& e) {
    if (!handler) return;
    std::weak_ptr<MyClick> self = weak_from_this();
    // A call armed at generation 3 is skipped once removeHandlers has made it 4, even if new
    // handlers were registered since.
    const uint64_t armedGeneration = generation;
    platform::TimerQueue::instance().startOneShot(
        1, [self, armedGeneration, handler, event = std::make_shared<MouseEvent>(e)] {
            // The object may have been removed or disposed within the millisecond.
            auto record = self.lock();
            if (!record || !record->registered || record->generation != armedGeneration) return;
            if (!record->obj.lock()) return;
            handler(*event);
        });
}

void MyClick::onDown(MouseEvent& e) {
    if (!clickFlg) return;
    if (func3Flg) {
        startMoveLoop();
        back_e = std::make_unique<MouseEvent>(e);
        back_eX = static_cast<int32_t>(std::trunc(e.stageX()));
        back_eY = static_cast<int32_t>(std::trunc(e.stageY()));
    }
    down_flg = 1;
    applyMeido(meido);
    showButtonFrame(2);
    if (downEventFlg == 1) defer(setFunc1, e);
}

void MyClick::onPairedUp(MouseEvent& e) {
    stopMoveLoop();
    // A release whose press began elsewhere, was cancelled or rolled out is not a tap.
    if (down_flg == 0) return;
    down_flg = 0;
    applyMeido(defMeido);
    showButtonFrame(1);
    if (!func2Flg) return;
    // clickFlg is read again here, so turning it off during a press drops the tap but still
    // restores the look.
    if (clickFlg) defer(setFunc2, e);
}

void MyClick::onUnpairedUp(MouseEvent& e) {
    stopMoveLoop();
    // No press is required, so a pointer pressed elsewhere and released on this object counts too.
    if (clickFlg && func2Flg) defer(setFunc2, e);
}

void MyClick::onOut(MouseEvent& e) {
    stopMoveLoop();
    if (down_flg == 0) return;
    // With the press ended here, a later release on the object is no tap, even if the pointer
    // comes back first.
    down_flg = 0;
    if (!func1Flg && !func2Flg) return;
    applyMeido(defMeido);
    showButtonFrame(1);
    if (func4Flg) defer(setFunc4, e);
}

void MyClick::onOver(MouseEvent& e) {
    if (func5Flg) defer(setFunc5, e);
}

void MyClick::onMoveFrame() {
    if (down_flg == 0 || !func3Flg || !setFunc3) return;
    const platform::Point p = manager.pointer();
    // The press point stays fixed during a press, so the handler runs on each frame the pointer is
    // away from it, even when the pointer rests.
    if (p.x == back_eX && p.y == back_eY) return;
    auto target = obj.lock();
    if (!target) return;
    MouseEvent moved(back_e ? back_e->type() : MouseEvent::MOUSE_MOVE, p.x, p.y);
    const platform::Point local = target->globalToLocal(p);
    moved.setLocal(local.x, local.y);
    // The handler may remove this record; keep it alive for the call.
    auto keep = shared_from_this();
    // Removing the record inside the handler empties setFunc3, so a copy is called instead of the
    // field.
    Handler handler = setFunc3;
    handler(moved);
}

}  // namespace tovinka::system
