#pragma once

#include <glib.h>

#include <cstdint>
#include <string>

namespace tovinka::transfer {

// What is kept of a save text to recognise it later and to size its reply: its SHA-256, its length,
// and its length once URL-encoded.
class SaveDigest {
public:
    SaveDigest();
    ~SaveDigest();
    SaveDigest(const SaveDigest&) = delete;
    SaveDigest& operator=(const SaveDigest&) = delete;

    void add(const char* data, size_t length);
    // The SHA-256 in hex; no more text may be added afterwards.
    std::string finish();
    uint64_t size() const { return size_; }
    uint64_t escapedSize() const { return escapedSize_; }

    // The URL-encoded length of one byte, as the reply's encoding writes it.
    static int escapedLength(char c);

private:
    GChecksum* checksum_;
    uint64_t size_ = 0;
    uint64_t escapedSize_ = 0;
};

}  // namespace tovinka::transfer
