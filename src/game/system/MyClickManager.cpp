/*
 * Keeps a list with one MyClick per display object and turns registrations into handlers, flags
 * and listeners on it. Public calls that take a shared pointer go through findOrCreate, which
 * drops the records of dead objects and adds a new one if needed; those given a raw pointer or an
 * event only look records up. Pointer positions seen on the stage are stored in pointer_ for the
 * hit tests and the records' move loops. The stage is held as a raw pointer and used again in the
 * destructor, so it must outlive the manager.
 */
#include "system/MyClickManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "system/IFScene.h"

namespace tovinka::system {

using platform::DisplayObject;
using platform::MouseEvent;

MyClickManager::MyClickManager(platform::Stage* stage, const platform::DisplayObject* root,
                               double commonDownMeido)
    : commonDownMeido(commonDownMeido), stage_(stage), root_(root) {
    if (!stage_) return;
    for (const auto& type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP}) {
        for (bool capture : {true, false}) {
            // Three event types in two phases give six listeners. They capture this, so their ids
            // are kept for the destructor to remove them.
            stageListeners_.push_back(stage_->addEventListener(
                type, [this](platform::Event& e) { trackPointer(e); }, capture));
        }
    }
}

MyClickManager::~MyClickManager() {
    for (auto& record : myClickArr) {
        // A caller up the stack may still hold a record, which has a reference to this manager, so
        // each one is unregistered and silenced before the list goes.
        record->registered = false;
        record->removeHandlers();
    }
    if (stage_) {
        for (auto id : stageListeners_) stage_->removeEventListener(id);
    }
}

void MyClickManager::trackPointer(platform::Event& e) {
    if (auto* p = dynamic_cast<platform::PointerEvent*>(&e)) pointer_ = {p->stageX(), p->stageY()};
}

void MyClickManager::prune() {
    std::erase_if(myClickArr, [](const std::shared_ptr<MyClick>& record) {
        if (record->object()) return false;
        record->registered = false;
        record->removeHandlers();
        return true;
    });
}

std::shared_ptr<MyClick> MyClickManager::find(const DisplayObject* obj) const {
    if (!obj) return nullptr;
    for (const auto& record : myClickArr) {
        // A new object can be given the address of a destroyed one, so an equal address counts
        // only while the record's own object is alive.
        if (record->objectKey() == obj && record->object()) return record;
    }
    return nullptr;
}

std::shared_ptr<MyClick> MyClickManager::findOrCreate(const ObjPtr& obj) {
    prune();
    if (auto record = find(obj.get())) return record;
    // The root and the scenes get a locked record, on which applyMeido does nothing, so a press
    // does not darken or lighten the whole screen.
    const bool lock = obj.get() == root_ || dynamic_cast<const IFScene*>(obj.get()) != nullptr;
    auto record = std::make_shared<MyClick>(*this, obj, lock);
    myClickArr.push_back(record);
    return record;
}

void MyClickManager::erase(const std::shared_ptr<MyClick>& record) {
    record->registered = false;
    record->removeHandlers();
    // The argument must be the caller's own pointer and not an element of myClickArr, since
    // erasing shifts the elements while it is still being compared.
    std::erase(myClickArr, record);
}

void MyClickManager::refused(const ObjPtr& obj, const std::string& stars) {
    platform::Log::write(stars + "マウスイベント登録エラー重複しています。対象MC=" + obj->name() + " 29");
}

void MyClickManager::addEventListener(const ObjPtr& obj, Handler func1) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    // A second tap or press handler is refused, and the first stays in place. Move, roll-out and
    // roll-over handlers have their own flags and can be combined with it.
    if (r->func1Flg || r->func2Flg) return refused(obj, "★★★");
    r->setFunc2 = std::move(func1);
    r->func2Flg = true;
    r->func1Flg = false;
    // With 0 here onDown shows the press but calls nothing; the handler waits for the paired
    // release.
    r->downEventFlg = 0;
    r->meido = commonDownMeido;
    r->listenPaired();
}

void MyClickManager::addEventListener2(const ObjPtr& obj, Handler func1) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    // Must be set before the next call, because showButtonFrame does nothing until the flag is 1.
    r->downFrameNextFlg = 1;
    r->showButtonFrame(1);
    addEventListener(obj, std::move(func1));
}

void MyClickManager::addEventListenerDown(const ObjPtr& obj, Handler func1) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (r->func1Flg || r->func2Flg) return refused(obj, "★★★");
    r->setFunc1 = std::move(func1);
    r->func1Flg = true;
    r->func2Flg = false;
    // This value is what makes onDown call setFunc1.
    r->downEventFlg = 1;
    r->meido = commonDownMeido;
    r->listenPaired();
}

void MyClickManager::addEventListenerUP(const ObjPtr& obj, Handler func1) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (r->func2Flg) return refused(obj, "★★★");
    r->setFunc2 = std::move(func1);
    r->func2Flg = true;
    r->func1Flg = false;
    // The release counts without a press, so no press listener is attached and no press lightness
    // is set.
    r->listenUnpaired();
}

void MyClickManager::addEventListenerDownUp(const ObjPtr& obj, Handler func1, Handler func2) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (r->func1Flg || r->func2Flg) return refused(obj, "★★★");
    r->setFunc1 = std::move(func1);
    r->setFunc2 = std::move(func2);
    // Both flags are set, so a later tap, press or release registration is refused until the
    // handlers are removed.
    r->func1Flg = r->func2Flg = true;
    r->downEventFlg = 1;
    r->meido = commonDownMeido;
    r->listenPaired();
}

void MyClickManager::addEventListenerMove(const ObjPtr& obj, Handler func1) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (r->func3Flg) return refused(obj, "★★★★");
    r->setFunc3 = std::move(func1);
    r->func3Flg = true;
    // The lock stays on the record after its handlers are removed, and from here on lightness
    // changes are ignored, also for a tap handler on the same object.
    r->meido_change_ng = true;
    // The source must exist before the first press, or startMoveLoop returns without starting.
    r->createMoveSource();
    r->listenPaired();
}

void MyClickManager::addEventListenerOut(const ObjPtr& obj, Handler func1) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (r->func4Flg) return refused(obj, "");
    r->setFunc4 = std::move(func1);
    r->func4Flg = true;
    r->listenOut();
}

void MyClickManager::addEventListenerOver(const ObjPtr& obj, Handler func1) {
    if (!obj) return;
    auto r = findOrCreate(obj);
    if (r->func5Flg) return refused(obj, "★★★");
    r->setFunc5 = std::move(func1);
    r->func5Flg = true;
    r->listenOver();
}

void MyClickManager::setKey(const ObjPtr& obj, int32_t key) {
    // Tagging an object creates its record if there is none, so hitCheck is true from then on even
    // without a handler.
    if (obj) findOrCreate(obj)->key = key;
}

void MyClickManager::setKeySUB(const ObjPtr& obj, int32_t key) {
    if (obj) findOrCreate(obj)->key_sub = key;
}

int32_t MyClickManager::getKey(const platform::Event& event) const {
    auto r = find(event.targetObject());
    return r ? r->key : 0;
}

int32_t MyClickManager::getKeySUB(const platform::Event& event) const {
    auto r = find(event.targetObject());
    return r ? r->key_sub : 0;
}

bool MyClickManager::downCancel(const DisplayObject* obj) {
    auto r = find(obj);
    if (!r || r->down_flg == 0) return false;
    r->cancelDown();
    return true;
}

bool MyClickManager::is_down(const DisplayObject* obj) const {
    auto r = find(obj);
    // down_flg alone is not enough, as the pointer may have left the drawn shape during the press.
    return r && r->down_flg == 1 && obj->hitTestPoint(pointer_.x, pointer_.y, true);
}

MyClickManager::ObjPtr MyClickManager::searchUpErrorMC() const {
    for (const auto& r : myClickArr) {
        auto o = r->object();
        if (o && r->down_flg == 1 && !o->hitTestPoint(pointer_.x, pointer_.y, true)) return o;
    }
    return nullptr;
}

void MyClickManager::moveTimerStopAll() {
    // Only the loops stop; presses and handlers stay, and the next press starts a loop again.
    for (auto& r : myClickArr) r->stopMoveLoop();
}

void MyClickManager::removeEventListener(const DisplayObject* obj) {
    if (auto r = find(obj)) erase(r);
}

void MyClickManager::removeEventListenerAll(const DisplayObject* target) {
    if (!target) return;
    // The target's own record loses its handlers but keeps its tags, lightness and click flag, so
    // it can be registered anew without setting them again.
    if (auto own = find(target)) own->removeHandlers();
    const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(target);
    if (!container) return;
    // A handler run later may register again, so work on a copy of the list.
    const auto records = myClickArr;
    for (const auto& r : records) {
        auto o = r->object();
        if (!o) {
            erase(r);
            continue;
        }
        // The target is excluded by address, so its record stays in the list whatever contains
        // says of the container itself.
        if (o.get() != target && container->contains(o.get())) erase(r);
    }
}

bool MyClickManager::hitCheck(const DisplayObject* obj) const {
    return find(obj) != nullptr;
}

void MyClickManager::setDefaultMeido(const DisplayObject* obj, double meido) {
    if (auto r = find(obj)) {
        r->defMeido = meido;
        // Shown at once, and again after each press ends.
        r->applyMeido(meido);
    }
}

void MyClickManager::setDownMeido(const DisplayObject* obj, double meido) {
    // Takes effect at the next press. Tap and press registrations overwrite it with
    // commonDownMeido, so call this after them.
    if (auto r = find(obj)) r->meido = meido;
}

void MyClickManager::setClickFlg(const DisplayObject* obj, bool flag) {
    if (auto r = find(obj)) r->clickFlg = flag;
}

bool MyClickManager::getClickFlg(const DisplayObject* obj) const {
    auto r = find(obj);
    // An unregistered object reads as false, while a new record starts as true.
    return r ? r->clickFlg : false;
}

}  // namespace tovinka::system
