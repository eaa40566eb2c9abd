#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace tovinka::platform {

// A file that lines are appended to and that never grows past its limit: when the next line would take
// it over, it is moved aside to "<path>.1" (replacing the one before) and started afresh, so at most
// two files' worth of lines are kept. A single line longer than the limit still goes into a file of its
// own. Not thread-safe: callers that write from several threads hold their own lock.
class RotatingFile {
public:
    // Opens the file for appending (a file already at its limit is moved aside first); false when it
    // cannot be opened.
    bool open(const std::string& path, uint64_t limitBytes);
    bool isOpen() const { return file_.is_open(); }
    void close() { file_.close(); }
    // Sets the size that the next lines respect.
    void setLimit(uint64_t limitBytes) { limit_ = limitBytes; }
    // Appends the line and a line break and hands them to the system at once, so a crash loses nothing
    // written before it. Nothing when the file is not open.
    void writeLine(std::string_view line);

private:
    void rotate();

    std::ofstream file_;
    std::string path_;
    uint64_t bytes_ = 0;
    uint64_t limit_ = 0;
};

}  // namespace tovinka::platform
