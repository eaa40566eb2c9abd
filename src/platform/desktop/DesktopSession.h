#pragma once

namespace tovinka::platform {

// Whether the program runs in a real desktop window, where the system clipboard and browser are used;
// headless runs (no video, or SDL's dummy and offscreen drivers) use the in-process stand-ins.
class DesktopSession {
public:
    // True once the window backend has started SDL video on a real display.
    static bool hasWindow();
};

}  // namespace tovinka::platform
