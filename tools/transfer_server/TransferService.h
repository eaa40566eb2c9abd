#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "FormReader.h"
#include "IncomingSave.h"
#include "SaveDownload.h"
#include "TransferStore.h"

namespace tovinka::transfer {

// The save text a request carried in `jsonStr`, as far as the service needs it.
struct ReceivedText {
    std::string sha256;
    uint64_t size = 0;
    uint64_t escapedSize = 0;
};

// A reply: URL-encoded pairs, or (for a download) a stored save streamed from its file.
struct TransferReply {
    std::string text;
    std::shared_ptr<SaveDownload> download;
};

// The game's six transfer requests: issues save keys and ids, keeps uploaded saves until they are
// withdrawn, received and confirmed, or expired.
class TransferService {
public:
    TransferService(TransferStore& store, long long ttlSeconds) : store_(store), ttlSeconds_(ttlSeconds) {}

    // The reply to one request. `text` is the received jsonStr (an upload's is in `upload`, sealed).
    TransferReply answer(const std::string& path, const FormReader::Pairs& fields, const ReceivedText& text,
                         IncomingSave* upload);

    static std::string refusal(const std::string& reason);

private:
    struct Row {
        std::string state;
        std::string sha256;
        uint64_t size = 0;
        uint64_t escapedSize = 0;
    };

    std::optional<Row> find(const std::string& key, const std::string& id, const std::string& appId);
    std::string issue(const std::string& appId, const std::string& userId);
    void remove(const std::string& key);
    void sweep();

    TransferStore& store_;
    long long ttlSeconds_;
    int64_t lastSweepMs_ = 0;
    std::random_device random_;
};

}  // namespace tovinka::transfer
