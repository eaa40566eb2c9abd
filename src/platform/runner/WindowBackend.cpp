/*
 * Shows the stage in an SDL window and feeds it with real input, in a loop that takes events, asks
 * the hook, runs one frame, draws it and sleeps until the next is due. Positions pass through
 * three spaces: window points are scaled to output pixels, native views are asked in those pixels,
 * and what they leave is converted to stage coordinates. A closed window or a lost display sets a
 * flag that allows one last frame, so the program can still react to the exit request. open() has
 * to succeed first, since the loop uses the window and renderer it creates.
 */
#include "platform/runner/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/runner/DisplayConnectionWatch.h"
#include "platform/runner/PointerGate.h"
#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {
namespace {

// The classic key code of an SDL key (see KeyboardEvent); 0 for a key without one.
uint32_t keyCodeOf(SDL_Keycode key) {
    // SDL's letter keys carry lower-case ASCII values, while the classic codes use upper case:
    // SDLK_c (99) becomes 67, the code of 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>('0' + (key - SDLK_0));
    // F1 to F12 follow each other in both numberings, giving 112 to 123.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint32_t>(112 + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_RETURN:
            return 13;
        // Left and right modifiers share one code, so the receiver cannot tell them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        default:
            return 0;
    }
}

}  // namespace

WindowBackend::WindowBackend(Stage& stage) : driver_(stage) {}

WindowBackend::~WindowBackend() {
    // A lost display takes the window with it; its handles are only given back with the process.
    if (DisplayConnectionWatch::lost()) return;
    // The order matters: destroying a renderer frees its textures, and a renderer needs its
    // window. The null checks cover an open() that failed halfway or never ran.
    if (texture_) SDL_DestroyTexture(texture_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// On failure it returns without undoing earlier stages; the destructor releases what was already
// created.
bool WindowBackend::open(std::string& error) {
    // Touches arrive as fingers; synthesised mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) Device::instance().setDesktopSize(mode.w, mode.h);
    // A 9:16 window that fits the screen.
    int height = 800;
    // A usable height of 800 gives a window of 405 by 720, and 1080 gives 450 by 800, because the
    // height never goes above 800.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::min(height, usable.h * 9 / 10);
    int width = height * 9 / 16;
    window_ = SDL_CreateWindow("tovinka", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    // Drawing in step with the screen is tried first; the software renderer is the fallback where
    // that cannot be had.
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    DisplayConnectionWatch::watch(window_);
    // SDL sends SDL_TEXTINPUT events only while text input is on, and handle() types into the
    // focused field from those.
    SDL_StartTextInput();
    // A missing sound device is logged but does not make open() fail.
    if (!AudioMixer::instance().openDevice()) Log::write("[Runner] no sound device: sound stays silent");
    // Gives the stage its first size. It has to come after the renderer exists, because the size
    // is read from it.
    resized();
    return true;
}

// The viewport is measured in output pixels, not window points, and the pointer code in handle()
// scales to the same unit.
void WindowBackend::resized() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    driver_.stage().setViewport(w, h);
    Device::instance().setWindowSize(w, h);
}

// Only a press may create an entry. A motion or release of a finger without one gives -1, which
// handle() ignores.
int WindowBackend::fingerFor(long long sdlFinger, bool pressing) {
    auto found = fingers_.find(sdlFinger);
    if (found != fingers_.end()) return found->second;
    if (!pressing) return -1;
    // The first finger down is the primary pointer (0); others take the lowest free id above it.
    int id = 0;
    // If ids 0 and 1 are held and 0 is lifted, its entry is erased and the next finger down
    // becomes 0 again, while the other keeps 1.
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[sdlFinger] = id;
    return id;
}

// `closing` is only ever set to true here, so one close event among many in a frame is enough to
// end the run.
void WindowBackend::handle(const SDL_Event& event, bool& closing) {
    Stage& stage = driver_.stage();
    switch (event.type) {
        case SDL_QUIT:
            Log::write("[Runner] the window is closed: the app ends");
            Lifecycle::instance().requestExit();
            closing = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    Lifecycle::instance().requestDeactivate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    Lifecycle::instance().requestActivate();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    resized();
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    stage.pointerLeave();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Motion and button events hold `which` at the same place in SDL's union, so this one
            // test serves all three types.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // Window points to output pixels (they differ on high-density screens).
            int ww = 1, wh = 1, ow = 1, oh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
            // In a window 450 points wide with 900 pixels of output, x = 100 becomes 200. The
            // double keeps the division from cutting off fractions.
            double px = (event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x) * double(ow) / ww;
            double py = (event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y) * double(oh) / wh;
            // The native layer comes first, so a pointer over an ad does not reach the game below.
            // Only the left button counts as a press.
            if (nativeViewTakes(px, py, event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT))
                break;
            Point p = stage.windowToStage(px, py);
            if (event.type == SDL_MOUSEMOTION) {
                stage.pointerMove(0, p.x, p.y);
            } else if (event.button.button == SDL_BUTTON_LEFT) {
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    // The gate is asked for presses alone; moves and releases go through, so a
                    // pointer pressed earlier can still be dragged and lifted.
                    if (PointerGate::reachesGame(stage, p.x, p.y)) stage.pointerDown(0, p.x, p.y);
                } else {
                    stage.pointerUp(0, p.x, p.y);
                }
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int finger =
                fingerFor(static_cast<long long>(event.tfinger.fingerId), event.type == SDL_FINGERDOWN);
            if (finger < 0) break;
            // SDL gives touch positions as fractions of the window, so 0.5 in a viewport 900
            // pixels wide is 450.
            const double fx = event.tfinger.x * stage.viewportWidth();
            const double fy = event.tfinger.y * stage.viewportHeight();
            if (nativeViewTakes(fx, fy, event.type == SDL_FINGERDOWN)) {
                // The id has to be given back on this path too, or it would stay taken after the
                // finger is gone.
                if (event.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(event.tfinger.fingerId));
                break;
            }
            Point p = stage.windowToStage(fx, fy);
            if (event.type == SDL_FINGERDOWN) {
                if (PointerGate::reachesGame(stage, p.x, p.y)) stage.pointerDown(finger, p.x, p.y);
            } else if (event.type == SDL_FINGERMOTION) {
                stage.pointerMove(finger, p.x, p.y);
            } else {
                stage.pointerUp(finger, p.x, p.y);
                fingers_.erase(static_cast<long long>(event.tfinger.fingerId));
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (auto field = stage.focus()) field->typeText(event.text.text);
            break;
        case SDL_KEYDOWN:
            // Backspace and Return edit the focused field and are then also sent to the stage as
            // key codes, in that order.
            if (auto field = stage.focus()) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) field->typeBackspace();
                if (event.key.keysym.sym == SDLK_RETURN) field->typeEnter();
            }
            // A key without a classic code gives 0 and is not reported.
            if (const uint32_t code = keyCodeOf(event.key.keysym.sym)) stage.keyDown(code);
            break;
        default:
            break;
    }
}

// A press is handed to the layer and may set something off there, so call this once per event; for
// moves and releases the layer is only asked whether it covers the point.
bool WindowBackend::nativeViewTakes(double x, double y, bool press) {
    auto& layer = NativeViewLayer::instance();
    const Stage& stage = driver_.stage();
    if (press) return layer.press(x, y, stage.viewportWidth(), stage.viewportHeight());
    return layer.covers(x, y, stage.viewportWidth(), stage.viewportHeight());
}

void WindowBackend::present() {
    driver_.renderer().render(driver_.stage());
    if (!driver_.renderer().pixels()) return;
    // The texture is kept between frames and made anew only when the rendered size changes, as
    // after a resize.
    if (!texture_ || textureWidth_ != driver_.renderer().width() ||
        textureHeight_ != driver_.renderer().height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        textureWidth_ = driver_.renderer().width();
        textureHeight_ = driver_.renderer().height();
        // Cairo's ARGB32 in native byte order is SDL's ARGB8888.
        texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     textureWidth_, textureHeight_);
    }
    if (!texture_) return;
    // The stride is passed along because a row of pixels in memory may be longer than its visible
    // width.
    SDL_UpdateTexture(texture_, nullptr, driver_.renderer().pixels(), driver_.renderer().stride());
    SDL_RenderClear(sdlRenderer_);
    SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
}

// Returns the number of frames run, including the last one after a close. Both limits are tested
// before a frame, so a frame limit of 0 runs none.
long long WindowBackend::run(const RunLimits& limits, FrameHook hook) {
    long long frames = 0;
    bool closing = false;
    uint64_t start = SDL_GetTicks64();
    // Due time in milliseconds since the start. Adding up periods, instead of sleeping a fixed
    // time per frame, keeps the cut-off fractions of each sleep from piling up.
    double nextFrameMs = 0;
    while (true) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && SDL_GetTicks64() - start >= *limits.seconds * 1000.0) break;
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event, closing);
        // Testing `closing` first keeps the exit from being requested a second time when the
        // window was already closed.
        if (!closing && DisplayConnectionWatch::lost()) {
            Log::warning("[Runner] the display connection is lost: the app ends");
            Lifecycle::instance().requestExit();
            closing = true;
        }
        // The hook runs after input and before the frame. When it returns false the run stops
        // without that frame, and it is not asked once closing has begun.
        if (!closing && hook && !hook()) break;
        driver_.runFrame();
        ++frames;
        // After the window closed, one frame delivers the exit notification; then the run ends.
        if (closing) break;
        present();
        nextFrameMs += driver_.framePeriodMs();
        double now = static_cast<double>(SDL_GetTicks64() - start);
        // A frame due at 600 when it is already 1000 is 400 late, so the schedule restarts at
        // 1000. If it were only 100 late, the frames would follow without sleep until the time is
        // made up.
        if (nextFrameMs > now) {
            SDL_Delay(static_cast<uint32_t>(nextFrameMs - now));
        } else if (now - nextFrameMs > 250) {
            nextFrameMs = now;  // after a stall, do not race to catch up
        }
    }
    return frames;
}

bool WindowBackend::screenshot(const std::string& path) {
    return driver_.screenshot(path);
}

}  // namespace tovinka::platform
