#pragma once

struct SDL_Window;

namespace tovinka::platform {

// Notices when the window's display connection is lost (the X server ended or went away). Xlib would
// end the process on the spot; watched, it returns instead, so the game can save before it ends.
class DisplayConnectionWatch {
public:
    // Watches the display of the window; nothing on a display that is not X11.
    static void watch(SDL_Window* window);
    // Whether the watched connection has been lost.
    static bool lost();
};

}  // namespace tovinka::platform
