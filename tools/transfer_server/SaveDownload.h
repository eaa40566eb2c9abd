#pragma once

#include <httplib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tovinka::transfer {

// The reply to a download: the leading pairs, then the stored save text URL-encoded as it is sent,
// read from its file piece by piece, so that no reply is built whole in memory.
class SaveDownload {
public:
    // Takes the open file; `escapedSize` is the text's URL-encoded length.
    SaveDownload(std::string head, int fd, uint64_t escapedSize);
    ~SaveDownload();
    SaveDownload(const SaveDownload&) = delete;
    SaveDownload& operator=(const SaveDownload&) = delete;

    uint64_t length() const { return head_.size() + escapedSize_; }
    // Writes the next part from `offset`; false when the file ended early or the part is not the next.
    bool provide(size_t offset, httplib::DataSink& sink);

private:
    std::string head_;
    int fd_;
    // Kept from part to part: a download allocates nothing as it goes.
    std::vector<char> raw_;
    std::vector<char> escaped_;
    uint64_t escapedSize_;
    uint64_t sent_ = 0;
};

}  // namespace tovinka::transfer
