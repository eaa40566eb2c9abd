#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovinka::platform {

// The options of the `tovinka` executable.
struct CommandLine {
    bool help = false;                // --help: print the usage and exit
    bool headless = false;            // --headless: no window, virtual clock
    bool verbose = false;             // --verbose: every log line on stderr, not only warnings and errors
    std::optional<double> seconds;    // --seconds S: stop after S seconds of game time
    std::optional<long long> frames;  // --frames N: stop after N frames
    std::string script;               // --script FILE
    std::string storage;              // --storage DIR: the app-storage folder
    std::string assets;               // --assets DIR: the install folder
    std::string screenshot;           // --screenshot FILE: written when the run ends
    std::string dumpTree;             // --dump-tree FILE: the display-tree listing, written when the run ends
    std::string device;               // --device ios:17.2 | android:13 | windows
    std::string server;               // --server URL: the save-transfer server
    std::optional<uint64_t> seed;     // --seed N
    std::vector<std::string> ads;     // --ad OUTCOME (repeatable): outcomes of the simulated ads in turn
    std::vector<std::string> tracking;  // --tracking WORD (repeatable): knobs of the tracking service
    std::vector<std::string> share;     // --share WORDS (repeatable): knobs of the share sheet

    // Parses argv; nullopt with `error` set when an option is unknown or malformed.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    // The usage text, including the script commands.
    static std::string usage();
};

}  // namespace tovinka::platform
