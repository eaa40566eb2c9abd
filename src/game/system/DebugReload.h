#pragma once

#include <cstdint>
#include <functional>

#include "data/DebugPreset.h"

namespace tovinka {
class Main;
}

namespace tovinka::system {

// The developer tools' ways to put the player state into a known state: each ends with a reload of the
// master data through the root's completion handler (a new debug manager and game manager, then the
// title), after which `done` runs when set. They are the root's own reload, so they take the root; the
// game must have started.
class DebugReload {
public:
    // Disposes the game manager, resets the player state and empties the log.
    static void resetAll(Main& main, std::function<void()> done = {});
    // Writes a full preset into a reset player state; a restored save disposes the game manager first
    // and adds its sheep to the new field, grown.
    static void preset(Main& main, data::DebugPreset::Kind kind, std::function<void()> done = {});
    // Every landmark at that level and grade, the rest of the player state kept; the log is emptied.
    static void landmarks(Main& main, uint32_t level, uint32_t grade, std::function<void()> done = {});

private:
    static void reload(Main& main, std::function<void()> afterHandler);
};

}  // namespace tovinka::system
