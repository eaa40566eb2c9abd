#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/EventQueue.h"
#include "platform/core/TimerQueue.h"
#include "platform/net/FormCoding.h"

namespace tovinka::platform {

// How a request ended.
enum class HttpError {
    None,            // a reply with a success status arrived
    InvalidRequest,  // the address or the request could not be set up
    NoConnection,    // the host could not be resolved or reached
    Security,        // TLS failed (certificate not trusted, handshake error)
    Network,         // the transfer broke off, or the reply was too large
    HttpStatus,      // the server answered with a status of 400 or more
    Timeout,         // no reply within the request's time-out
};

// The text form of an error, for log lines.
const char* toString(HttpError error);

// What a request ended with.
struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0;     // the HTTP status, 0 when no reply arrived
    std::string body;    // the reply body (also for error statuses)
    std::string detail;  // the transport's error message, empty on success
    std::string finalUrl;  // the address the reply came from, after redirects
    bool ok() const { return error == HttpError::None; }
};

// Form POSTs and page GETs on libcurl's multi interface, advanced between frames so that no request
// blocks a frame.
// Completions arrive through the event queue; time-outs run on the program's clock (virtual headless).
class HttpClient {
public:
    using RequestId = uint64_t;
    using Completion = std::function<void(const HttpResponse&)>;

    // The one client of the process.
    static HttpClient& instance();
    static constexpr long kMaxRedirects = 5;
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Posts the fields URL-encoded to the address; the completion is called exactly once between frames,
    // unless the request is cancelled. A time-out of 0 or less waits for the transport alone.
    RequestId postForm(const std::string& url, const FormCoding::Pairs& fields, int64_t timeoutMs,
                       Completion completion);
    // Fetches the address, following at most kMaxRedirects redirects; as postForm otherwise.
    RequestId get(const std::string& url, int64_t timeoutMs, Completion completion);
    // Abandons a request: its completion is never called and a late reply is dropped. False when unknown.
    bool cancel(RequestId id);
    // Whether the request has not ended yet.
    bool isPending(RequestId id) const;
    // Number of requests that have not ended.
    size_t pendingCount() const { return requests_.size(); }
    // Whether a transfer is on the wire (not yet answered, failed or timed out).
    bool isTransferring() const { return pollerId_ != 0; }
    // Blocks up to `ms` for socket activity of the transfers on the wire, then advances them; returns at
    // once when none is. Completions still arrive between frames.
    void waitForActivity(int64_t ms);
    // Tests: trust this CA bundle (PEM file) instead of the system's; empty restores the system's.
    void setCaBundle(const std::string& path) { caBundle_ = path; }

private:
    struct Request;
    HttpClient();
    RequestId start(const char* method, const std::string& url, const std::string* postBody, int64_t timeoutMs,
                    Completion completion);
    void poll();
    void finish(RequestId id, HttpResponse response);
    void updatePoller();

    void* multi_ = nullptr;
    std::map<RequestId, std::unique_ptr<Request>> requests_;
    RequestId nextId_ = 1;
    EventQueue::PollerId pollerId_ = 0;
    std::string caBundle_;
};

}  // namespace tovinka::platform
