/*
 * Feeds real SDL mouse events to an open window and checks who receives them while a native card
 * is up. A press travels from SDL's event queue through one run of the window to the card's
 * callback, which notes the region hit. The listener on the stage must count nothing.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/runner/WindowBackend.h"
#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {
namespace {

// In a window, a press over a native view goes to the view and never reaches the stage.
TEST(NativeViewInputTest, APressOverACardGoesToItsCloseMarkOrBodyNotToTheStage) {
    Log::setEchoToStderr(false);
    Clock::instance().reset(Clock::Mode::Real);
    auto stagePtr = std::make_shared<Stage>();
    Stage& stage = *stagePtr;
    stage.setFrameRate(30);
    WindowBackend window(stage);
    std::string error;
    // Without a display no window can open, and the test is skipped instead of failed.
    if (!window.open(error)) GTEST_SKIP() << error;
    int stagePresses = 0;
    stage.addEventListener(MouseEvent::MOUSE_DOWN, [&stagePresses](Event&) { ++stagePresses; });
    std::optional<NativeViewLayer::Region> pressed;
    auto& layer = NativeViewLayer::instance();
    layer.clear();
    NativeViewLayer::View card;
    card.kind = NativeViewLayer::Kind::VideoCard;
    card.label = "Rewarded video";
    card.onPress = [&pressed](NativeViewLayer::Region region) { pressed = region; };
    layer.add(card);

    auto press = [&](double x, double y) {
        // SDL numbers windows from 1, so this is the window opened above as long as the process
        // opened no other before it.
        SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
        int ww = 1, wh = 1;
        if (sdlWindow) SDL_GetWindowSize(sdlWindow, &ww, &wh);
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        // SDL gives positions in window units, so stage positions are scaled. At a stage width of
        // 640 in a window 480 wide, x 320 becomes 240.
        event.button.x = static_cast<int>(x * ww / stage.viewportWidth());
        event.button.y = static_cast<int>(y * wh / stage.viewportHeight());
        // The event is queued before the run starts, so the single frame allowed finds it.
        SDL_PushEvent(&event);
        window.run(RunLimits{1, std::nullopt}, nullptr);
    };
    const Rect mark = NativeViewLayer::closeMark(stage.viewportWidth(), stage.viewportHeight());
    press(stage.viewportWidth() / 2.0, stage.viewportHeight() / 2.0);
    ASSERT_TRUE(pressed.has_value());
    EXPECT_EQ(*pressed, NativeViewLayer::Region::Body);
    press(mark.x + mark.width / 2, mark.y + mark.height / 2);
    EXPECT_EQ(*pressed, NativeViewLayer::Region::Close);
    EXPECT_EQ(stagePresses, 0);
    // The layer outlives this test and the card's callback refers to a local variable, so the card
    // must go before the function returns.
    layer.clear();
}

}  // namespace
}  // namespace tovinka::platform
