#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <filesystem>

#include "platform/files/RotatingFile.h"

namespace tovinka::platform {
namespace {

struct LogState {
    RotatingFile file;
    uintmax_t fileLimit = Log::kDefaultFileLimit;
    bool echo = true;
    bool verbose = false;
    std::function<long long()> frameCounter;
    std::vector<std::string> history;
    // Lines dropped from the history, kept with their buffers so that later lines reuse them: a game
    // that logs on a hot path allocates nothing once the buffers have grown.
    std::vector<std::string> spare;
    bool madeSpares = false;
};

LogState& state() {
    static LogState s;
    return s;
}

// Keeps memory bounded in long runs; expect-log only needs recent lines. With the spare buffers it holds
// at most one and a half times this many lines, about 2.5 MB with their room: a full farm logging each
// sale reaches it within the first 25,000 frames, so a long run's memory stops growing early.
constexpr size_t kHistoryLimit = 10000;
// The room each line buffer gets when it is made: the frame prefix and a sale or status line fit, so a
// reused buffer does not grow when a longer line follows a shorter one. A longer line still grows its
// buffer, which keeps that room.
constexpr size_t kLineRoom = 160;
// The line buffers made with the first line: a few minutes of a full farm's lines, so that a reader
// who empties the history now and then finds a buffer for every line between two clears.
constexpr size_t kSpareBuffers = 1024;

void makeSpareBuffers(LogState& s) {
    s.spare.reserve(kSpareBuffers);
    s.history.reserve(kSpareBuffers);
    for (size_t i = 0; i < kSpareBuffers; ++i) s.spare.emplace_back().reserve(kLineRoom);
}

// Hands the first `count` history lines' buffers to the spare pool and drops the lines.
void dropHistory(LogState& s, size_t count) {
    for (size_t i = 0; i < count; ++i) s.spare.push_back(std::move(s.history[i]));
    s.history.erase(s.history.begin(), s.history.begin() + static_cast<std::ptrdiff_t>(count));
}

enum class Level { Info, Warning, Error };

void emit(std::string_view line, Level level) {
    auto& s = state();
    if (s.history.size() >= kHistoryLimit) dropHistory(s, kHistoryLimit / 2);
    if (!s.madeSpares) {
        s.madeSpares = true;
        makeSpareBuffers(s);
    }
    std::string text;
    if (s.spare.empty()) {
        text.reserve(kLineRoom);
    } else {
        text = std::move(s.spare.back());
        s.spare.pop_back();
        text.clear();
    }
    if (s.frameCounter) {
        char number[24];
        const auto end = std::to_chars(number, number + sizeof number, s.frameCounter()).ptr;
        text += "[frame ";
        text.append(number, end);
        text += "] ";
    }
    // One entry, one line, whatever the text holds (outside input included).
    text.reserve(text.size() + line.size());
    for (size_t from = 0; from < line.size();) {
        const size_t at = std::min(line.find('\n', from), line.find('\r', from));
        text.append(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        text += line[at] == '\n' ? "\\n" : "\\r";
        from = at + 1;
    }
    if (s.echo && (s.verbose || level != Level::Info)) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    s.file.writeLine(text);
    s.history.push_back(std::move(text));
}

}  // namespace

void Log::write(std::string_view line) {
    emit(line, Level::Info);
}

void Log::warning(std::string_view line) {
    emit(line, Level::Warning);
}

void Log::error(std::string_view line) {
    emit(line, Level::Error);
}

bool Log::openFile(const std::string& path) {
    auto& s = state();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return s.file.open(path, s.fileLimit);
}

void Log::setFileLimit(uintmax_t bytes) {
    auto& s = state();
    s.fileLimit = bytes;
    s.file.setLimit(bytes);
}

void Log::closeFile() {
    state().file.close();
}

void Log::setEchoToStderr(bool echo) {
    state().echo = echo;
}

void Log::setVerbose(bool verbose) {
    state().verbose = verbose;
}

void Log::setFrameCounter(std::function<long long()> counter) {
    state().frameCounter = std::move(counter);
}

long long Log::currentFrame() {
    const auto& counter = state().frameCounter;
    return counter ? counter() : -1;
}

const std::vector<std::string>& Log::history() {
    return state().history;
}

void Log::clearHistory() {
    auto& s = state();
    dropHistory(s, s.history.size());
}

bool Log::contains(std::string_view text) {
    for (const auto& line : state().history) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace tovinka::platform
