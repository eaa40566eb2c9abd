/*
 * Checks what the farm's camera adds to the general one: a view stretched into the screen margins,
 * display tops that grow when the map is shorter than the view, and slides that centre a point.
 * build() replaces the fixture's camera with one holding the farm's limits; tests then issue
 * calls, run frames and read back the transform or the rectangles. The re-fit belongs to the frame
 * step, so a scale change is followed by frame() before the tops are read.
 */
#include "lib/MyMultiDraggable.h"

#include <vector>

#include "CameraFixture.h"

namespace tovinka::lib {
namespace {

// The display rectangle is 3146 + 3520 = 6666 wide and the limit rectangle 4006 + 4000 = 8006, so
// at these two scales they exactly fill the 640-wide view.
constexpr double kFarmMin = 640.0 / 6666;
constexpr double kFarmOverMin = 640.0 / 8006;

// The farm camera with the farm's rectangles over the fixture's target, on a given screen fit.
class MyMultiDraggableTest : public MultiDraggable::CameraFixture {
protected:
    void build(int adjY) {
        camera.reset();
        MyMultiDraggable::Screen screen{adjY, 640, 1120 + 2 * adjY};
        auto farm = std::make_unique<MyMultiDraggable>(target, layer, *stage, screen);
        my = farm.get();
        camera = std::move(farm);
        camera->setViewArea(0, 0, 1120, 640);
        // The arguments run top, left, bottom, right, which makes the display rectangle 4000 +
        // 3500 = 7500 high.
        camera->setDisplayArea(-3500, -3520, 4000, 3146);
        camera->setDisplayLimitArea(-3960, -4000, 4540, 4006);
        camera->setScaleLimit(kFarmMin, 1);
        // Has to follow setScaleLimit, which overwrites the over limits.
        camera->setScaleLimitOver(kFarmOverMin, 2);
    }

    MyMultiDraggable* my = nullptr;
};

TEST_F(MyMultiDraggableTest, TheViewReachesIntoTheLetterboxMargins) {
    build(80);
    EXPECT_EQ(camera->viewAreaRect(), (platform::Rect{0, -80, 640, 1280}));
    camera->setViewAreaRect({10, 20, 600, 1000});
    EXPECT_EQ(camera->viewAreaRect(), (platform::Rect{10, -60, 600, 1160}));
}

struct RefitCase {
    const char* name;
    int adjY;
    double scale;
    double displayTop;
    double limitTop;
};

// Both tops rise by view height / scale − 7500 when that is positive. With margins of 80 at scale
// 0.16 this is 1280 / 0.16 − 7500 = 500, giving −4000 and −4460.
TEST_F(MyMultiDraggableTest, TheTopsGrowUpwardWhileTheMapIsShorterThanTheView) {
    const std::vector<RefitCase> cases = {
        // 1120 / (640 / 6666) = 11665.5, so the tops move up by 11665.5 − 7500 = 4165.5.
        {"the resting minimum", 0, kFarmMin, -7665.5, -8125.5},
        {"below the minimum it is computed as at the minimum", 0, kFarmOverMin, -7665.5, -8125.5},
        {"above 1120 / 7500 the remembered tops apply", 0, 0.15, -3500, -3960},
        {"a taller view: 80 missing points at 0.16", 80, 0.16, -4000, -4460},
        {"the starting scale", 0, 0.65, -3500, -3960},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.adjY);
        camera->setScale(c.scale);
        frame();
        EXPECT_NEAR(camera->displayAreaRect().y, c.displayTop, 1e-6);
        EXPECT_NEAR(camera->displayLimitAreaRect()->y, c.limitTop, 1e-6);
        EXPECT_NEAR(camera->displayAreaRect().bottom(), 4000, 1e-6) << "the bottoms stay";
        EXPECT_NEAR(camera->displayLimitAreaRect()->bottom(), 4540, 1e-6);
        // The growth is computed from the remembered tops, not added to the last result, so
        // zooming in restores them exactly.
        camera->setScale(0.5);
        frame();
        EXPECT_NEAR(camera->displayAreaRect().y, -3500, 1e-6) << "zoomed in again, the tops return";
        EXPECT_NEAR(camera->displayLimitAreaRect()->y, -3960, 1e-6);
    }
}

TEST_F(MyMultiDraggableTest, TheTopReFitRunsBeforeTheForcedAdjustmentOfTheSameFrame) {
    build(0);
    camera->enableForceAdjust = true;
    camera->setScale(kFarmMin);
    camera->moveTo(0, 1000);
    frame();
    // With the grown top (-8125.5) the map's limit top is pushed up to the view's top; with the
    // remembered one the bottom rule would have won at 684.1.
    EXPECT_NEAR(y(), 8125.5 * kFarmMin, 1e-6);
}

TEST_F(MyMultiDraggableTest, SlideToCentresTheTargetPointOnTheDisplay) {
    struct Case {
        int adjY;
        platform::Point point;  // target-local
    };
    for (const Case& c : {Case{0, {100, 200}}, Case{80, {-1000, 1500}}}) {
        SCOPED_TRACE(c.adjY);
        build(c.adjY);
        camera->setScale(0.5);
        // The camera adds half the screen to the position it is given: 320 across and (1120 + 2 ·
        // adjY) / 2 down, which is 640 for margins of 80.
        camera->slideTo(-c.point.x * 0.5, -c.point.y * 0.5);
        frames(10);
        EXPECT_NEAR(onStage(c.point).x, 320, 1e-9);
        EXPECT_NEAR(onStage(c.point).y, 560 + c.adjY, 1e-9);
    }
    build(0);
    camera->setScale(0.5);
    // The centred x would be −1573 + 320 = −1253, leaving the right edge at 320; the glide ends at
    // −933 instead, with that edge at 640.
    camera->slideTo(-3146 * 0.5, 0);  // the display rectangle's right edge would come to the middle
    frames(10);
    EXPECT_NEAR(x() + 3146 * 0.5, 640, 1e-9) << "the display limit stops the glide at the view's edge";
}

TEST_F(MyMultiDraggableTest, TheFarmsStartingViewStaysPut) {
    build(0);
    camera->enableForceAdjust = true;
    camera->setScale(0.65);
    // At 0.65 the display rectangle then reaches from −105 to 4770 down the view and from −2853 to
    // 1479.9 across it, so the forced adjustment finds no gap to close.
    camera->moveTo(-565, 2170);
    frames(3);
    EXPECT_DOUBLE_EQ(x(), -565);
    EXPECT_DOUBLE_EQ(y(), 2170);
    EXPECT_DOUBLE_EQ(scale(), 0.65);
}

TEST_F(MyMultiDraggableTest, WithoutItsRectanglesTheReFitIsSkippedWithOneLogLine) {
    camera.reset();
    camera = std::make_unique<MyMultiDraggable>(target, layer, *stage, MyMultiDraggable::Screen{});
    camera->setViewArea(0, 0, 1120, 640);
    platform::Log::clearHistory();
    frames(3);
    size_t lines = 0;
    for (const auto& line : platform::Log::history()) lines += line.find("no top re-fit") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    camera->slideTo(-1400, -1500);
    frames(10);
    EXPECT_NEAR(x(), -1400 + 320, 1e-9) << "the camera itself still works, half the display added";
}

}  // namespace
}  // namespace tovinka::lib
