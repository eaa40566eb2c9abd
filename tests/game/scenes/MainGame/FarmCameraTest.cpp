/*
 * Runs the farm scene as a whole and checks the camera over its field: the starting view,
 * dragging, pinching, moving to a landmark or a sheep, and leaving. Touches go in through the
 * stage, frames carry them to the camera, and results are read from the field's position and
 * scale. The camera also affects other parts, so the tests watch the game manager's frame step,
 * the animation switches of the field model and the area name in the header. The fixture holds its
 * own references to scene and field, which a test must drop before it can see them destroyed.
 */
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "Pro.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "support/ShellFixture.h"
#include "lib/MyMultiDraggable.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TouchEvent.h"
#include "scenes/Common/Header.h"
#include "scenes/MainGame/Field/AreaBack.h"
#include "scenes/MainGame/Field/Field.h"
#include "scenes/MainGame/Field/FieldDraggableLayer.h"
#include "scenes/MainGame/GameScene.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::GameScene;

// The farm scene started from the title, with its camera over the field.
class FarmCameraTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        boot();
        // Taken before the farm scene exists, so that a later test can compare the stage after
        // leaving the farm with this state.
        stageTouchEndListeners = countTouchEndListeners();
        // The opening tutorial would hold the farm still.
        main->pro->progress().finish(Tutorial::Op);
        main->sceneController->toScene("GameScene");
        // Scene changes take several frames, so the wait is bounded at 120. The curtain must be
        // gone as well before the scene is picked up for the tests.
        ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
        ASSERT_TRUE(curtainGone());
        scene = std::dynamic_pointer_cast<GameScene>(main->sceneController->currentScene());
        ASSERT_TRUE(scene);
        ASSERT_TRUE(scene->multiDraggable);
        field = scene->fieldDraggableLayer->field;
    }

    // The screen goes with the game, never after it.
    void TearDown() override {
        // A test may already have dropped these references; resetting an empty pointer does
        // nothing.
        scene.reset();
        field.reset();
        ShellFixture::TearDown();
    }

    bool countTouchEndListeners() const { return stage->hasEventListener(platform::TouchEvent::TOUCH_END); }
    // How many frames ran the game manager's frame step since the last call.
    uint32_t gameManagerFrames() {
        // The notice hold serves as a frame counter: it is set to 100000, and each manager frame
        // is expected to take one off. A hold of 99998 therefore means 2 frames. The first call in
        // a test only sets the start value, and its result means nothing.
        const uint32_t ran = 100000 - main->pro->wallet().noticeHoldFrames();
        main->pro->wallet().holdNotices(100000);
        return ran;
    }
    // Reads through the scene pointer, so it may be used only while the fixture still holds the
    // scene.
    lib::MyMultiDraggable& camera() { return *scene->multiDraggable; }
    data::FieldManager& fieldManager() { return *main->gameManager->fieldManager; }

    std::shared_ptr<GameScene> scene;
    std::shared_ptr<scenes::MainGame::Field::Field> field;
    bool stageTouchEndListeners = false;
};

TEST_F(FarmCameraTest, EveryVisitStartsFromTheFarmsStartingView) {
    EXPECT_DOUBLE_EQ(field->scaleY(), 0.65);
    EXPECT_DOUBLE_EQ(field->x(), -565);
    EXPECT_DOUBLE_EQ(field->y(), 2170);
    // The view is 640 wide and grows by adjY at both the top and the bottom, which is why its y
    // starts at -adjY.
    EXPECT_EQ(camera().viewAreaRect(), (platform::Rect{0, -1.0 * main->adjY, 640, 1120.0 + 2 * main->adjY}));
    EXPECT_EQ(camera().displayAreaRect(), (platform::Rect{-3520, -3500, 6666, 7500}));
    EXPECT_EQ(*camera().displayLimitAreaRect(), (platform::Rect{-4000, -3960, 8006, 8500}));
    // At the resting minimum the 6666 wide display area just fills the 640 wide view, about 0.096.
    // The overshoot minimum uses the 8006 wide limit area in the same way, about 0.080.
    EXPECT_DOUBLE_EQ(camera().minScale(), 640.0 / 6666);
    EXPECT_DOUBLE_EQ(camera().maxScale(), 1);
    EXPECT_DOUBLE_EQ(camera().minOverScale(), 640.0 / 8006);
    EXPECT_DOUBLE_EQ(camera().maxOverScale(), 2);
    EXPECT_TRUE(camera().enableForceAdjust);
    auto viewArea = scene->getChildByName("fieldViewArea");
    ASSERT_TRUE(viewArea);
    EXPECT_FALSE(viewArea->visible());
    // The field lies under the buttons and above the backdrop.
    const int layerAt = scene->getChildIndex(scene->fieldDraggableLayer.get());
    // A higher child index is drawn later and so lies on top.
    EXPECT_LT(layerAt, scene->getChildIndex(scene->getChildByName("header").get()));
    EXPECT_GT(layerAt, scene->getChildIndex(scene->getChildByName("ground").get()));
    EXPECT_TRUE(fieldManager().enableSheepAnimation);
    EXPECT_TRUE(fieldManager().enableWoolAnimation);
}

TEST_F(FarmCameraTest, AOneFingerDragPansTheFieldAndFlingsIt) {
    const double x0 = field->x(), y0 = field->y();
    stage->pointerDown(3, 300, 500);
    frame();
    // The offsets are measured from the start point, so the whole drag is 120 in each direction,
    // not 30 + 70 + 120.
    for (double d : {30, 70, 120}) {
        stage->pointerMove(3, 300 + d, 500 + d);
        frame();
    }
    stage->pointerUp(3, 420, 620);
    frames(15);
    EXPECT_GT(field->x(), x0 + 120) << "panned by the drag, then flung further";
    EXPECT_GT(field->y(), y0);
    // The top edge of the display area is at -3500, scaled to -2275, and may not drop below the
    // view's top at -adjY, so y ends at 2275 - adjY. The drag alone would carry the field from
    // 2170 to 2290, past that limit, so it has to glide back.
    EXPECT_DOUBLE_EQ(field->y(), 3500 * 0.65 - main->adjY) << "glided back: the display top on the view's top";
    EXPECT_DOUBLE_EQ(field->scaleY(), 0.65);
}

TEST_F(FarmCameraTest, APinchZoomsOutSpringsBackAndTheFarmStandsStillInTheZoomFrames) {
    // Starts the frame count afresh, so frames from the scene's start are not included.
    gameManagerFrames();
    stage->pointerDown(0, 120, 500);
    stage->pointerDown(1, 520, 500);
    frame();
    // One pixel is too little to count as zooming: the farm still gets both of its frames.
    stage->pointerMove(1, 521, 500);
    frame();
    EXPECT_EQ(gameManagerFrames(), 2u);
    // Each step brings the fingers 100 pixels closer and is expected to halve the scale: 0.65,
    // 0.325, 0.1625, 0.08125. The last value lies between the overshoot minimum of about 0.080 and
    // the resting minimum of about 0.096, so releasing it must cause a spring back.
    for (double at : {421, 321, 221}) {  // three steps of half the scale
        stage->pointerMove(1, at, 500);
        frame();
    }
    EXPECT_EQ(gameManagerFrames(), 0u) << "no game manager frame while the camera zooms";
    EXPECT_NEAR(field->scaleY(), 0.65 / 8, 1e-12);
    EXPECT_FALSE(fieldManager().enableSheepAnimation) << "below 0.3 the sprites do not redraw";
    EXPECT_FALSE(fieldManager().enableWoolAnimation);
    stage->pointerUp(1, 221, 500);
    stage->pointerUp(0, 120, 500);
    frame();
    EXPECT_FALSE(scene->isZooming()) << "the zoom state lasts only within the camera's frame";
    EXPECT_EQ(gameManagerFrames(), 1u) << "the release frame only ends the gesture";
    frame();
    EXPECT_DOUBLE_EQ(field->scaleY(), 640.0 / 6666) << "one spring-back step onto the resting minimum";
    EXPECT_EQ(gameManagerFrames(), 0u);
    frames(5);
    EXPECT_EQ(gameManagerFrames(), 5u);
    // The three pinch frames and the single spring-back frame are logged as separate runs, because
    // a frame without zooming lies between them.
    EXPECT_TRUE(platform::Log::contains("GameScene: the field stood still for 3 zoom frames"));
    EXPECT_TRUE(platform::Log::contains("GameScene: the field stood still for 1 zoom frames"));

    // Zoomed in again past 0.3 the sprites animate.
    camera().setScale(0.3);
    // A scale of exactly 0.3 already counts as animated.
    frame();
    EXPECT_TRUE(fieldManager().enableSheepAnimation);
    EXPECT_TRUE(fieldManager().enableWoolAnimation);
}

TEST_F(FarmCameraTest, TheFieldModelIsAttachedToTheFieldWhileTheFarmIsShown) {
    EXPECT_TRUE(fieldManager().hasClip);
    EXPECT_EQ(fieldManager().mcField, field.get());
    EXPECT_FALSE(scene->isZooming());
    // A newly built Field shows how many children the sheep layer has of its own. On the live
    // field, one child for each sheep and each wool of the model comes on top.
    const int placed = scenes::MainGame::Field::Field().sheepLayer->numChildren();
    EXPECT_EQ(field->sheepLayer->numChildren(),
              placed + static_cast<int>(fieldManager().allSheep.size() + fieldManager().allWools.size()));
    main->sceneController->toScene("TitleScene");
    ASSERT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 120));
    EXPECT_FALSE(fieldManager().hasClip);
    EXPECT_EQ(fieldManager().mcField, nullptr);
    // The fixture's reference keeps the old field alive after its scene has ended, so its layer
    // can still be counted.
    EXPECT_EQ(field->sheepLayer->numChildren(), placed) << "nothing of the model stays on the left field";
}

TEST_F(FarmCameraTest, LeavingTheFarmTakesTheCameraOffTheStage) {
    camera().setScale(0.4);
    camera().moveTo(-300, 1200);
    const double leftX = camera().tx(), leftY = camera().ty();
    // The weak pointer watches the field without owning it. Both fixture references go before the
    // scene change; otherwise the field would stay alive and expired() could not become true.
    std::weak_ptr<scenes::MainGame::Field::Field> oldField = field;
    field.reset();
    scene.reset();
    main->sceneController->toScene("TitleScene");
    ASSERT_TRUE(runUntil([this] { return startedScene() == "TitleScene"; }, 120));
    EXPECT_TRUE(oldField.expired());
    EXPECT_EQ(countTouchEndListeners(), stageTouchEndListeners);
    // The player state keeps the view the farm was left with.
    EXPECT_DOUBLE_EQ(main->pro->screens().draggableX(), leftX);
    EXPECT_DOUBLE_EQ(main->pro->screens().draggableY(), leftY);
    EXPECT_DOUBLE_EQ(main->pro->screens().draggableScale(), 0.4);
    // The gesture is sent once the camera is gone. No result is checked: the test passes if the
    // touches and the following frames run through without reaching the destroyed camera.
    stage->pointerDown(0, 300, 300);
    stage->pointerMove(0, 350, 350);
    stage->pointerUp(0, 350, 350);
    stage->pointerLeave();
    frames(3);
}

// The first object of that name under the container, depth first.
platform::DisplayObject* findNamed(platform::DisplayObjectContainer& in, const std::string& name) {
    // The container itself is not compared, and a matching child is returned before its own
    // children are searched. The result is owned by the display tree and is null if no name
    // matches.
    for (const auto& child : in.children()) {
        if (child->name() == name) return child.get();
        if (child->isContainer()) {
            if (auto* found = findNamed(static_cast<platform::DisplayObjectContainer&>(*child), name)) return found;
        }
    }
    return nullptr;
}

// Won from a capsule, granted or graded up, a landmark is brought into view: the camera's position for
// it puts the landmark's picture between the header and the footer.
TEST_F(FarmCameraTest, TheCameraMovedToALandmarkShowsThatLandmark) {
    const std::vector<std::pair<uint32_t, std::string>> landmarks = {
        {51, "signboard"}, {52, "well"},          {53, "silo"},         {54, "duck"},       {55, "windmill"},
        {56, "flower"},    {57, "tractorAndField"}, {58, "mole"},       {59, "pumpWindmill"}, {60, "tree"},
        {61, "shop"},      {62, "woodStump"},     {63, "swing"},        {64, "boatHouse"},  {65, "waterWheel"},
        {66, "bell"},      {67, "fishing"},       {68, "field"},        {69, "chicken"},    {70, "statue"},
    };
    // The farm between the header's and the footer's panels.
    const platform::Rect view{0, 130, 640, 860};
    // The view reaches from y 130 to y 990. Each pass starts from where the previous landmark left
    // the camera, so the result must not depend on the starting view.
    for (const auto& [no, name] : landmarks) {
        SCOPED_TRACE(name);
        scene->moveScreenToDecoration(no);
        // One frame passes so that the new camera position is in effect before the picture is
        // measured.
        frame();
        auto* picture = findNamed(*field, name);
        ASSERT_NE(picture, nullptr);
        // The bounds are taken in stage coordinates, so the field's offset and scale are already
        // included. Only the centre has to be in view, since a wide landmark may stick out at the
        // edges.
        const platform::Rect seen = picture->getBounds(stage.get());
        const double cx = seen.x + seen.width / 2, cy = seen.y + seen.height / 2;
        EXPECT_TRUE(view.contains(cx, cy)) << "the landmark's centre is at " << cx << " " << cy;
    }
}

TEST_F(FarmCameraTest, TheHeaderNamesThePastureWhoseMarkTheFieldHoldsNow) {
    ASSERT_FALSE(fieldManager().allSheep.empty());
    // Moving to the first sheep brings the first pasture into view, which the header check below
    // relies on.
    scene->moveScreenToSheep(*fieldManager().allSheep.front());
    frame();
    EXPECT_EQ(scene->header->areaName()->currentLabel(), "first_area");
    // A mark taken out of its pasture names it no more; put back, it does again.
    const auto& back = field->areaBacks[0];
    // This copy of the pointer keeps the mark in hand while it is off its parent, so the same
    // object can be put back.
    const auto mark = back->viewingArea;
    ASSERT_TRUE(mark);
    back->removeChild(mark.get());
    frame();
    // With no pasture's mark to go by, the header falls back to "all".
    EXPECT_EQ(scene->header->areaName()->currentLabel(), "all");
    back->addChild(mark);
    frame();
    EXPECT_EQ(scene->header->areaName()->currentLabel(), "first_area");
}

}  // namespace
}  // namespace tovinka::testing
