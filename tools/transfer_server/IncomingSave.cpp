/*
 * Collects an upload in a uniquely named temporary file, digesting the bytes on the way, and
 * renames it into place at the end. The calls go in one order: write, seal, keepAs. An open
 * descriptor means the text is still being written, and a non-empty path means the file is still
 * this object's to delete.
 */
#include "IncomingSave.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace tovinka::transfer {

IncomingSave::IncomingSave(const std::string& folder) {
    std::vector<char> pattern(folder.begin(), folder.end());
    const std::string name = "/incoming-XXXXXX";
    pattern.insert(pattern.end(), name.begin(), name.end());
    pattern.push_back('\0');
    fd_ = ::mkstemp(pattern.data());
    if (fd_ >= 0) path_ = pattern.data();
}

IncomingSave::~IncomingSave() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
}

bool IncomingSave::write(const char* data, size_t length) {
    if (fd_ < 0) return false;
    digest_.add(data, length);
    // A write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // with the rest.
    while (length > 0) {
        const ssize_t n = ::write(fd_, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

bool IncomingSave::seal() {
    if (fd_ < 0) return false;
    const bool synced = ::fsync(fd_) == 0;
    ::close(fd_);
    fd_ = -1;
    return synced;
}

bool IncomingSave::keepAs(const std::string& path) {
    if (path_.empty() || fd_ >= 0) return false;
    if (std::rename(path_.c_str(), path.c_str()) != 0) return false;
    // With the path emptied, the destructor no longer unlinks the file.
    path_.clear();
    return true;
}

}  // namespace tovinka::transfer
