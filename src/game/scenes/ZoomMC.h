#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/ClipCommon.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes {

class DummyObject;
class TestMC;

// The camera test's zoomable content (developer builds only): a background, a new-area button, a tap
// target and two debug labels.
class ZoomMC : public common::ClipCommon {
public:
    ZoomMC();

    void setTestMc(TestMC* test) { testMC = test; }
    // Whether the stage point hits the tap target (its bounds are printed first).
    bool getSheep(double x, double y);
    void showDraggingObject(DummyObject& obj);
    void hideDraggingObject(DummyObject& obj);
    void showNewAreaButton();
    void hideNewAreaButton();

    // Tap handlers for a developer to register: down counts taps and hands the camera to the owner,
    // move shows the stage point, up asks sheepReleaseFunc and shows its answer.
    void tapDown();
    void tapMove(double stageX, double stageY);
    void tapUp();

    std::function<bool(const std::string&)> sheepReleaseFunc;
    std::shared_ptr<DummyObject> dummyObject;
    std::shared_ptr<platform::MovieClip> newAreaButton;
    platform::TextField* debugLabel1 = nullptr;
    platform::TextField* debugLabel2 = nullptr;
    int tapCount = 0;

private:
    TestMC* testMC = nullptr;
};

}  // namespace tovinka::scenes
