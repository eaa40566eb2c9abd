/*
 * Builds one crowded stage from every recipe in the clip table, a wool factory back, a shearing
 * shed and a tractor, runs it for 60 frames and writes the result as a PNG. The picture is meant
 * for a person; the assertions only cover that the ball shows, that a file of some size was
 * written and that no clip asked for a child the art lacks. Model, tractor and stage are stepped
 * together in one loop.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MachineryFixture.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/StandardFactory.h"
#include "data/Wool.h"
#include "platform/render/Renderer.h"
#include "scenes/MainGame/Field/FactoryClip.h"
#include "scenes/MainGame/Field/FactoryClipTable.h"
#include "scenes/MainGame/Field/ShearingShedsFront.h"
#include "scenes/MainGame/Field/TractorAndField.h"
#include "scenes/MainGame/Field/WoolFactoryBack.h"
#include "support/FieldFixture.h"

namespace tovinka::testing {
namespace {

using namespace scenes::MainGame::Field;

// Every machinery clip on one stage, mid-animation, drawn headless into a PNG for a look by eye.
TEST_F(MachineryTest, AHeadlessPictureShowsEveryMachineAtWork) {
    FieldWorld world;
    auto& field = world.startNewGame(false);
    field.logEachSale = false;
    std::vector<std::shared_ptr<FactoryClip>> clips;
    int slot = 0;
    for (const auto& recipe : FactoryClipTable::all()) {
        auto clip = std::make_shared<FactoryClip>(recipe.name);
        // Front and Back of a pair share a slot: 14 slots, three to a row.
        clip->setX(110 + 210 * (slot % 3));
        clip->setY(80 + 130 * (slot / 3));
        clip->setScaleX(0.9);
        clip->setScaleY(0.9);
        // All clips share workshop 31 whatever their recipe, because the test starts their
        // animations directly.
        clip->setup(field.factoryFromNo(31), &field.delayProvider);
        clips.push_back(clip);
        // The slot moves on only after a Back, so the placing relies on the table listing a pair's
        // Front before its Back.
        if (recipe.isBack()) ++slot;
    }
    // Backs below, Fronts over them, as the district's back and front clips stack.
    for (const auto& clip : clips) {
        if (clip->recipe()->isBack()) stage->addChild(clip);
    }
    for (const auto& clip : clips) {
        if (!clip->recipe()->isBack()) stage->addChild(clip);
    }
    auto ball = std::make_shared<FakeBall>();
    // FakeBall only records calls, so it is filled with real art to be seen in the picture.
    platform::ArtLibrary::instance().buildInto(*ball, "MACHINERY_PRODUCT");
    auto back = std::make_shared<WoolFactoryBack>(ball);
    back->setX(320);
    back->setY(760);
    stage->addChild(back);
    data::WoolFactory& factory = field.getAreaFromNo(1)->woolFactory;
    factory.setClips(nullptr, back.get());
    auto shed = std::make_shared<ShearingShedsFront>();
    shed->setX(540);
    shed->setY(880);
    stage->addChild(shed);
    auto tractor = std::make_shared<TractorAndField>();
    tractor->setX(220);
    tractor->setY(980);
    tractor->setScaleX(0.3);
    tractor->setScaleY(0.3);
    stage->addChild(tractor);

    for (const auto& clip : clips) {
        clip->entryAnimation();
        clip->startProcessingAnimation();
    }
    data::Wool& token = field.getReusableWool();
    token.initialize(1, "wool", true);
    factory.entryWool(&token);
    for (int frame = 1; frame <= 60; ++frame) {
        field.playLoop();
        tractor->playLoop();
        // Late enough to be caught in progress: the bubble has had five ticks, frames 56 to 60,
        // when the stage is drawn.
        if (frame == 56) shed->showBleat();
        stage->tickFrame();
    }
    EXPECT_TRUE(ball->visible());

    platform::Renderer renderer;
    renderer.render(*stage);
    const std::string path = std::string(TOVINKA_BINARY_DIR) + "/machinery_stage.png";
    EXPECT_TRUE(renderer.writePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    EXPECT_FALSE(logged("the art has no child"));
    factory.removeClips();
    // The stage belongs to the fixture and outlives world, so the clips are disposed while the
    // field and the delay provider given to setup still exist.
    for (const auto& clip : clips) clip->dispose();
}

}  // namespace
}  // namespace tovinka::testing
