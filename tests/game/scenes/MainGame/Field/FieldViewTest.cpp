/*
 * Drives a farm model and its view together: attaches a Field to a FieldManager, steps the model
 * with playLoop, detaches it and checks what both sides still hold. attach() builds the field and
 * passes it to the model's setClips; removeClips undoes that, and expectAttached and
 * expectDetached compare the field's children with the model's lists. The fixture's field and
 * currentPro are shared state, so a test that brings its own farm points currentPro at it before
 * attaching and clears both before that farm is destroyed. The remaining tests send taps through
 * the stage and check the debug overlay's redraws, texts and colours.
 */
#include <memory>
#include <string>
#include <vector>

#include "FieldViewFixture.h"
#include "Pro.h"
#include "data/Area.h"
#include "data/FallingRainbowStone.h"
#include "data/FieldManager.h"
#include "data/FirstArea.h"
#include "data/Grass.h"
#include "data/IFFieldScene.h"
#include "data/IFSheepView.h"
#include "data/IFWoolView.h"
#include "data/Sheep.h"
#include "data/StandardFactory.h"
#include "data/Wool.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "scenes/MainGame/Field/AmagoiWoolButton.h"
#include "scenes/MainGame/Field/AreaBack.h"
#include "scenes/MainGame/Field/AreaFront.h"
#include "scenes/MainGame/Field/FieldDebugLayer.h"
#include "scenes/MainGame/Field/FieldSpriteFactory.h"
#include "scenes/MainGame/Field/GoldenSheepButton.h"
#include "scenes/MainGame/Field/MapUnlockButton.h"
#include "scenes/MainGame/Field/RainbowStone.h"
#include "support/FullFarm.h"
#include "system/SaveValue.h"

namespace tovinka::testing {
namespace {

using namespace scenes::MainGame::Field;

// A farm scene stand-in that counts how often the model asks it.
class CountingScene : public data::IFFieldScene {
public:
    bool isZooming() const override {
        // Counted in a const method, which is why the counter is mutable.
        ++asked;
        return zooming;
    }
    bool zooming = false;
    mutable int asked = 0;
};

class FieldViewTest : public FieldViewFixture {
protected:
    void SetUp() override {
        FieldViewFixture::SetUp();
        // A field that no model is attached to holds just what the art places, so its child count
        // is the baseline for the later checks.
        Field empty;
        placedOnLayers = empty.sheepLayer->numChildren();
        // One number serves both layers in expectAttached and expectDetached, so the two counts
        // must agree. A failure here keeps the test body from running.
        ASSERT_EQ(empty.grassLayer->numChildren(), placedOnLayers);
    }
    // The children the art places on the sheep and grass layers (their look and placeholder).
    int placedOnLayers = 0;
    // What the field must hold right after the model attached to it.
    void expectAttached(data::FieldManager& model) {
        // Sheep come first and wool tokens after them, each in list order, because the comparison
        // below is by position and by object identity.
        std::vector<const platform::DisplayObject*> expected;
        for (const auto& sheep : model.allSheep) {
            ASSERT_TRUE(sheep->mcObj);
            expected.push_back(FieldSpriteFactory::displayObjectOf(*sheep->mcObj).get());
        }
        for (const auto& wool : model.allWools) {
            ASSERT_TRUE(wool->view());
            expected.push_back(FieldSpriteFactory::displayObjectOf(*wool->view()).get());
        }
        std::vector<const platform::DisplayObject*> shown;
        // Starts behind the art's own children, which lie at the lowest indices.
        for (int i = placedOnLayers; i < field->sheepLayer->numChildren(); ++i)
            shown.push_back(field->sheepLayer->getChildAt(i).get());
        EXPECT_EQ(shown, expected) << "one sprite per sheep and token, in the model's order";
        // Stones above every placed child, pasture by pasture, the unlock buttons above them.
        int top = field->getChildIndex(field->goldenSheepButton.get());
        // Either button may be the higher one, so the stones are measured from the larger index.
        top = std::max(top, field->getChildIndex(field->amagoiWoolButton.get()));
        ASSERT_EQ(field->stones.size(), 50u);
        for (const auto& row : model.fallingRainbowStones) {
            for (const auto& fallen : row) {
                // The cast gives null both for a missing view and for a view of another class, so
                // one check covers both.
                auto* stone = dynamic_cast<RainbowStone*>(fallen->view());
                ASSERT_TRUE(stone);
                ASSERT_EQ(stone->parent(), field.get());
                const int at = field->getChildIndex(stone);
                // Each stone must sit exactly one above the last: with the buttons' top at 12, the
                // first stone is at 13 and the next at 14. A gap, a swap or a foreign child in
                // between fails.
                EXPECT_EQ(at, top + 1);
                top = at;
                EXPECT_EQ(stone->x(), fallen->x);
                EXPECT_EQ(stone->y(), fallen->y);
                EXPECT_EQ(stone->areaNo, fallen->areaNo);
            }
        }
        for (const auto& button : model.unlockButtons) {
            // The model knows its buttons by an interface of its own, so the cast crosses over to
            // the display side to find parent and index.
            auto* object = dynamic_cast<platform::DisplayObject*>(button.get());
            ASSERT_TRUE(object && object->parent() == field.get());
            EXPECT_EQ(field->getChildIndex(object), top + 1);
            top = field->getChildIndex(object);
        }
        // After the last button, top must be the last child index, so nothing unexpected lies
        // above the buttons.
        EXPECT_EQ(top, field->numChildren() - 1);
    }
    // Nothing of the model stays on the field, and the model holds no view.
    void expectDetached(data::FieldManager& model, const Field& left) {
        for (const auto& layer : {left.sheepLayer, left.grassLayer}) {
            ASSERT_EQ(layer->numChildren(), placedOnLayers);
            EXPECT_TRUE(layer->getChildByName("shape"));
        }
        // Which of the two buttons is on top is left open, so either may be the last child. A
        // leftover stone or unlock button above them would make both comparisons false.
        EXPECT_EQ(left.getChildIndex(left.goldenSheepButton.get()) + 1 == left.numChildren() ||
                      left.getChildIndex(left.amagoiWoolButton.get()) + 1 == left.numChildren(),
                  true)
            << "no stone or button left on the field";
        for (const auto& sheep : model.allSheep) EXPECT_FALSE(sheep->mcObj);
        for (const auto& wool : model.allWools) EXPECT_FALSE(wool->hasView());
        for (const auto& factory : model.factoryList) EXPECT_FALSE(factory->hasClip);
        for (const auto& row : model.fallingRainbowStones) {
            for (const auto& stone : row) EXPECT_EQ(stone->view(), nullptr);
        }
        EXPECT_TRUE(model.unlockButtons.empty());
        EXPECT_FALSE(model.hasClip);
        EXPECT_EQ(model.mcField, nullptr);
    }
};

TEST_F(FieldViewTest, TheNewFarmAttachesRunsDetachesAndAttachesAgainWithoutResidue) {
    data::FieldManager& model = world->startNewGame();
    // The second visit attaches to a model that has already been detached once and has moved on
    // since, so leftovers of the first visit would show up in its counts.
    for (int visit = 0; visit < 2; ++visit) {
        attach(model);
        expectAttached(model);
        EXPECT_EQ(field->areaBacks[0]->level, 1);
        EXPECT_EQ(field->areaBacks[1]->level, 0) << "pasture 2 stays at its first frame below level 1";
        EXPECT_EQ(field->grassLayer->numChildren(),
                  static_cast<int>(model.firstArea->grassList.size()) + placedOnLayers);
        ASSERT_FALSE(model.unlockButtons.empty());
        EXPECT_TRUE(dynamic_cast<MapUnlockButton*>(model.unlockButtons[0].get()));
        for (int frame = 0; frame < 400; ++frame) model.playLoop();
        // A second owner keeps the field alive for inspection, whatever the model lets go of.
        auto kept = field;
        model.removeClips();
        expectDetached(model, *kept);
        // With no view attached the model must still step; the next visit then starts from the
        // state reached here.
        for (int frame = 0; frame < 200; ++frame) model.playLoop();
    }
}

TEST_F(FieldViewTest, TheFullFarmAttachesAndDetachesMidProcessingAndRunsAsWithoutViews) {
    // Runs the same farm for 400 + 300 + 300 frames with or without views and returns a hash of
    // its state. Equal hashes mean that attaching, detaching and attaching again changed nothing
    // in the model.
    auto run = [&](bool views) {
        FullFarm farm(true, 600);
        // The factory and the art binding both take the player state from currentPro, so it has to
        // name this farm's before attach builds the field.
        currentPro = farm.pro.get();
        if (views) {
            attach(*farm.field);
            expectAttached(*farm.field);
        }
        farm.frames(400);
        if (views) {
            // At least one factory must have a clip at this moment, or the detach below would not
            // happen during processing and the test would miss its case.
            bool processing = false;
            for (const auto& factory : farm.field->factoryList) processing |= factory->hasClip;
            EXPECT_TRUE(processing);
            auto kept = field;
            farm.field->removeClips();
            expectDetached(*farm.field, *kept);
            kept->dispose();
            // With the member empty, the next buildField does not dispose this field a second
            // time.
            field.reset();
        }
        farm.frames(300);
        if (views) {
            attach(*farm.field);
            expectAttached(*farm.field);
        }
        farm.frames(300);
        // Taken while the views are still attached, so the teardown below cannot influence the
        // result.
        const uint64_t hash = farmStateHash(*farm.field, *farm.pro);
        // The model lets go of its views before the field is disposed, and currentPro is cleared
        // because the farm it points into ends with this call.
        if (views) farm.field->removeClips();
        if (field) field->dispose();
        field.reset();
        currentPro = nullptr;
        return hash;
    };
    const uint64_t plain = run(false);
    EXPECT_EQ(run(true), plain);
}

TEST_F(FieldViewTest, TheModelForgetsTheSceneWhenDetachedAndAMissingSceneIsNotZooming) {
    data::FieldManager& model = world->startNewGame();
    // Owned here so that it can be destroyed while the model lives on.
    auto scene = std::make_unique<CountingScene>();
    attach(model, scene.get());
    scene->zooming = true;
    const double before = model.allSheep[0]->x + model.allSheep[0]->y;
    model.playLoop();
    // One step asks the scene exactly once, which also proves that the model had taken the
    // pointer.
    EXPECT_EQ(scene->asked, 1);
    model.removeClips();
    // The scene is gone before the next 300 steps, so a pointer still kept by the model would
    // dangle there.
    scene.reset();
    for (int frame = 0; frame < 300; ++frame) model.playLoop();
    EXPECT_NE(model.allSheep[0]->x + model.allSheep[0]->y, before) << "the sheep walk on";
    attach(model, nullptr);
    for (int frame = 0; frame < 10; ++frame) model.playLoop();
    EXPECT_TRUE(model.hasClip);
}

TEST_F(FieldViewTest, TapsPassTheUntappablePartsAndStopAtButtons) {
    data::FieldManager& model = world->startNewGame();
    attach(model);
    // Moves the field rather than the tap: the centre of the part's bounds, plus an offset, is
    // brought to the stage point (320, 560). Bounds of 40 by 40 at (4300, 600) have their centre
    // at (4320, 620), so the field goes to (-4000, -60). This holds while the field is unscaled.
    auto targetAt = [&](const platform::DisplayObject& part, double dx = 0, double dy = 0) {
        const platform::Rect bounds = part.getBounds(field.get());
        const double px = bounds.x + bounds.width / 2 + dx, py = bounds.y + bounds.height / 2 + dy;
        field->setX(320 - px);
        field->setY(560 - py);
        return stage->hitTarget(320, 560);
    };
    // Climbs from the hit object to the root, so a hit on a descendant counts as a hit on the
    // part. A null node gives false.
    auto within = [](const platform::DisplayObject* node, const platform::DisplayObject& part) {
        for (; node; node = node->parent()) {
            if (node == &part) return true;
        }
        return false;
    };
    struct Case {
        const char* what;
        std::shared_ptr<platform::DisplayObject> part;
    };
    // A solid square stands in for a mark, so there is something under the tap that would take it
    // if the layer allowed that.
    auto bleat = std::make_shared<platform::Sprite>();
    bleat->graphics().beginFill(0xffffff);
    bleat->graphics().drawRect(0, 0, 40, 40);
    bleat->setX(4300);
    bleat->setY(600);
    field->sheepBleatLayer->addChild(bleat);
    auto tuft = FieldSpriteFactory::displayObjectOf(*model.firstArea->grassList[0]->mcObj);
    auto* boat = field->areaBacks[3].get();
    std::vector<Case> cases = {
        {"grass tuft", tuft},
        {"bleat mark", bleat},
        {"sheep layer surface", field->sheepLayer->getChildByName("shape")},
        {"first pasture's front", field->areaFronts[0]->getChildByName("shearingSheds")},
        {"mining front's elevator", field->areaFronts[2]->getChildByName("elevator1")},
        {"viewing area", field->areaBacks[0]->viewingArea},
        {"boat placeholder", boat->getChildByName("dummyBoat")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.part) << c.what;
        // The old visibility is put back after the hit test, so one case does not alter the field
        // for the next.
        const bool wasVisible = c.part->visible();
        c.part->setVisible(true);  // the placeholder is hidden; even shown it takes no tap
        auto target = targetAt(*c.part);
        c.part->setVisible(wasVisible);
        ASSERT_TRUE(target) << c.what;
        EXPECT_FALSE(within(target.get(), *c.part)) << c.what << " took the tap";
        EXPECT_TRUE(within(target.get(), *field)) << c.what << ": the tap reaches the field below";
    }
    // Bare ground far from everything reaches the tap layer.
    field->setX(320 + 3400);
    field->setY(560 + 3400);
    // With the field moved to (3720, 3960), the stage point (320, 560) is the field point (-3400,
    // -3400).
    EXPECT_EQ(stage->hitTarget(320, 560).get(), field->tapLayer.get());
    for (platform::DisplayObject* button :
         std::initializer_list<platform::DisplayObject*>{field->amagoiWoolButton.get(), field->goldenSheepButton.get()}) {
        // Shown by hand, so the check does not depend on whether the model has made the button
        // visible yet.
        button->setVisible(true);
        EXPECT_EQ(targetAt(*button).get(), button);
    }
    auto* unlock = dynamic_cast<MapUnlockButton*>(model.unlockButtons.at(0).get());
    ASSERT_TRUE(unlock);
    // Aims 80 below the centre of the button's bounds; the target must be the button itself, not
    // the label inside it.
    EXPECT_EQ(targetAt(*unlock, 0, 80).get(), unlock) << "the price label is part of the button";
    size_t tapped = 0;
    for (const auto& one : model.allSheep) {
        auto sheep = FieldSpriteFactory::displayObjectOf(*one->mcObj);
        if (!sheep->visible()) continue;
        // Adds 1 for a hit and 0 otherwise. Any one hit is enough, so a sheep covered by another
        // one does not fail the test.
        tapped += within(targetAt(*sheep).get(), *sheep);
    }
    EXPECT_GT(tapped, 0u) << "sprites on the sheep layer take taps";
}

TEST_F(FieldViewTest, TheOverlayDrawsOnlyTheScreenAtItsRhythmAndSwitchesIdempotently) {
    data::FieldManager& model = world->startNewGame();
    attach(model);
    // Scaled and shifted like this, the screen's corner (0, 0) is about (869, -3338) on the field,
    // since 565 / 0.65 = 869 and -2170 / 0.65 = -3338.
    field->setScaleX(0.65);
    field->setScaleY(0.65);
    field->setX(-565);
    field->setY(2170);
    const int children = field->numChildren();
    // Switching off an overlay that was never on must leave the children alone.
    field->debug_disableDebugLayer();
    EXPECT_EQ(field->numChildren(), children);
    field->debug_enableDebugLayer();
    // The second call must add nothing: the count grows by two in total, the grid and the labels
    // above it.
    field->debug_enableDebugLayer();
    ASSERT_EQ(field->numChildren(), children + 2);
    const FieldDebugLayer* overlay = field->debugLayer();
    ASSERT_TRUE(overlay && overlay->isOn());
    EXPECT_EQ(field->getChildIndex(overlay->labels().get()), children + 1);
    // Neither bitmap may outgrow the 640 by 1120 screen, however large the map is.
    for (const auto& holder : {overlay->grid(), overlay->labels()}) {
        EXPECT_LE(holder->bitmapData()->width(), 640);
        EXPECT_LE(holder->bitmapData()->height(), 1120);
    }
    // The screen's top-left tile is drawn at the screen's corner: a wall of the grid's edge shows dark.
    const auto drawnAt = [&](double fieldX, double fieldY) {
        // The overlay's bitmap lines up with the screen, so a field point converted to stage
        // coordinates is directly the pixel to read.
        const platform::Point onScreen = field->localToGlobal({fieldX, fieldY});
        return overlay->grid()->bitmapData()->getPixel32(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y));
    };
    const double gridX = field->sheepLayer->x(), gridY = field->sheepLayer->y();
    for (const auto& [v, h] : std::vector<std::pair<int32_t, int32_t>>{{10, 83}, {2, 88}, {20, 93}}) {
        const data::Map& tile = *model.getMapFrom(v, h);
        // Tiles are 50 units wide and high, v counting down and h across. The probe is 10 in and
        // 45 down: tile (10, 83) is read at (4160, 545) from the grid's origin.
        const uint32_t pixel = drawnAt(gridX + h * 50 + 10, gridY + v * 50 + 45);
        // The shift by 24 keeps the alpha alone, which is what tells walls, one-way tiles and open
        // tiles apart.
        EXPECT_EQ(pixel >> 24, FieldDebugLayer::tileColor(tile, v, h) >> 24) << v << "," << h;
    }
    const size_t texts = overlay->renderedTexts();
    EXPECT_GT(texts, 0u);
    // A redraw installs another bitmap, so comparing pointers shows whether one took place. Steps
    // 1 to 10 must keep this one and the next must replace it.
    auto picture = overlay->grid()->bitmapData();
    for (int frame = 1; frame <= 10; ++frame) {
        model.playLoop();
        EXPECT_EQ(overlay->grid()->bitmapData(), picture) << frame;
    }
    model.playLoop();
    EXPECT_NE(overlay->grid()->bitmapData(), picture) << "every 11th frame redraws";
    EXPECT_EQ(overlay->renderedTexts(), texts) << "texts already drawn are not rendered again";
    // A new unlock button goes below the overlay.
    model.updateMapUnlockButton();
    EXPECT_EQ(field->getChildIndex(overlay->labels().get()), field->numChildren() - 1);
    field->debug_disableDebugLayer();
    field->debug_disableDebugLayer();
    // The overlay object outlives being switched off, so the pointer taken earlier can still be
    // asked.
    EXPECT_FALSE(overlay->isOn());
    EXPECT_EQ(field->numChildren(), children);
}

TEST_F(FieldViewTest, TileTextsJoinTheMarksInOrder) {
    using data::FieldObject;
    struct Case {
        uint32_t bits;
        bool handler;
        const char* text;
    };
    // The bits are deliberately not all in text order: FOOD is named before SHEEP, yet the sheep
    // mark comes first in the text.
    const Case cases[] = {
        {0, false, ""},
        {FieldObject::WALL, false, "壁"},
        {FieldObject::FOOD | FieldObject::SHEEP | FieldObject::EAT, false, "羊草★"},
        {FieldObject::RIGHT_ONLY | FieldObject::FORCE | FieldObject::STAY, true, "S→! Func"},
        {FieldObject::WOOL | FieldObject::UP_ONLY | FieldObject::DOWN_ONLY | FieldObject::LEFT_ONLY, false, "糸↑↓←"},
    };
    for (const Case& c : cases) {
        data::Map tile(0, 0, 25, 25, c.bits);
        // An empty callback will do, as the suffix depends on one being set and not on what it
        // does.
        if (c.handler) tile.arrivedCallback = [](data::FieldObject*, data::Map*) {};
        EXPECT_EQ(FieldDebugLayer::tileText(tile), c.text);
    }
    data::Map wall(0, 0, 25, 25, FieldObject::WALL);
    data::Map road(0, 0, 25, 25, FieldObject::LEFT_ONLY);
    data::Map open(0, 0, 25, 25, 0);
    // Colours are ARGB with the kind in the alpha: 112 for a wall, 48 for a one-way tile and 16
    // for an open one.
    EXPECT_EQ(FieldDebugLayer::tileColor(wall, 0, 0), 112u << 24);
    EXPECT_EQ(FieldDebugLayer::tileColor(road, 0, 1), (48u << 24) | 0xff);
    EXPECT_EQ(FieldDebugLayer::tileColor(open, 2, 4), (16u << 24) | 0xff);
    // The neighbour of (2, 4) keeps the alpha of 16 but turns from blue to white, so adjacent open
    // tiles can be told apart.
    EXPECT_EQ(FieldDebugLayer::tileColor(open, 2, 5), (16u << 24) | 0xffffff);
}

}  // namespace
}  // namespace tovinka::testing
