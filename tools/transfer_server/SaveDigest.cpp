#include "SaveDigest.h"

namespace tovinka::transfer {

SaveDigest::SaveDigest() : checksum_(g_checksum_new(G_CHECKSUM_SHA256)) {}

SaveDigest::~SaveDigest() {
    g_checksum_free(checksum_);
}

void SaveDigest::add(const char* data, size_t length) {
    g_checksum_update(checksum_, reinterpret_cast<const guchar*>(data), static_cast<gssize>(length));
    size_ += length;
    for (size_t i = 0; i < length; ++i) escapedSize_ += static_cast<uint64_t>(escapedLength(data[i]));
}

std::string SaveDigest::finish() {
    return g_checksum_get_string(checksum_);
}

int SaveDigest::escapedLength(char c) {
    // The unreserved characters of a URI stay as they are; every other byte becomes "%XX".
    const bool unreserved = g_ascii_isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    return unreserved ? 1 : 3;
}

}  // namespace tovinka::transfer
