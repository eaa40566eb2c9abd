#include "SaveDownload.h"

#include <unistd.h>

#include <cerrno>

#include "SaveDigest.h"

namespace tovinka::transfer {

SaveDownload::SaveDownload(std::string head, int fd, uint64_t escapedSize)
    : head_(std::move(head)), fd_(fd), raw_(16 << 10), escaped_(3 * raw_.size()), escapedSize_(escapedSize) {}

SaveDownload::~SaveDownload() {
    if (fd_ >= 0) ::close(fd_);
}

bool SaveDownload::provide(size_t offset, httplib::DataSink& sink) {
    // The parts are asked for in order; a range of the reply is not offered.
    if (offset != sent_) return false;
    if (sent_ < head_.size()) {
        sent_ = head_.size();
        return sink.write(head_.data(), head_.size());
    }
    ssize_t n;
    do {
        n = ::read(fd_, raw_.data(), raw_.size());
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    // The same encoding as the reply's pairs: unreserved bytes as they are, the rest as "%XX".
    static constexpr char kHex[] = "0123456789ABCDEF";
    size_t size = 0;
    for (ssize_t i = 0; i < n; ++i) {
        const char c = raw_[static_cast<size_t>(i)];
        if (SaveDigest::escapedLength(c) == 1) {
            escaped_[size++] = c;
        } else {
            const auto u = static_cast<unsigned char>(c);
            escaped_[size++] = '%';
            escaped_[size++] = kHex[u >> 4];
            escaped_[size++] = kHex[u & 15];
        }
    }
    if (sent_ + size > length()) return false;
    sent_ += size;
    return sink.write(escaped_.data(), size);
}

}  // namespace tovinka::transfer
