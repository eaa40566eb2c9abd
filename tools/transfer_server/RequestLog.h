#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/files/RotatingFile.h"

namespace tovinka::transfer {

// The request log: one line per request, appended to a file that is moved aside to "<path>.1"
// (replacing the one before) when it would grow past its limit, as the game's own log is.
class RequestLog {
public:
    // Opens the file for appending; false when it cannot be opened.
    bool open(const std::string& path, uint64_t limitBytes);
    bool isOpen() const { return file_.isOpen(); }
    // Appends one line (without its line break); safe from any thread.
    void write(const std::string& line);

private:
    std::mutex mutex_;
    platform::RotatingFile file_;
};

}  // namespace tovinka::transfer
