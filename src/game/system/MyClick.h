#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MouseEvent.h"

namespace tovinka::platform {
class DisplayObject;
class Sprite;
}  // namespace tovinka::platform

namespace tovinka::system {

class MyClickManager;

// The tap record of one display object: listens to its pointer events, keeps its press state and
// lightness, and calls its handlers (all but the move handler deferred by 1 ms).
class MyClick : public std::enable_shared_from_this<MyClick> {
public:
    using Handler = std::function<void(platform::MouseEvent&)>;

    MyClick(MyClickManager& manager, const std::shared_ptr<platform::DisplayObject>& obj, bool lockLightness);
    ~MyClick();
    MyClick(const MyClick&) = delete;
    MyClick& operator=(const MyClick&) = delete;

    // The object while it is alive, else null.
    std::shared_ptr<platform::DisplayObject> object() const { return obj.lock(); }
    // The object's address (identity only; never dereferenced once the object is gone).
    const platform::DisplayObject* objectKey() const { return objKey; }

    // Attaches the press, paired-release and roll-out listeners (once).
    void listenPaired();
    // Attaches the unpaired release and roll-out listeners (once).
    void listenUnpaired();
    // Attaches the roll-out listener (once).
    void listenOut();
    // Attaches the roll-over listener (once).
    void listenOver();
    // Creates the frame-event source of the move loop.
    void createMoveSource();
    // Applies a lightness to the object (nothing when locked, gone or fully transparent).
    void applyMeido(double value);
    // The object shows frame 1 (idle) or 2 (pressed) when it is a two-frame button.
    void showButtonFrame(int frame);
    // Ends a press without any call.
    void cancelDown();
    // Drops every handler and listener; the press state, lightness and tags stay.
    void removeHandlers();
    // Stops the move loop.
    void stopMoveLoop();
    // Whether the record is in its manager's list (cleared when it leaves it).
    bool registered = true;

    int32_t down_flg = 0;
    double meido = 0;
    double defMeido = 0;
    bool clickFlg = true;
    int32_t downEventFlg = 0;
    Handler setFunc1, setFunc2, setFunc3, setFunc4, setFunc5;
    bool func1Flg = false, func2Flg = false, func3Flg = false, func4Flg = false, func5Flg = false;
    int32_t downFrameNextFlg = 0;
    int32_t key = 0;
    int32_t key_sub = 0;
    bool meido_change_ng = false;
    int32_t back_eX = 0;
    int32_t back_eY = 0;

private:
    void onDown(platform::MouseEvent& e);
    void onPairedUp(platform::MouseEvent& e);
    void onUnpairedUp(platform::MouseEvent& e);
    void onOut(platform::MouseEvent& e);
    void onOver(platform::MouseEvent& e);
    void onMoveFrame();
    void startMoveLoop();
    // Runs the handler 1 ms later, only if this record still holds its handlers and its object lives.
    void defer(const Handler& handler, const platform::MouseEvent& e);
    platform::ListenerId listen(const std::string& type, void (MyClick::*method)(platform::MouseEvent&));
    void detach(platform::ListenerId& id);

    MyClickManager& manager;
    std::weak_ptr<platform::DisplayObject> obj;
    const platform::DisplayObject* objKey;
    // Bumped whenever the handlers are dropped, so that deferred calls of the old handlers are skipped.
    uint64_t generation = 0;
    platform::ListenerId downId = 0, pairedUpId = 0, unpairedUpId = 0, outId = 0, overId = 0;
    std::shared_ptr<platform::Sprite> sprite;
    platform::ListenerId moveFrameId = 0;
    std::unique_ptr<platform::MouseEvent> back_e;
};

}  // namespace tovinka::system
