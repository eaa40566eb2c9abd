#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Point.h"
#include "system/MyClick.h"

namespace tovinka::platform {
class DisplayObject;
class Stage;
}  // namespace tovinka::platform

namespace tovinka::system {

// The tap API of buttons and tappable clips: one record per registered object, handlers for press,
// tap, release, move, roll-out and roll-over, removal by ancestor.
class MyClickManager {
public:
    using Handler = MyClick::Handler;
    using ObjPtr = std::shared_ptr<platform::DisplayObject>;

    // Follows the pointer on the stage (when given) for the move loop and is_down. The game's root
    // display (when given) keeps its lightness on press, as every scene does.
    explicit MyClickManager(platform::Stage* stage = nullptr, const platform::DisplayObject* root = nullptr,
                            double commonDownMeido = 0);
    ~MyClickManager();
    MyClickManager(const MyClickManager&) = delete;
    MyClickManager& operator=(const MyClickManager&) = delete;

    void addEventListener(const ObjPtr& obj, Handler func1);
    // As addEventListener; the clip becomes a two-frame button showing frame 1.
    void addEventListener2(const ObjPtr& obj, Handler func1);
    void addEventListenerDown(const ObjPtr& obj, Handler func1);
    void addEventListenerUP(const ObjPtr& obj, Handler func1);
    void addEventListenerDownUp(const ObjPtr& obj, Handler func1, Handler func2);
    void addEventListenerMove(const ObjPtr& obj, Handler func1);
    void addEventListenerOut(const ObjPtr& obj, Handler func1);
    void addEventListenerOver(const ObjPtr& obj, Handler func1);

    void setKey(const ObjPtr& obj, int32_t key);
    void setKeySUB(const ObjPtr& obj, int32_t key);
    // The tag of the event target's record; 0 when it has none.
    int32_t getKey(const platform::Event& event) const;
    int32_t getKeySUB(const platform::Event& event) const;
    // Ends a press without a call; true when the object was pressed.
    bool downCancel(const platform::DisplayObject* obj);
    // Pressed and the pointer on the object's drawn shape.
    bool is_down(const platform::DisplayObject* obj) const;
    // The first pressed object whose drawn shape the pointer is not on.
    ObjPtr searchUpErrorMC() const;
    void moveTimerStopAll();
    void removeEventListener(const platform::DisplayObject* obj);
    // Drops the handlers of the target's record (it stays) and of every record below the target (they go).
    void removeEventListenerAll(const platform::DisplayObject* target);
    bool hitCheck(const platform::DisplayObject* obj) const;
    void setDefaultMeido(const platform::DisplayObject* obj, double meido);
    void setDownMeido(const platform::DisplayObject* obj, double meido);
    void setClickFlg(const platform::DisplayObject* obj, bool flag);
    bool getClickFlg(const platform::DisplayObject* obj) const;

    // The last pointer position on the stage.
    platform::Point pointer() const { return pointer_; }
    // Number of records (tests).
    size_t count() const { return myClickArr.size(); }

    double commonDownMeido;

private:
    std::shared_ptr<MyClick> find(const platform::DisplayObject* obj) const;
    std::shared_ptr<MyClick> findOrCreate(const ObjPtr& obj);
    void erase(const std::shared_ptr<MyClick>& record);
    void prune();
    void refused(const ObjPtr& obj, const std::string& stars);
    void trackPointer(platform::Event& e);

    std::vector<std::shared_ptr<MyClick>> myClickArr;
    platform::Stage* stage_;
    const platform::DisplayObject* root_;
    std::vector<platform::ListenerId> stageListeners_;
    platform::Point pointer_{};
};

}  // namespace tovinka::system
