#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "lib/MultiDraggable/MultiDraggable.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace tovinka::lib::MultiDraggable {

// A camera over a 4000 × 4000 target inside a layer on the stage, with a button strip over the
// layer at y 1000 to 1060 that is no part of the event target. The view is the design area and the
// clock is virtual, so every frame advances it by exactly the given milliseconds.
class CameraFixture : public ::testing::Test {
protected:
    struct Flags {
        bool zooming = false;
        bool moving = false;
    };

    void SetUp() override {
        platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
        platform::Clock::instance().advance(1000);
        platform::Log::setEchoToStderr(false);
        platform::Log::clearHistory();
        stage = std::make_shared<platform::Stage>();
        layer = std::make_shared<platform::Sprite>();
        layer->graphics().beginFill(0x202020);
        layer->graphics().drawRect(0, 0, 640, 1000);
        stage->addChild(layer);
        target = std::make_shared<platform::Sprite>();
        target->graphics().beginFill(0x40a040);
        target->graphics().drawRect(0, 0, 4000, 4000);
        layer->addChild(target);
        button = std::make_shared<platform::Sprite>();
        button->graphics().beginFill(0xa04040);
        button->graphics().drawRect(0, 1000, 640, 60);
        stage->addChild(button);
        rebuild();
    }

    void TearDown() override { camera.reset(); }

    // A new camera with the target back at (-1500, -1500), scale 1, and the design area as view.
    virtual void rebuild(bool debug = false) {
        camera.reset();
        target->setScaleX(1);
        target->setScaleY(1);
        target->setX(-1500);
        target->setY(-1500);
        camera = std::make_unique<MultiDraggable>(target, layer, *stage, debug);
        camera->setViewArea(0, 0, 1120, 640);
    }

    // One frame: the clock moves first, then the frame step; the flags as the owner sees them.
    Flags frame(int64_t ms = 50) {
        platform::Clock::instance().advance(ms);
        camera->beginPlayLoop();
        Flags flags{camera->isZooming(), camera->isMoving()};
        camera->endPlayLoop();
        return flags;
    }
    void frames(int n, int64_t ms = 50) {
        for (int i = 0; i < n; ++i) frame(ms);
    }

    void press(int id, double x, double y) { stage->pointerDown(id, x, y); }
    void move(int id, double x, double y) { stage->pointerMove(id, x, y); }
    void release(int id, double x, double y) { stage->pointerUp(id, x, y); }

    // Finger 0 down at (100, 100), then `samples` moves 20 points to the right, each recorded in a
    // frame of a frozen clock, so none is applied yet.
    void recordFrozenSamples(int samples) {
        press(0, 100, 100);
        frame(0);
        for (int i = 1; i <= samples; ++i) {
            move(0, 100 + 20 * i, 100);
            frame(0);
        }
    }
    // Finger 0 down at (300, 300), then moves by the diagonal offsets, one frame each; the last move
    // is left for the next frame to record.
    void dragDiagonally(std::initializer_list<double> offsets) {
        press(0, 300, 300);
        frame();
        size_t left = offsets.size();
        for (double d : offsets) {
            move(0, 300 + d, 300 + d);
            if (--left > 0) frame();
        }
    }
    // Two fingers with platform ids 5 and 9, 400 points apart about (300, 500); the first sample after
    // the touch-down only takes the reference distance (401).
    void startPinch() {
        press(5, 100, 500);
        press(9, 500, 500);
        frame();
        move(9, 501, 500);
        frame();
        opening = 501;
    }
    // Finger 9 moves so that the fingers stand `change` points further apart; one frame.
    Flags widen(double change) {
        opening += change;
        move(9, opening, 500);
        return frame();
    }

    double x() const { return target->x(); }
    double y() const { return target->y(); }
    double scale() const { return target->scaleY(); }
    // Where a target-local point lies on the stage.
    platform::Point onStage(platform::Point local) const { return target->localToGlobal(local); }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> layer;
    std::shared_ptr<platform::Sprite> target;
    std::shared_ptr<platform::Sprite> button;
    std::unique_ptr<MultiDraggable> camera;
    // Where finger 9 of the pinch stands.
    double opening = 0;
};

}  // namespace tovinka::lib::MultiDraggable
