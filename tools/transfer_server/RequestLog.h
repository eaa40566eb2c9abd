#pragma once

#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>

namespace tovinka::transfer {

// The request log: one line per request, appended to a file that is moved aside to "<path>.1"
// (replacing the one before) when it would grow past its limit, as the game's own log is.
class RequestLog {
public:
    // Opens the file for appending; false when it cannot be opened.
    bool open(const std::string& path, uint64_t limitBytes);
    bool isOpen() const { return file_.is_open(); }
    // Appends one line (without its line break); safe from any thread.
    void write(const std::string& line);

private:
    void rotate();

    std::mutex mutex_;
    std::ofstream file_;
    std::string path_;
    uint64_t bytes_ = 0;
    uint64_t limit_ = 0;
};

}  // namespace tovinka::transfer
