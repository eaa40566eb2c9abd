/*
 * Appends lines to one file and keeps its own byte count, read from disk by open() and advanced by
 * writeLine(), to decide when rotate() swaps in an empty file.
 */
#include "platform/files/RotatingFile.h"

#include <filesystem>

namespace tovinka::platform {

bool RotatingFile::open(const std::string& path, uint64_t limitBytes) {
    file_.close();
    path_ = path;
    limit_ = limitBytes;
    file_.open(path, std::ios::app | std::ios::binary);
    std::error_code ec;
    bytes_ = std::filesystem::file_size(path, ec);
    if (ec) bytes_ = 0;
    if (file_.is_open() && bytes_ >= limit_) rotate();
    return file_.is_open();
}

void RotatingFile::writeLine(std::string_view line) {
    if (!file_.is_open()) return;
    // The extra 1 is the line break: at 90 bytes with a limit of 100, a 9-character line still
    // fits, while a 10-character one rotates first.
    if (bytes_ > 0 && bytes_ + line.size() + 1 > limit_) rotate();
    file_ << line << '\n';
    file_.flush();
    bytes_ += line.size() + 1;
}

void RotatingFile::rotate() {
    file_.close();
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    file_.open(path_, std::ios::trunc | std::ios::binary);
    bytes_ = 0;
}

}  // namespace tovinka::platform
