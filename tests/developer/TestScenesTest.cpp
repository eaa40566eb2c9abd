/*
 * Drives the developer screens on a booted game and reads the results back from labels, the log
 * and the field's sheep list. The fixture boots before a test body runs, so main and stage are
 * ready for use. The sample scene gets frames and key codes, a bare clip checks the text of an
 * object dump, and the camera screen is worked first by direct calls, then by a pointer press on
 * the stage. Scenes put on the stage are disposed before they are removed from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Sheep.h"
#include "lib/MyMultiDraggable.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/DummyObject.h"
#include "scenes/SampleScene.h"
#include "scenes/TestMC.h"
#include "scenes/ZoomMC.h"
#include "support/ShellFixture.h"
#include "system/SceneController.h"

namespace tovinka::scenes {
namespace {

class TestScenesTest : public testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        boot();
    }
    static std::string text(const platform::DisplayObject* field) {
        const auto* t = dynamic_cast<const platform::TextField*>(field);
        return t ? t->text() : "<none>";
    }
};

TEST_F(TestScenesTest, TheSampleSceneRunsOnlyItsSpritesAndPrintsKeysByName) {
    auto scene = std::make_shared<SampleScene>();
    stage->addChild(scene);
    ASSERT_NE(scene->guide, nullptr);
    EXPECT_FALSE(scene->guide->graphics().empty()) << "the stage's centre lines";
    EXPECT_FALSE(scene->guide->mouseEnabled());
    auto clock = scene->getChildAs<platform::MovieClip>("clock");
    ASSERT_NE(clock, nullptr);
    auto mask = clock->getChildAs<platform::Sprite>("ougiMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_NE(scene->effect, nullptr);
    EXPECT_NE(scene->grass, nullptr);

    const double elapsed = main->pro->clock().totalElapsedSec();
    platform::Event frame(platform::Event::ENTER_FRAME);
    for (int i = 0; i < 60; ++i) scene->play_loop(frame);
    EXPECT_EQ(main->pro->clock().totalElapsedSec(), elapsed) << "the farm does not advance";

    struct Key {
        uint32_t code;
        std::string logged;
    };
    // Codes with a name print as number and name, such as "32 space"; 65 has none here and prints
    // as the bare number.
    const std::vector<Key> keys = {{17, "17 ctrl"}, {32, "32 space"}, {37, "37 ←"}, {38, "38 ↑"},
                                   {39, "39 →"},    {40, "40 ↓"},     {65, "65"}};
    for (const Key& k : keys) {
        EXPECT_EQ(SampleScene::keyText(k.code), k.logged);
        // Empties the history so that a match can come only from this key press.
        platform::Log::clearHistory();
        stage->keyDown(k.code);
        EXPECT_TRUE(platform::Log::contains("SampleScene: key " + k.logged)) << k.logged;
    }
    // The scene stays on the stage here, so the silence after the next key comes from dispose()
    // and not from removal.
    scene->dispose();
    platform::Log::clearHistory();
    stage->keyDown(32);
    EXPECT_FALSE(platform::Log::contains("SampleScene: key")) << "a disposed scene hears no keys";
    stage->removeChild(scene.get());
}

TEST_F(TestScenesTest, TraceObjInfoListsTheFrameAndEachChildsPlacement) {
    platform::MovieClip clip;
    auto child = std::make_shared<platform::Sprite>();
    child->setName("kid");
    child->setX(3);
    child->setY(-4.5);
    child->setAlpha(0.5);
    clip.addChild(child);
    // The child's values run index 0, name kid, x 3, y -4.5, a 0 the test leaves unset, then alpha
    // 0.5. The frame number is read from the clip, so its starting value does not matter.
    EXPECT_EQ(SampleScene::traceObjInfo(clip),
              "frame: " + std::to_string(clip.currentFrame()) + "\ni:0 kid,3,-4.5,0,0.5");
}

TEST_F(TestScenesTest, TheCameraTestStartsOnTheNewAreaAndHandsTheCameraToADraggedObject) {
    auto screen = TestMC::create(*main);
    ASSERT_NE(screen->mc, nullptr);
    ZoomMC& zoom = *screen->mc;
    ASSERT_NE(zoom.dummyObject, nullptr);
    EXPECT_EQ(text(zoom.dummyObject->getChildByName("test").get()), DummyObject::TEXT);
    EXPECT_EQ(zoom.getChildByName("backgroundLayer")->alpha(), 0);
    ASSERT_NE(zoom.newAreaButton, nullptr);
    EXPECT_TRUE(zoom.newAreaButton->visible());
    EXPECT_TRUE(screen->multiDraggable->isEnabled());
    screen->changeFinalMap();
    EXPECT_FALSE(zoom.newAreaButton->visible());

    zoom.tapDown();
    EXPECT_EQ(text(zoom.debugLabel1), "tap: 1");
    EXPECT_EQ(text(zoom.debugLabel2), "TAP DOWN");
    EXPECT_FALSE(screen->multiDraggable->isEnabled()) << "the owner's tapObject stops the camera";
    screen->releaseObject();
    EXPECT_TRUE(screen->multiDraggable->isEnabled());
    zoom.tapMove(12, 34);
    EXPECT_EQ(text(zoom.debugLabel2), "TAP MOVE @ (12, 34)");
    zoom.tapUp();
    EXPECT_EQ(text(zoom.debugLabel2), "TAP UP @ Failed") << "no release function";
    // The label follows this function's answer: accepting just "aaa" and reading Success shows
    // that tapUp() passes that name.
    zoom.sheepReleaseFunc = [](const std::string& name) { return name == "aaa"; };
    zoom.tapUp();
    EXPECT_EQ(text(zoom.debugLabel2), "TAP UP @ Success");
    screen->playLoop();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and ignores the coordinates.
    EXPECT_EQ(text(screen->debugLabel5).rfind("mc: (", 0), 0u);
    screen->dispose();
}

TEST_F(TestScenesTest, ATapOnTheCameraTestsTargetMakesAnEmptyFieldSheep) {
    auto screen = TestMC::create(*main);
    stage->addChild(screen);
    ASSERT_NE(screen->mc->dummyObject, nullptr);
    // The bounds are taken in the stage's space because the pointer calls use stage coordinates;
    // the press goes to their centre.
    const platform::Rect bounds = screen->mc->dummyObject->getBounds(stage.get());
    const double x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
    const size_t fieldSheep = main->gameManager->fieldManager->allSheep.size();

    stage->pointerDown(0, x, y);
    frame();
    ASSERT_NE(screen->tappedSheep, nullptr);
    EXPECT_GE(screen->tapStartMs, 0);
    EXPECT_EQ(screen->tappedSheep->v(), -1) << "on no tile";
    EXPECT_EQ(main->gameManager->fieldManager->allSheep.size(), fieldSheep) << "registered nowhere";
    stage->pointerUp(0, x, y);
    frame();
    // -1 marks that no tap is under way; while the pointer was down the value was 0 or more.
    EXPECT_EQ(screen->tapStartMs, -1);
    EXPECT_EQ(text(screen->debugLabel4), "END");
    screen->dispose();
    stage->removeChild(screen.get());
}

}  // namespace
}  // namespace tovinka::scenes
