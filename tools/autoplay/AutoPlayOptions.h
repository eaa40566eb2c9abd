#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovinka::tools {

// The command line of the auto-play runner.
struct AutoPlayOptions {
    uint32_t days = 30;
    uint64_t seed = 1;
    // "new", or one of the debug presets.
    std::string preset = "new";
    // A save database to start from (a copy is played; the file itself is never opened for writing).
    std::string save;
    std::string csv;
    std::string chart;
    std::string log;
    std::string assets;
    bool quiet = false;
    bool help = false;

    static constexpr uint32_t MAX_DAYS = 100'000;

    // The options, or none with the reason in error.
    static std::optional<AutoPlayOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};

}  // namespace tovinka::tools
