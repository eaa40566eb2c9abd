/*
 * Takes one request from its body to its reply. A large body first needs an upload slot; the body
 * then runs through a FormReader, which hands the save text to a file or a digest depending on the
 * path, and the kept fields, the digest and the sealed file go to TransferService::answer. Each
 * early return sends a refusal and logs it. The temporary file belongs to a local, so it is
 * deleted on return unless the service has kept it.
 */
#include "TransferHandler.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace tovinka::transfer {
namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";
constexpr const char* kStreamedField = "jsonStr";

void refuse(httplib::Response& response, int status, const std::string& reason) {
    response.status = status;
    // The unread rest of the body is never taken for a next request.
    response.set_header("Connection", "close");
    response.set_content(TransferService::refusal(reason), kFormType);
}

}  // namespace

void TransferHandler::handle(const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& reader) {
    const bool declared = request.has_header("Content-Length");
    const uint64_t length =
        declared ? std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10) : 0;
    std::optional<UploadSlots::Held> slot;
    // A body without a declared length could be of any size, so it counts as large. A declared
    // 65536 bytes still goes without a slot, 65537 does not.
    if (!declared || length > kSmallBodyBytes) {
        const auto outcome =
            slots_.take(request.remote_addr,
                        std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.slotWaitMs));
        if (outcome != UploadSlots::Outcome::Taken) {
            const std::string reason =
                outcome == UploadSlots::Outcome::ClientHoldsOne ? "one_upload_at_a_time" : "busy";
            refuse(response, 503, reason);
            // Nothing of the body has been read yet, so an empty reader stands in and the line
            // lists no fields.
            logRequest(request, FormReader("", nullptr), reason);
            return;
        }
        // Made only after take has succeeded. Being declared before the upload and the reader, it
        // is destroyed after them.
        slot.emplace(slots_, request.remote_addr);
    }

    // An upload's save text goes to a file; a confirmation's is only compared by its digest.
    std::unique_ptr<IncomingSave> upload;
    std::unique_ptr<SaveDigest> checked;
    FormReader::Sink sink;
    std::string streamed;
    if (request.path == "/ikou_ver2/save_json.php") {
        upload = std::make_unique<IncomingSave>(store_.folder());
        if (!upload->ok()) {
            refuse(response, 500, "not_stored");
            logRequest(request, FormReader("", nullptr), "not_stored");
            return;
        }
        streamed = kStreamedField;
        sink = [&](const char* data, size_t size) { return upload->write(data, size); };
    } else if (request.path == "/ikou_ver2/save_check.php") {
        checked = std::make_unique<SaveDigest>();
        streamed = kStreamedField;
        sink = [&](const char* data, size_t size) {
            checked->add(data, size);
            return true;
        };
    }
    // The sink refers to the locals above, which therefore have to outlive the reader. On other
    // paths no field is streamed.
    FormReader form(streamed, sink);
    uint64_t received = 0;
    bool tooLarge = false;
    const bool read = reader([&](const char* data, size_t size) {
        // Counted as the bytes arrive, because the declared length may be absent. A body of
        // exactly the limit passes. The flag tells this stop from a cut connection, since both
        // leave the form without a refusal of its own.
        received += size;
        if (received > settings_.maxBodyBytes) {
            tooLarge = true;
            return false;
        }
        return form.feed(data, size);
    });
    if (!read && form.refusal().empty()) {
        // Too large, or the client was cut: too slow, past its deadline, or gone.
        refuse(response, tooLarge ? 413 : 408, tooLarge ? "too_large" : "timeout");
        logRequest(request, form, tooLarge ? "too_large" : "timeout");
        return;
    }
    // finish is called only on a body read to its end, not on one that feed has already refused.
    if (!read || !form.finish()) {
        const bool bounded = form.refusal() == "too_many_fields" || form.refusal() == "field_too_long";
        // Passing a field limit gives 413, while a malformed form or a failed file write gives 200
        // with the reason in the body. The client reads "not_stored" where the log keeps
        // "stopped".
        refuse(response, bounded ? 413 : 200, form.refusal() == "stopped" ? "not_stored" : form.refusal());
        logRequest(request, form, form.refusal());
        return;
    }
    ReceivedText text;
    // At most one of the two exists. On the other paths the pointer is null and the text is left
    // as constructed.
    if (SaveDigest* digest = upload ? &upload->digest() : checked.get()) {
        text = {digest->finish(), digest->size(), digest->escapedSize()};
    }
    // Flushing can be slow, so it happens before answer takes the store's lock. It cannot be left
    // out, as keepAs refuses a file that is still open.
    if (upload && !upload->seal()) {
        refuse(response, 500, "not_stored");
        logRequest(request, form, "not_stored");
        return;
    }
    // Written before the service decides, so a refusal that comes from answer is not marked in the
    // log.
    logRequest(request, form, "");
    const TransferReply reply = service_.answer(request.path, form.fields(), text, upload.get());
    if (reply.download) {
        const auto download = reply.download;
        // The length is announced before the text is read, hence the escaped size stored at
        // upload. The lambda copies the shared pointer, which keeps the open file alive after this
        // method returns.
        response.set_content_provider(static_cast<size_t>(download->length()), kFormType,
                                      [download](size_t offset, size_t, httplib::DataSink& sink) {
                                          return download->provide(offset, sink);
                                      });
    } else {
        response.set_content(reply.text, kFormType);
    }
}

void TransferHandler::logRequest(const httplib::Request& request, const FormReader& form,
                                 const std::string& refusal) {
    if (!log_.isOpen()) return;
    nlohmann::json line;
    line["method"] = request.method;
    line["target"] = request.target;
    line["path"] = request.path;
    // The kept fields only (bounded in number and size); the save text by its length.
    nlohmann::json list = nlohmann::json::array();
    // Pairs in an array keep the order and any repeated names, which a JSON object would lose.
    for (const auto& [key, value] : form.fields()) {
        list.push_back(
            {key, key == kStreamedField ? "<" + std::to_string(form.streamedSize()) + " chars>" : value});
    }
    line["fields"] = list;
    if (!refusal.empty()) {
        line["refused"] = refusal;
        line["fields_seen"] = form.fieldsSeen();
    }
    // The replace handler substitutes bytes that are not valid UTF-8, where dump would otherwise
    // throw. An indent of -1 keeps the entry on one line.
    log_.write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace tovinka::transfer
