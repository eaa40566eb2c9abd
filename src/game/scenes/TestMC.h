#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/ClipCommon.h"

namespace tovinka::common {
struct Services;
}
namespace tovinka::lib {
class MyMultiDraggable;
}
namespace tovinka::data {
class Sheep;
}
namespace tovinka::platform {
class MouseEvent;
class TextField;
}  // namespace tovinka::platform

namespace tovinka::scenes {

class ZoomMC;

// The camera test screen (developer builds only): a zoomable content under the farm's camera, with
// taps on its target timed and labelled.
class TestMC : public common::ClipCommon {
public:
    // The screen with its camera: the camera listens on the screen itself, so the screen is shared first.
    static std::shared_ptr<TestMC> create(const common::Services& services);
    explicit TestMC(const common::Services& services);
    ~TestMC() override;

    // The camera's first map: the area of the new pasture, the new-area button shown.
    void changeInitMap();
    // The whole map, the new-area button hidden.
    void changeFinalMap();
    // The camera's frame steps, then the content's position on debugLabel5.
    void playLoop();
    // A dragged object takes the pointer: the camera stops and forgets its touches; and gives it back.
    void tapObject(const std::string& name);
    void releaseObject();
    void dispose() override;

    std::shared_ptr<ZoomMC> mc;
    std::unique_ptr<lib::MyMultiDraggable> multiDraggable;
    platform::TextField* debugLabel4 = nullptr;
    platform::TextField* debugLabel5 = nullptr;
    // When the tap on the target began (milliseconds; -1: no tap) and where.
    int64_t tapStartMs = -1;
    double tapStartX = 0, tapStartY = 0;
    // The field sheep a tap on the target made: in no pasture and on no tile, never registered.
    std::unique_ptr<data::Sheep> tappedSheep;

private:
    void startCamera();
    void tapDown(platform::MouseEvent& event);
    void tapUp();

    const common::Services& services;
};

}  // namespace tovinka::scenes
