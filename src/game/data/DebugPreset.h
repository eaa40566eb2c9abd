#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tovinka {
class Pro;
}

namespace tovinka::data {

// The developers' test saves: two test states (a mid game and a late game, both starting as a first
// run) and two restored player saves, written into a player state that was just reset, and the
// landmark presets that rewrite only the landmarks.
class DebugPreset {
public:
    enum class Kind { Ed1, Ed2, Restore1, Restore2 };
    // A kind and the count of its sheep that a restored save adds to the field after the reload.
    using SheepCount = std::pair<uint32_t, uint32_t>;

    // "ed1", "ed2", "restore1", "restore2"; none for any other name.
    static std::optional<Kind> fromName(std::string_view name);
    static const char* name(Kind kind);
    // The restored saves keep no first run: they dispose the game manager, clear isFirstTime and set
    // every date to the sentinel; the test states leave the first run to the reload.
    static bool isRestore(Kind kind);

    // Writes the preset into a player state fresh from resetData (money and stones are added to it);
    // a restored save first clears isFirstTime and the dates.
    static void write(Kind kind, Pro& pro);
    // The sheep the restored saves add, grown, once the new field exists; none for the test states.
    static std::vector<SheepCount> sheepAfterReload(Kind kind);
    // Every landmark 51 to 70 at that level and grade, with the all-upgraded and second completion marks
    // cleared.
    static void writeLandmarks(Pro& pro, uint32_t level, uint32_t grade);
};

}  // namespace tovinka::data
