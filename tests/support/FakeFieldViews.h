/*
 * Stands in for the display side of the field, so that the field model can run and be checked
 * without drawing. FakeFieldView is the entry: as factory it makes the views of sheep, grass, wool
 * and buttons, and as field it hands out clips it owns and lists what was put on its layers. The
 * fakes keep the last state told or count the calls, in public members a test reads directly. The
 * layer lists hold plain pointers and own nothing, so a view must be removed from its layer before
 * it is destroyed.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/IFAreaClip.h"
#include "data/IFFactoryAreaClip.h"
#include "data/IFFactoryClip.h"
#include "data/IFFieldScene.h"
#include "data/IFFieldView.h"
#include "data/IFFieldViewFactory.h"
#include "data/IFGrassView.h"
#include "data/IFMapUnlockButton.h"
#include "data/IFRainbowStoneView.h"
#include "data/IFShearingShedsClip.h"
#include "data/IFSheepView.h"
#include "data/IFVehicleClip.h"
#include "data/IFWoolFactoryClip.h"
#include "data/IFWoolView.h"
#include "data/Wool.h"
#include "platform/display/Sprite.h"

namespace tovinka::testing {

// Views that record what the field model tells them and draw nothing. Like the real views they never
// draw from the model's random source.
class FakeSheepView : public data::IFSheepView {
public:
    // The views passed in may end with the call, so their text is copied into strings owned here.
    void update(std::string_view pose, std::string_view direction, bool grown) override {
        lastPose = pose;
        lastDirection = direction;
        isGrown = grown;
        ++updates;
    }
    void changeVariety(const std::string& v) override { variety = v; }
    // Frames are only counted; the flag passed in is not kept.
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

// Keeps one word for the last state asked for, so a grow followed by a hide leaves hide.
class FakeGrassView : public data::IFGrassView {
public:
    void initialize(const data::Grass&) override { initialized = true; }
    void grow() override { shown = "grow"; }
    void grown() override { shown = "grown"; }
    void hide() override { shown = "hide"; }
    void playLoop() override { ++frames; }
    void dispose() override { disposed = true; }

    // Differs from the three words the calls set, so a test can tell that no state was ever asked
    // for.
    std::string shown = "nothing";
    bool initialized = false, disposed = false;
    int frames = 0;
};

// Records what the model asks of a workshop clip, one word per call.
class FakeFactoryClip : public data::IFFactoryClip {
public:
    void dispose() override { calls.push_back("dispose"); }
    void setup(data::StandardFactory* f, lib::delay::DelayProvider*) override {
        // Kept as a plain pointer for tests to compare; the clip does not own the factory.
        factory = f;
        calls.push_back("setup");
    }
    void refresh() override { calls.push_back("refresh"); }
    // Counted apart from calls, since one word per frame would bury the few that matter.
    void playLoop() override { ++frames; }
    void entryAnimation() override { calls.push_back("entry"); }
    void startProcessingAnimation() override { calls.push_back("processing"); }

    // Tells how often one word was recorded, 0 if it never was. The comparison adds 1 or 0 per
    // entry: setup, refresh, refresh gives 2 for refresh.
    size_t count(const std::string& word) const {
        size_t n = 0;
        for (const auto& call : calls) n += call == word;
        return n;
    }

    std::vector<std::string> calls;
    data::StandardFactory* factory = nullptr;
    int frames = 0;
};

// Unlike the workshop clip it keeps no words, only the number of the sheep behind each processing
// cycle, in the order the cycles started.
class FakeWoolFactoryClip : public data::IFWoolFactoryClip {
public:
    void dispose() override { ++disposed; }
    void setup(data::WoolFactory* f, lib::delay::DelayProvider*) override { factory = f; }
    void playLoop() override { ++frames; }
    void startProcessingAnimation(const data::Wool& token) override { cycles.push_back(token.sheepNo); }

    data::WoolFactory* factory = nullptr;
    std::vector<uint32_t> cycles;
    int frames = 0;
    int disposed = 0;
};

// A token sprite that keeps the last state it was told.
class FakeWoolView : public data::IFWoolView {
public:
    // Only the product is taken from the token; direction and pose stay empty until the first
    // update.
    void initialize(const data::Wool& token) override { product = token.productType; }
    void update(std::string_view d, std::string_view p) override {
        direction = d;
        pose = p;
        ++updates;
    }
    void changeProduct(std::string_view p, bool finished) override {
        product = p;
        isFinished = finished;
    }
    void play() override { playing = true; }
    void stop() override { playing = false; }
    void playLoop(bool) override {}
    // The amount doubles as the visible flag: -1 means no sales are shown, which keeps a shown
    // amount of 0 distinct from a hidden one.
    void showSales(double amount) override { shownSales = amount; }
    void hideSales() override { shownSales = -1; }
    void setPosition(double px, double py) override {
        x = px;
        y = py;
    }
    void setVisible(bool v) override { visible = v; }
    void dispose() override { disposed = true; }

    std::string direction, pose, product;
    bool isFinished = false, playing = false, visible = true, disposed = false;
    double x = 0, y = 0, shownSales = -1;
    int updates = 0;
};

// Gives back the number and level it was initialised with, both 0 before that, so the model can
// ask a button which facility it stands for.
class FakeButton : public data::IFMapUnlockButton {
public:
    void initialize(uint32_t no, uint32_t level) override {
        no_ = no;
        level_ = level;
    }
    void refresh() override { ++refreshes; }
    void setPosition(double px, double py) override {
        x = px;
        y = py;
    }
    uint32_t facilityNo() const override { return no_; }
    uint32_t nextLevel() const override { return level_; }
    void dispose() override {}

    uint32_t no_ = 0, level_ = 0;
    double x = 0, y = 0;
    int refreshes = 0;
};

class FakeStoneView : public data::IFRainbowStoneView {
public:
    void appear() override { shown = true; }
    // Counts the disappearances as well as clearing the flag, so a stone that came and went can be
    // told from one that never appeared.
    void disappear() override {
        shown = false;
        ++vanished;
    }
    void playLoop() override { ++frames; }
    void setPosition(double px, double py) override {
        x = px;
        y = py;
    }

    bool shown = false;
    double x = 0, y = 0;
    int vanished = 0, frames = 0;
};

class FakeShedClip : public data::IFShearingShedsClip {
public:
    void showBleat() override { ++bleats; }
    int bleats = 0;
};

// A vehicle's labelled clip: records the labels it is sent to; an "open" animation ends on "opened".
class FakeVehicleClip : public data::IFVehicleClip {
public:
    void gotoAndStop(const std::string& label) override {
        stops.push_back(label);
        current = label;
    }
    // No time passes in this clip, so an animation is over at once. Playing open records open in
    // plays but leaves opened as the current label, which is what code waiting for the doors will
    // read.
    void gotoAndPlay(const std::string& label) override {
        plays.push_back(label);
        current = label == "open" ? "opened" : label;
    }
    std::string currentLabel() const override { return current; }
    std::vector<std::string> stops, plays;
    std::string current;
};

// Holds its sub-clips as members and hands out their addresses, so those pointers stay good only
// as long as this clip lives.
class FakeAreaClip : public data::IFAreaClip {
public:
    void update(int32_t l) override { level = l; }
    void updateDeco() override { ++decoUpdates; }
    void showPlannedSite(const std::string& code) override { plannedSite = code; }
    data::IFShearingShedsClip* shearingShedsClip() override { return &shed; }
    data::IFWoolFactoryClip* woolFactoryClip() override { return &woolFactory; }
    void playLoop() override { ++frames; }
    platform::DisplayObjectContainer* vehicleLayer() override { return layer.get(); }
    // A name asked for the first time gets a new clip, and the same name later gets the same one.
    // Map entries do not move when others are added, so earlier pointers stay good. No name is
    // refused.
    data::IFVehicleClip* vehicleClip(const std::string& name) override { return &vehicles[name]; }
    // A value kept until the first update, so that being told level 0 can be seen.
    int32_t level = -99;
    int decoUpdates = 0, frames = 0;
    std::string plannedSite;
    FakeShedClip shed;
    FakeWoolFactoryClip woolFactory;
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
    std::map<std::string, FakeVehicleClip> vehicles;
};

class FakeFactoryAreaClip : public data::IFFactoryAreaClip {
public:
    void update(uint32_t l) override { level = l; }
    // The clip is made on first request and kept under its number and step, so {1, 2} and {2, 1}
    // are different clips. A test can fetch the same clip later to see what the model asked of it.
    data::IFFactoryClip* factoryClip(uint32_t no, uint32_t step) override { return &clips[{no, step}]; }
    uint32_t level = 99;
    std::map<std::pair<uint32_t, uint32_t>, FakeFactoryClip> clips;
};

// Three interfaces in one object, so a test can pass the same fake wherever the model wants the
// view, the factory or the scene.
class FakeFieldView : public data::IFFieldView, public data::IFFieldViewFactory, public data::IFFieldScene {
public:
    data::IFAreaClip* areaFront(uint32_t no) override {
        // Areas are numbered from 1 and the array from 0: area 5 is fronts[4]. Numbers 0 and 6
        // give null, and the test for at least 1 comes before the subtraction, which would wrap
        // around for 0.
        return no >= 1 && no <= 5 ? &fronts[no - 1] : nullptr;
    }
    data::IFAreaClip* areaBack(uint32_t no) override { return no >= 1 && no <= 5 ? &backs[no - 1] : nullptr; }
    data::IFFactoryAreaClip* factoryAreaFront() override { return &factoryFront; }
    data::IFFactoryAreaClip* factoryAreaBack() override { return &factoryBack; }
    void addToSheepLayer(data::IFSheepView& view) override { sheepLayer.push_back(&view); }
    void removeFromSheepLayer(data::IFSheepView& view) override { erase(sheepLayer, &view); }
    void addToGrassLayer(data::IFGrassView& view) override { grassLayer.push_back(&view); }
    void removeFromGrassLayer(data::IFGrassView& view) override { erase(grassLayer, &view); }
    // Same name as the call for sheep, told apart by the type of the view; wool goes to a list of
    // its own so that tests can count the two separately.
    void addToSheepLayer(data::IFWoolView& view) override { woolLayer.push_back(&view); }
    void removeFromSheepLayer(data::IFWoolView& view) override { erase(woolLayer, &view); }
    void addUnlockButton(data::IFMapUnlockButton& button) override {
        // The cast is unchecked and right only for buttons made by createMapUnlockButton() below.
        // Another kind of button must not be passed in.
        buttons.push_back(static_cast<FakeButton*>(&button));
    }
    void removeUnlockButton(data::IFMapUnlockButton& button) override {
        erase(buttons, static_cast<FakeButton*>(&button));
    }
    data::IFRainbowStoneView* rainbowStoneView(uint32_t areaNo, uint32_t placeId) override {
        // Areas count from 1 but places from 0, so area 5 with place 9 is stones[4][9], the last
        // one, and place 10 gives null.
        return areaNo >= 1 && areaNo <= 5 && placeId < 10 ? &stones[areaNo - 1][placeId] : nullptr;
    }
    // Only counts the request; the stones keep their state, and pointers given out before remain
    // good.
    void removeRainbowStoneViews() override { ++stoneRemovals; }
    void updateDecoration() override { ++decorationUpdates; }
    void playLoop() override { ++frames; }

    // The caller gets the only shared pointer; nothing is kept here until the view is added to a
    // layer.
    std::shared_ptr<data::IFSheepView> createSheepView(const data::Sheep&) override {
        return std::make_shared<FakeSheepView>();
    }
    std::shared_ptr<data::IFGrassView> createGrassView() override {
        return std::make_shared<FakeGrassView>();
    }
    std::shared_ptr<data::IFWoolView> createWoolView() override {
        // Counts views made, not views now on the layer, so a test can see whether the model
        // reuses them.
        ++woolViewsMade;
        return std::make_shared<FakeWoolView>();
    }
    std::shared_ptr<data::IFMapUnlockButton> createMapUnlockButton() override {
        return std::make_shared<FakeButton>();
    }

    // The answer is whatever the test last put in zooming, false at first.
    bool isZooming() const override { return zooming; }

    FakeAreaClip fronts[5], backs[5];
    FakeFactoryAreaClip factoryFront, factoryBack;
    std::vector<data::IFSheepView*> sheepLayer;
    std::vector<data::IFGrassView*> grassLayer;
    std::vector<data::IFWoolView*> woolLayer;
    std::vector<FakeButton*> buttons;
    std::array<std::array<FakeStoneView, 10>, 5> stones;
    bool zooming = false;
    int frames = 0, decorationUpdates = 0, woolViewsMade = 0, stoneRemovals = 0;

private:
    template <typename T>
    static void erase(std::vector<T*>& layer, T* view) {
        // remove() moves the remaining pointers forward in their order and erase() cuts off the
        // tail. A view listed twice goes completely, and one that is not listed changes nothing.
        layer.erase(std::remove(layer.begin(), layer.end(), view), layer.end());
    }
};

}  // namespace tovinka::testing
