#pragma once

#include <httplib.h>

#include "RequestLog.h"
#include "ServerSettings.h"
#include "TransferService.h"
#include "UploadSlots.h"

namespace tovinka::transfer {

// One HTTP request of the game: takes an upload slot for a large body, reads the form as it arrives
// (the save text straight to a file, or only to its digest), logs a line and answers.
class TransferHandler {
public:
    // Bodies above this size (saves, not key requests) need one of the upload slots.
    static constexpr uint64_t kSmallBodyBytes = 64u << 10;
    static constexpr size_t kUploadSlots = 4;

    TransferHandler(const ServerSettings& settings, TransferService& service, TransferStore& store,
                    RequestLog& log)
        : settings_(settings), service_(service), store_(store), log_(log), slots_(kUploadSlots) {}

    void handle(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& reader);

private:
    void logRequest(const httplib::Request& request, const FormReader& form, const std::string& refusal);

    const ServerSettings& settings_;
    TransferService& service_;
    TransferStore& store_;
    RequestLog& log_;
    UploadSlots slots_;
};

}  // namespace tovinka::transfer
