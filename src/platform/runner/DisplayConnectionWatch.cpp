#include "platform/runner/DisplayConnectionWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

std::atomic<bool> connectionLost{false};

int onIoError(Display*) {
    connectionLost = true;
    return 0;
}

// Returning here keeps Xlib from calling exit(); the dead display's calls return at once from now on.
void onIoErrorExit(Display*, void*) {
    connectionLost = true;
}

}  // namespace

void DisplayConnectionWatch::watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(onIoError);
    XSetIOErrorExitHandler(info.info.x11.display, onIoErrorExit, nullptr);
    Log::write("[Runner] the X11 display connection is watched");
}

bool DisplayConnectionWatch::lost() {
    return connectionLost;
}

}  // namespace tovinka::platform
