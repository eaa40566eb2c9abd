/*
 * Stands in for the farm's views so that the model can run without graphics. FakeField is both the
 * root view and the factory: the model asks it for sprites, then adds them to or removes them from
 * its layers, which tests read as plain lists. Created sprites belong to the caller, and the
 * layers keep bare pointers, so a sprite has to be removed before it is destroyed. Area clips and
 * stones live inside FakeField itself, and pointers to them hold as long as it does.
 */
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "FakeViews.h"
#include "data/IFAreaClip.h"
#include "data/IFFactoryAreaClip.h"
#include "data/IFFieldView.h"
#include "data/IFFieldViewFactory.h"
#include "data/IFGrassView.h"
#include "data/IFMapUnlockButton.h"
#include "data/IFRainbowStoneView.h"
#include "data/IFSheepView.h"
#include "data/IFShearingShedsClip.h"

namespace tovinka::testing {

// Accepts each call and keeps nothing; what tests can observe about a sheep sprite is its presence
// in sheepLayer.
class FakeSheepView : public data::IFSheepView {
public:
    void update(std::string_view, std::string_view, bool) override {}
    void changeVariety(const std::string&) override {}
    void playLoop(bool) override {}
    void showGrowEffect() override {}
    void startLandOnAnimation() override {}
    void setVisible(bool) override {}
    void setPosition(double, double) override {}
    void dispose() override {}
};

class FakeGrassView : public data::IFGrassView {
public:
    void initialize(const data::Grass&) override {}
    void grow() override {}
    void grown() override {}
    void hide() override {}
    void playLoop() override {}
    void dispose() override {}
};

// Keeps the facility and level it was given and hands them back unchanged, so the model can
// identify the button later. Refreshes are counted because they leave no other trace.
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

// The shown flag gives the present state, while vanished also counts a disappear() on a stone that
// was not shown.
class FakeStoneView : public data::IFRainbowStoneView {
public:
    void appear() override { shown = true; }
    void disappear() override {
        shown = false;
        ++vanished;
    }
    void playLoop() override { ++frames; }

    bool shown = false;
    int vanished = 0, frames = 0;
};

class FakeShedClip : public data::IFShearingShedsClip {
public:
    void showBleat() override { ++bleats; }
    int bleats = 0;
};

class FakeAreaClip : public data::IFAreaClip {
public:
    void update(int32_t level) override { shown = level; }
    void updateDeco() override {}
    data::IFShearingShedsClip* shearingShedsClip() override { return &shed; }
    data::IFWoolFactoryClip* woolFactoryClip() override { return &woolFactory; }

    // Holds -9 until the first update(), which differs from the -1 of an area that is not built.
    int32_t shown = -9;
    FakeShedClip shed;
    FakeWoolFactoryClip woolFactory;
};

class FakeFactoryAreaClip : public data::IFFactoryAreaClip {
public:
    void update(uint32_t level) override { shown = level; }
    // The first request for a pair creates its clip, and later ones return the same object. A
    // std::map keeps its elements in place as it grows, so pointers given out earlier stay valid.
    // Looking up a clip also adds it to the map, which affects the map's size.
    data::IFFactoryClip* factoryClip(uint32_t no, uint32_t step) override { return &clips[{no, step}]; }

    uint32_t shown = 99;
    std::map<std::pair<uint32_t, uint32_t>, FakeFactoryClip> clips;
};

// The farm view's root clip with its layers, as lists of what the model put there.
class FakeField : public data::IFFieldView, public data::IFFieldViewFactory {
public:
    // Areas count from 1, so area 5 is fronts[4]. Anything outside 1 to 5 gives null; testing no
    // >= 1 first also keeps 0 from wrapping round in no - 1.
    data::IFAreaClip* areaFront(uint32_t no) override { return no >= 1 && no <= 5 ? &fronts[no - 1] : nullptr; }
    data::IFAreaClip* areaBack(uint32_t no) override { return no >= 1 && no <= 5 ? &backs[no - 1] : nullptr; }
    data::IFFactoryAreaClip* factoryAreaFront() override { return &districtFront; }
    data::IFFactoryAreaClip* factoryAreaBack() override { return &districtBack; }
    void addToSheepLayer(data::IFSheepView& view) override { sheepLayer.push_back(&view); }
    void removeFromSheepLayer(data::IFSheepView& view) override { erase(sheepLayer, &view); }
    // Wool shares the layer's method name with sheep but goes into a list of its own, so tests can
    // count the two apart.
    void addToSheepLayer(data::IFWoolView& view) override { woolLayer.push_back(&view); }
    void removeFromSheepLayer(data::IFWoolView& view) override { erase(woolLayer, &view); }
    void addToGrassLayer(data::IFGrassView& view) override { grassLayer.push_back(&view); }
    void removeFromGrassLayer(data::IFGrassView& view) override { erase(grassLayer, &view); }
    void addUnlockButton(data::IFMapUnlockButton& button) override {
        // The cast is unchecked and holds only for buttons that are FakeButton objects, as those
        // from createMapUnlockButton() are.
        buttons.push_back(static_cast<FakeButton*>(&button));
    }
    void removeUnlockButton(data::IFMapUnlockButton& button) override {
        erase(buttons, static_cast<FakeButton*>(&button));
    }
    data::IFRainbowStoneView* rainbowStoneView(uint32_t areaNo, uint32_t placeId) override {
        // Neither index is checked: areaNo must be 1 to 5 and placeId 0 to 9.
        return &stones[areaNo - 1][placeId];
    }
    void updateDecoration() override { ++decorationUpdates; }
    void playLoop() override { ++frames; }

    std::unique_ptr<data::IFSheepView> createSheepView(const data::Sheep&) override {
        return std::make_unique<FakeSheepView>();
    }
    std::unique_ptr<data::IFGrassView> createGrassView() override { return std::make_unique<FakeGrassView>(); }
    std::unique_ptr<data::IFWoolView> createWoolView() override {
        // Counts creations, not tokens on the field, so a test can tell a reused view from a new
        // one.
        ++woolViewsMade;
        return std::make_unique<FakeWoolView>();
    }
    std::unique_ptr<data::IFMapUnlockButton> createMapUnlockButton() override {
        return std::make_unique<FakeButton>();
    }

    std::array<FakeAreaClip, 5> fronts, backs;
    FakeFactoryAreaClip districtFront, districtBack;
    std::vector<data::IFSheepView*> sheepLayer;
    std::vector<data::IFWoolView*> woolLayer;
    std::vector<data::IFGrassView*> grassLayer;
    std::vector<FakeButton*> buttons;
    std::array<std::array<FakeStoneView, 10>, 5> stones;
    int decorationUpdates = 0, frames = 0, woolViewsMade = 0;

private:
    template <typename T>
    static void erase(std::vector<T*>& list, T* item) {
        // Compares addresses only and removes each match, so a view added twice disappears at once
        // and one that is not listed changes nothing.
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

}  // namespace tovinka::testing
