/*
 * Runs the real sprites together: on a live farm, in a crowd, and on a sheet drawn to a PNG.
 * SpriteFieldView stands between model and sprites: the model asks it for views through the data
 * interfaces and tells it when to put them on a layer or take them off. The farm test compares a
 * hash of the end state with and without that view, so a sprite that influences the model shows up
 * as a difference. The crowd test counts changes of bitmap versions to see when pictures are
 * really assigned.
 */
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "FieldSpritesFixture.h"
#include "data/FieldManager.h"
#include "data/FirstArea.h"
#include "data/Sheep.h"
#include "data/Wool.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "scenes/MainGame/Field/FieldSpriteFactory.h"
#include "scenes/MainGame/Field/GrassObject.h"
#include "scenes/MainGame/Field/RainbowStone.h"
#include "scenes/MainGame/Field/SheepObject.h"
#include "scenes/MainGame/Field/WoolObject.h"
#include "support/FakeFieldViews.h"
#include "support/FieldFixture.h"
#include "system/SaveValue.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::Field::FieldSpriteFactory;
using scenes::MainGame::Field::GrassObject;
using scenes::MainGame::Field::RainbowStone;
using scenes::MainGame::Field::SheepObject;
using scenes::MainGame::Field::WoolObject;

// The recording field view with the real sprites on real layers and the real stones.
class SpriteFieldView : public FakeFieldView {
public:
    // Builds all 50 stones up front, so rainbowStoneView only looks them up. Areas count from 1
    // and places from 0, hence area - 1 in the index. The factory is kept by reference and has to
    // outlive the view.
    explicit SpriteFieldView(const FieldSpriteFactory& factory) : factory(factory) {
        for (uint32_t area = 1; area <= 5; ++area) {
            for (uint32_t place = 0; place < 10; ++place) {
                realStones[area - 1][place] = factory.createRainbowStone(area, place, place * 60.0, area * 60.0);
                root.addChild(realStones[area - 1][place]);
            }
        }
    }
    std::shared_ptr<data::IFSheepView> createSheepView(const data::Sheep& sheep) override {
        return factory.createSheepView(sheep);
    }
    std::shared_ptr<data::IFGrassView> createGrassView() override { return factory.createGrassView(); }
    std::shared_ptr<data::IFWoolView> createWoolView() override { return factory.createWoolView(); }
    // The model knows only the interface; displayObjectOf finds the display object behind it that
    // a layer can hold. Adding and removing must go through the same lookup to reach the same
    // child.
    void addToSheepLayer(data::IFSheepView& view) override { sheepLayer.addChild(FieldSpriteFactory::displayObjectOf(view)); }
    void removeFromSheepLayer(data::IFSheepView& view) override { sheepLayer.removeChild(FieldSpriteFactory::displayObjectOf(view)); }
    void addToSheepLayer(data::IFWoolView& view) override { sheepLayer.addChild(FieldSpriteFactory::displayObjectOf(view)); }
    void removeFromSheepLayer(data::IFWoolView& view) override { sheepLayer.removeChild(FieldSpriteFactory::displayObjectOf(view)); }
    void addToGrassLayer(data::IFGrassView& view) override { grassLayer.addChild(FieldSpriteFactory::displayObjectOf(view)); }
    void removeFromGrassLayer(data::IFGrassView& view) override { grassLayer.removeChild(FieldSpriteFactory::displayObjectOf(view)); }
    data::IFRainbowStoneView* rainbowStoneView(uint32_t areaNo, uint32_t placeId) override {
        // Area 5, place 9 gives realStones[4][9]; area 0, area 6 or place 10 gives null. The range
        // test comes first because 0 - 1 would wrap around in an unsigned number.
        return areaNo >= 1 && areaNo <= 5 && placeId < 10 ? realStones[areaNo - 1][placeId].get() : nullptr;
    }

    const FieldSpriteFactory& factory;
    platform::Sprite root, sheepLayer, grassLayer;
    std::array<std::array<std::shared_ptr<RainbowStone>, 10>, 5> realStones;
};

// Walks the tree below the node depth first. It hands out raw pointers, which stay valid only as
// long as the bitmaps remain in the tree.
void collectBitmaps(const platform::DisplayObjectContainer& node, std::vector<const platform::Bitmap*>& out) {
    for (const auto& child : node.children()) {
        if (auto* bitmap = dynamic_cast<const platform::Bitmap*>(child.get())) out.push_back(bitmap);
        if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(child.get())) {
            collectBitmaps(*container, out);
        }
    }
}

class SpritesOnTheFieldTest : public FieldSpritesFixture {};

TEST_F(SpritesOnTheFieldTest, TheFarmRunsTheSameWithTheRealSpritesAndTheSpritesFollowIt) {
    FieldSpriteFactory factory(*masters);
    // Plays one farm from the start and returns its hash. The world is built with the same number
    // both times, so only the attached views can make the results differ.
    auto run = [&](bool views) -> uint64_t {
        FieldWorld world(21);
        data::FieldManager& field = world.startNewGame();
        SpriteFieldView view(factory);
        for (int frame = 1; frame <= 6000; ++frame) {
            // The views join a farm already under way, leave it and come back, so sprites must
            // also be made for sheep and tokens that existed before.
            if (views && frame == 1500) field.setClips(view, &view, view);
            if (views && frame == 3500) field.removeClips();
            if (views && frame == 4000) field.setClips(view, &view, view);
            // Switches both animations on and off in stretches of 350 frames. The last frames,
            // from 5950 on, fall in an off stretch, so the checks below also ask that position and
            // pose follow while animation is off.
            if (views) field.enableSheepAnimation = field.enableWoolAnimation = frame % 700 < 350;
            field.playLoop();
        }
        if (views) {
            size_t tokensShown = 0;
            for (const auto& sheep : field.allSheep) {
                auto sprite = std::dynamic_pointer_cast<SheepObject>(sheep->mcObj);
                if (!sprite) {
                    ADD_FAILURE() << "a sheep without its sprite";
                    continue;
                }
                EXPECT_EQ(sprite->x(), sheep->x);
                EXPECT_EQ(sprite->y(), sheep->y);
                // Direction and wool reach the sprite with the sheep's next pose or direction change.
                EXPECT_EQ(sprite->pose, sheep->pose);
                EXPECT_EQ(sprite->sheepData, sheep.get());
                EXPECT_EQ(sprite->parent(), &view.sheepLayer);
            }
            for (const auto& wool : field.allWools) {
                // Tokens without a view, and further down those with a hidden sprite, are passed
                // over; only what is on screen has to match.
                if (!wool->view()) continue;
                auto* sprite = dynamic_cast<WoolObject*>(wool->view());
                if (!sprite) {
                    ADD_FAILURE() << "a token view that is no token sprite";
                    continue;
                }
                if (!sprite->visible()) continue;
                ++tokensShown;
                EXPECT_EQ(sprite->productType, wool->productType);
            }
            // Without this the token checks would also pass if every token had been skipped.
            EXPECT_GT(tokensShown, 0u) << "the road carried tokens on screen";
            EXPECT_EQ(view.grassLayer.numChildren(), static_cast<int>(field.firstArea->grassList.size()));
            // Detaching must empty both layers, and it has to happen before the local view is
            // destroyed at the end of the run.
            field.removeClips();
            EXPECT_EQ(view.sheepLayer.numChildren(), 0);
            EXPECT_EQ(view.grassLayer.numChildren(), 0);
        }
        return farmStateHash(field, *world.pro);
    };
    const uint64_t plain = run(false);
    EXPECT_EQ(run(true), plain);
}

// Fills a layer with 250 sheep and 250 tokens, then counts picture changes with drawing off, with
// drawing on but nothing read, and with both.
TEST_F(SpritesOnTheFieldTest, NoPictureIsAssignedWhileDrawingIsOff) {
    platform::Sprite layer;
    std::vector<std::shared_ptr<SheepObject>> sheepSprites;
    std::vector<std::shared_ptr<WoolObject>> tokens;
    const char* poses[] = {"stay", "walk", "run", "eat", "sleep"};
    const char* directions[] = {"up", "down", "right", "left"};
    const char* products[] = {"wool", "ball", "socks", "hat", "coat", "tie"};
    for (int i = 0; i < 250; ++i) {
        auto s = std::make_shared<SheepObject>(*masters);
        // Kinds run from 1 to 130 and leave out 0, which has no pictures for facing up.
        s->changeVariety(sheep->variety(1 + i % 130));
        // The cycles of 5, 4 and 3 share no factor, so any 60 sheep in a row cover every mix of
        // pose, direction and coat.
        s->update(poses[i % 5], directions[i % 4], i % 3 != 0);
        if (i % 10 == 0) s->startLandOnAnimation();
        if (i % 10 == 5) s->showGrowEffect();
        layer.addChild(s);
        sheepSprites.push_back(s);
        auto t = std::make_shared<WoolObject>(*masters);
        t->changeProduct(products[i % 6], i % 2 == 0);
        t->update(directions[i % 4], i % 7 == 0 ? "stay" : "walk");
        layer.addChild(t);
        tokens.push_back(t);
    }
    // With `read`, each frame's pictures are read afterwards, as a drawing reads them.
    auto assignments = [&](bool draw, bool read) {
        // Collected once, so no bitmap may come or go while the frames run; that is why the
        // effects are played out first.
        std::vector<const platform::Bitmap*> all;
        collectBitmaps(layer, all);
        std::vector<const platform::Bitmap*> seen;
        std::vector<uint64_t> before;
        size_t changed = 0;
        for (int frame = 0; frame < 100; ++frame) {
            before.clear();
            for (const auto* b : all) before.push_back(b->renderVersion());
            for (auto& s : sheepSprites) s->playLoop(draw);
            for (auto& t : tokens) t->playLoop(draw);
            if (read) {
                seen.clear();
                // The walk is made for its side effect: visiting the children is the read, and the
                // list itself is not used.
                collectBitmaps(layer, seen);
            }
            // Adds 1 for each bitmap whose version moved during this frame, however often it
            // moved.
            for (size_t i = 0; i < all.size(); ++i) changed += all[i]->renderVersion() != before[i];
        }
        return changed;
    };
    // The effects come and go meanwhile: let them end first, so both runs look at the same bitmaps.
    for (int i = 0; i < 30; ++i) {
        // Thirty calls outlast both effects: the dust ends with the nineteenth call after the
        // start, the burst with the twenty-second.
        for (auto& s : sheepSprites) s->playLoop(false);
    }
    EXPECT_EQ(assignments(false, true), 0u);
    EXPECT_EQ(assignments(true, false), 0u) << "drawn frames that nothing reads assign no picture";
    // Shows that the counter can see a change at all, without which the two zeros would mean
    // little.
    EXPECT_GT(assignments(true, true), 0u);
}

// Every pose and direction of a sheep, a token of each product, the grass stages and both stone looks,
// mirrored ones included, on a stage rendered headless to build/.../field_sprites_sheet.png.
TEST_F(SpritesOnTheFieldTest, TheSpriteSheetRendersEveryLook) {
    platform::Stage stage;
    stage.setViewport(640, 1120);
    // Cells are 60 wide and 70 high: column 9 in row 9 stands at x 580, y 690, inside the
    // viewport.
    auto place = [&](const std::shared_ptr<platform::DisplayObject>& object, int column, int row) {
        object->setX(40 + column * 60);
        object->setY(60 + row * 70);
        stage.addChild(object);
    };
    int row = 0;
    for (const char* pose : {"stay", "walk", "run", "eat", "sleep", "stop"}) {
        int column = 0;
        for (bool grown : {true, false}) {
            for (const char* direction : {"up", "down", "right", "left"}) {
                auto s = std::make_shared<SheepObject>(*masters);
                // The variety changes with the row, so the six poses use kinds 2 to 7.
                s->changeVariety(sheep->variety(2 + row));
                s->update(pose, direction, grown);
                place(s, column++, row);
            }
        }
        ++row;
    }
    int column = 0;
    for (const char* product :
         {"wool", "ball", "socks", "gloves", "muffler", "sweater", "hat", "cardigan", "tie", "bag", "coat"}) {
        for (const char* direction : {"right", "left"}) {
            auto t = std::make_shared<WoolObject>(*masters);
            // The second argument is true for the left-facing half, so both values appear for each
            // product.
            t->changeProduct(product, direction[0] == 'l');
            t->update(direction, "walk");
            // Ten to a row: the 22 tokens fill two rows and start a third, which is why row grows
            // by 3 afterwards.
            place(t, column % 10, row + column / 10);
            ++column;
        }
    }
    row += 3;
    for (int stage4 = 0; stage4 < 4; ++stage4) {
        auto g = std::make_shared<GrassObject>(*animations);
        g->grow();
        // Runs 1, 4, 7 and 10 steps for the four tufts, so they are caught at different points of
        // growth.
        for (int i = 0; i <= stage4 * 3; ++i) g->playLoop();
        place(g, stage4, row);
    }
    auto still = std::make_shared<RainbowStone>(*animations);
    still->appear();
    place(still, 5, row);
    auto small = std::make_shared<RainbowStone>(*animations);
    small->changeMinimumIcon(1.5);
    small->appear();
    place(small, 7, row);
    auto sold = std::make_shared<WoolObject>(*masters);
    sold->changeProduct("coat", true);
    sold->update("left", "walk");
    sold->showSales(1500);
    place(sold, 9, row);

    platform::Renderer renderer;
    renderer.render(stage);
    EXPECT_TRUE(renderer.writePng(std::string(TOVINKA_BINARY_DIR) + "/field_sprites_sheet.png"));
    // A look without pictures or a name absent from the art would leave a log line, so an empty
    // count speaks for the whole sheet.
    EXPECT_EQ(logLinesContaining("WARNING"), 0u);
    EXPECT_EQ(logLinesContaining("[ArtLibrary]"), 0u);
}

}  // namespace
}  // namespace tovinka::testing
