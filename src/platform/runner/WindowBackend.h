#pragma once

#include <map>
#include <string>

#include "platform/runner/Backend.h"
#include "platform/runner/FrameDriver.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace tovinka::platform {

// A resizable, phone-shaped SDL window on the real clock: the mouse is finger 0, touches are
// fingers; focus gives the lifecycle's activate and deactivate, closing the window gives exit.
class WindowBackend : public Backend {
public:
    // Drives the stage; open() must succeed before run().
    explicit WindowBackend(Stage& stage);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Opens the window and the sound device; false with `error` set when there is no display.
    bool open(std::string& error);
    long long run(const RunLimits& limits, FrameHook hook) override;
    void closeApp() override { driver_.runExitFrame(); }
    bool screenshot(const std::string& path) override;

private:
    void handle(const SDL_Event& event, bool& closing);
    void resized();
    void present();
    int fingerFor(long long sdlFinger, bool pressing);
    // Whether a native view (an ad) takes the pointer at these window pixels; a press goes to it.
    bool nativeViewTakes(double x, double y, bool press);

    FrameDriver driver_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    std::map<long long, int> fingers_;  // SDL finger id to the stage's finger id
};

}  // namespace tovinka::platform
