#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovinka::platform {

// The developer log: one UTF-8 line per entry, to a file once opened and, for warnings and errors (every
// line when verbose), to stderr. Lines are never shown to the player.
class Log {
public:
    // Writes one line; line breaks inside the text are written as \n and \r, so an entry stays one line.
    static void write(std::string_view line);
    // Writes one line of something that went wrong but was handled (a missing file, a refused write).
    static void warning(std::string_view line);
    // Writes one line of something that went wrong and loses or skips part of the game's work.
    static void error(std::string_view line);
    // The size at which the log file is moved aside to "<path>.1" (one previous file is kept).
    static constexpr uintmax_t kDefaultFileLimit = 5u << 20;

    // Also appends every later line to this file (its folder is created); false when it cannot be opened.
    static bool openFile(const std::string& path);
    // Sets the size at which the file is moved aside (tests use small ones).
    static void setFileLimit(uintmax_t bytes);
    // Stops writing to the file.
    static void closeFile();
    // Whether lines also go to stderr (on by default).
    static void setEchoToStderr(bool echo);
    // Whether every line goes to stderr, not only warnings and errors (off by default).
    static void setVerbose(bool verbose);
    // Prefixes each line with "[frame N] " when set (headless runs); null turns it off.
    static void setFrameCounter(std::function<long long()> counter);
    // The frame counter's value, or -1 when none is set.
    static long long currentFrame();
    // Every line written since start or the last clearHistory().
    static const std::vector<std::string>& history();
    // Forgets the kept lines.
    static void clearHistory();
    // Whether any kept line contains the text.
    static bool contains(std::string_view text);
};

}  // namespace tovinka::platform
