#pragma once

// The full farm with its view attached as the farm screen attaches it: the field model of
// testing::FullFarm (five full pastures, 250 sheep, nine open workshops), a Field in its container on a
// 640 x 1137 stage, the farm camera over it at the starting view, the sprites' pictures drawn by the
// shipped painters. frame() is one farm-screen frame: the camera's frame step, the game manager's frame
// unless the camera zooms, the animation flags, the stage's clip advance and a render.
#include <memory>
#include <string>

#include "Pro.h"
#include "data/AnimationDataMaster.h"
#include "data/FieldManager.h"
#include "data/IFFieldScene.h"
#include "data/Master/Master.h"
#include "lib/BitmapDataMaster.h"
#include "lib/MyMultiDraggable.h"
#include "lib/SheepLooks.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/SpritePainters.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "scenes/MainGame/Field/Field.h"
#include "scenes/MainGame/Field/FieldArtBinding.h"
#include "scenes/MainGame/Field/FieldDraggableLayer.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"
#include "scenes/MainGame/Field/FieldViewFactory.h"
#include "support/FullFarm.h"

namespace tovinka::bench {

class FullFarmView : public data::IFFieldScene {
public:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 1137;

    // False (with error()) when the art cannot be loaded.
    bool build(int warmUpFrames = testing::FullFarm::WARM_UP_FRAMES) {
        platform::Log::setEchoToStderr(false);
        auto& art = platform::ArtLibrary::instance();
        if (!art.load(std::string(TOVINKA_TEST_ASSETS) + "/art")) {
            error = art.error();
            return false;
        }
        platform::Clock::instance().reset(platform::Clock::Mode::Virtual);
        farm = std::make_unique<testing::FullFarm>(true, warmUpFrames);
        platform::painters::SpritePainters::registerSpritePainters(
            lib::SheepLooks::from([this] { return farm->master.sheep.get(); }));
        bitmaps = std::make_unique<lib::BitmapDataMaster>(*farm->master.sheep);
        animations = std::make_unique<data::AnimationDataMaster>(*bitmaps, *farm->master.sheep);
        masters = std::make_unique<scenes::MainGame::Field::FieldSpriteMasters>(
            scenes::MainGame::Field::FieldSpriteMasters{*bitmaps, *animations, *farm->master.sheep});
        scenes::MainGame::Field::FieldArtBinding::bind(art, [this] {
            return scenes::MainGame::Field::FieldArtBinding::Context{masters.get(), farm->pro.get()};
        });
        stage = std::make_shared<platform::Stage>();
        stage->setViewport(WIDTH, HEIGHT);
        stage->setStageHeight(HEIGHT);
        layer = std::make_shared<scenes::MainGame::Field::FieldDraggableLayer>();
        stage->addChild(layer);
        if (!layer->field) {
            error = "the art has no Field";
            return false;
        }
        const int adjY = (HEIGHT - 1120) / 2;
        camera = std::make_unique<lib::MyMultiDraggable>(layer->field, layer, *stage,
                                                         lib::MyMultiDraggable::Screen{adjY, WIDTH, HEIGHT});
        camera->setViewArea(0, 0, 1120, 640);
        camera->enableForceAdjust = true;
        camera->setDisplayAreaRect({-3520, -3500, 6666, 7500});
        camera->setDisplayLimitAreaRect({-4000, -3960, 8006, 8500});
        camera->setScaleLimit(640.0 / 6666, 1);
        camera->setScaleLimitOver(640.0 / 8006, 2);
        camera->setScale(0.65);
        camera->moveTo(-565, 2170);
        factory = std::make_unique<scenes::MainGame::Field::FieldViewFactory>(
            *masters, farm->pro.get(), farm->master.price.get());
        layer->field->setup(&factory->sprites(), farm->field.get());
        farm->field->setClips(*layer->field, this, *factory);
        return true;
    }
    ~FullFarmView() override {
        if (farm && farm->field->hasClip) farm->field->removeClips();
        camera.reset();
        if (layer) layer->dispose();
    }

    bool isZooming() const override { return camera && camera->isZooming(); }

    void frame() {
        camera->beginPlayLoop();
        const bool zooming = camera->isZooming();
        zoomFrames += zooming;
        if (!zooming) farm->frames(1);
        const bool animate = camera->scale() >= 0.3;
        farm->field->enableSheepAnimation = animate;
        farm->field->enableWoolAnimation = animate;
        camera->endPlayLoop();
        stage->tickFrame();
        renderer.render(*stage);
    }

    std::string error;
    // Frames in which the camera zoomed.
    long zoomFrames = 0;
    std::unique_ptr<testing::FullFarm> farm;
    std::unique_ptr<lib::BitmapDataMaster> bitmaps;
    std::unique_ptr<data::AnimationDataMaster> animations;
    std::unique_ptr<scenes::MainGame::Field::FieldSpriteMasters> masters;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<scenes::MainGame::Field::FieldDraggableLayer> layer;
    std::unique_ptr<lib::MyMultiDraggable> camera;
    std::unique_ptr<scenes::MainGame::Field::FieldViewFactory> factory;
    platform::Renderer renderer;
};

}  // namespace tovinka::bench
