#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/IFAreaClip.h"
#include "data/IFFactoryAreaClip.h"
#include "data/IFFieldScene.h"
#include "data/IFFieldView.h"
#include "data/IFFieldViewFactory.h"
#include "data/IFGrassView.h"
#include "data/IFSheepView.h"

namespace tovinka::testing {

// Views that record what the field model tells them and draw nothing. Like the real views they never
// draw from the model's random source.
class FakeSheepView : public data::IFSheepView {
public:
    void update(std::string_view pose, std::string_view direction, bool grown) override {
        lastPose = pose;
        lastDirection = direction;
        isGrown = grown;
        ++updates;
    }
    void changeVariety(const std::string& v) override { variety = v; }
    void playLoop(bool) override { ++frames; }
    void showGrowEffect() override { ++growEffects; }
    void startLandOnAnimation() override { ++landings; }
    void setVisible(bool v) override { visible = v; }
    void setPosition(double px, double py) override {
        x = px;
        y = py;
    }
    void dispose() override { disposed = true; }

    std::string lastPose, lastDirection, variety;
    bool isGrown = false, visible = true, disposed = false;
    double x = 0, y = 0;
    int updates = 0, frames = 0, growEffects = 0, landings = 0;
};

class FakeGrassView : public data::IFGrassView {
public:
    void initialize(const data::Grass&) override { initialized = true; }
    void grow() override { shown = "grow"; }
    void grown() override { shown = "grown"; }
    void hide() override { shown = "hide"; }
    void playLoop() override { ++frames; }
    void dispose() override { disposed = true; }

    std::string shown = "nothing";
    bool initialized = false, disposed = false;
    int frames = 0;
};

class FakeAreaClip : public data::IFAreaClip {
public:
    void update(int32_t l) override { level = l; }
    void updateDeco() override { ++decoUpdates; }
    int32_t level = -99;
    int decoUpdates = 0;
};

class FakeFactoryAreaClip : public data::IFFactoryAreaClip {
public:
    void update(uint32_t l) override { level = l; }
    uint32_t level = 99;
};

class FakeFieldView : public data::IFFieldView, public data::IFFieldViewFactory, public data::IFFieldScene {
public:
    data::IFAreaClip* areaFront(uint32_t no) override {
        return no >= 1 && no <= 5 ? &fronts[no - 1] : nullptr;
    }
    data::IFAreaClip* areaBack(uint32_t no) override { return no >= 1 && no <= 5 ? &backs[no - 1] : nullptr; }
    data::IFFactoryAreaClip* factoryAreaFront() override { return &factoryFront; }
    data::IFFactoryAreaClip* factoryAreaBack() override { return &factoryBack; }
    void addToSheepLayer(data::IFSheepView& view) override { sheepLayer.push_back(&view); }
    void removeFromSheepLayer(data::IFSheepView& view) override { erase(sheepLayer, &view); }
    void addToGrassLayer(data::IFGrassView& view) override { grassLayer.push_back(&view); }
    void removeFromGrassLayer(data::IFGrassView& view) override { erase(grassLayer, &view); }
    void playLoop() override { ++frames; }

    std::unique_ptr<data::IFSheepView> createSheepView(const data::Sheep&) override {
        return std::make_unique<FakeSheepView>();
    }
    std::unique_ptr<data::IFGrassView> createGrassView() override {
        return std::make_unique<FakeGrassView>();
    }

    bool isZooming() const override { return zooming; }

    FakeAreaClip fronts[5], backs[5];
    FakeFactoryAreaClip factoryFront, factoryBack;
    std::vector<data::IFSheepView*> sheepLayer;
    std::vector<data::IFGrassView*> grassLayer;
    bool zooming = false;
    int frames = 0;

private:
    template <typename T>
    static void erase(std::vector<T*>& layer, T* view) {
        layer.erase(std::remove(layer.begin(), layer.end(), view), layer.end());
    }
};

}  // namespace tovinka::testing
