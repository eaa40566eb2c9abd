#pragma once

#include <string>

#include "SaveDigest.h"

namespace tovinka::transfer {

// An uploaded save text written to a file of the save folder as it arrives, so that no upload is held
// in memory. The file is removed unless it is kept.
class IncomingSave {
public:
    // A new file in `folder`; `ok()` is false when none could be made.
    explicit IncomingSave(const std::string& folder);
    ~IncomingSave();
    IncomingSave(const IncomingSave&) = delete;
    IncomingSave& operator=(const IncomingSave&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Appends decoded text; false when the file cannot be written.
    bool write(const char* data, size_t length);
    SaveDigest& digest() { return digest_; }
    // Puts the whole text on disk; false when that fails. Done before the store's lock is taken.
    bool seal();
    // Moves the sealed file to `path`, replacing what was there; false when that fails.
    bool keepAs(const std::string& path);

private:
    std::string path_;
    int fd_ = -1;
    SaveDigest digest_;
};

}  // namespace tovinka::transfer
