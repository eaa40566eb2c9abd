#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "autoplay/AutoPlayOptions.h"

namespace tovinka {
class Main;
}
namespace tovinka::platform {
class FrameDriver;
class Stage;
}  // namespace tovinka::platform

namespace tovinka::tools {

// The game booted headless on a scratch storage folder of its own (never the player's), from a new
// game, a copy of a save or a debug preset, with the balance log on for this run only.
class AutoPlayRun {
public:
    explicit AutoPlayRun(const AutoPlayOptions& options);
    // Ends the game and removes the scratch folder.
    ~AutoPlayRun();
    AutoPlayRun(const AutoPlayRun&) = delete;
    AutoPlayRun& operator=(const AutoPlayRun&) = delete;

    // Boots to the first scene and applies the start state; false with the reason.
    bool start(std::string& error);
    // Plays the days as the developer popup's batch does; afterDay sees the end of each day.
    void play(uint32_t days, const std::function<void(uint32_t day)>& afterDay);
    Main& main() { return *main_; }

private:
    // Runs frames until the condition holds; false when it did not within the limit or the game failed.
    bool runUntil(const std::function<bool()>& condition);

    AutoPlayOptions options;
    std::filesystem::path scratch;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::FrameDriver> driver;
    std::shared_ptr<Main> main_;
    std::string failure;
};

}  // namespace tovinka::tools
