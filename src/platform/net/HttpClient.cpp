/*
 * Runs HTTP requests side by side on one libcurl multi handle without blocking the caller. start()
 * files a Request under a new id and hands its easy handle to curl; poll(), registered with the
 * event queue while a transfer is running, moves the data and collects finished transfers.
 * Success, failure, time-out and refusal all end in a posted finish(), which drops the request and
 * calls its completion. Posted steps and timers carry the id and look it up again, so a request
 * cancelled meanwhile is simply not found.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include "platform/core/Log.h"

namespace tovinka::platform {
namespace {

// Far above any save file; a reply this large is a broken server, not data.
constexpr size_t kMaxReplyBytes = 64u << 20;

// Codes without a case of their own, such as too many redirects or a write error, count as
// Network.
HttpError fromCurl(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpError::InvalidRequest;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpError::NoConnection;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
            return HttpError::Security;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        default:
            return HttpError::Network;
    }
}

}  // namespace

const char* toString(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::InvalidRequest:
            return "invalid request";
        case HttpError::NoConnection:
            return "no connection";
        case HttpError::Security:
            return "security error";
        case HttpError::Network:
            return "network error";
        case HttpError::HttpStatus:
            return "HTTP status";
        case HttpError::Timeout:
            return "time-out";
    }
    return "unknown";
}

// Curl keeps pointers to body and errorBuffer while the transfer runs, so a Request must not move;
// the map holds it through a unique_ptr for that reason. A timer of 0 means that none is set.
struct HttpClient::Request {
    const char* method = "POST";
    std::string url;
    CURL* easy = nullptr;  // null once the transfer has ended
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    TimerQueue::TimerId timer = 0;
    Completion completion;
};

namespace {

// Curl may call this many times per reply, with chunks that are not NUL-terminated. A reply of
// exactly kMaxReplyBytes is still accepted.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t bytes = size * count;
    if (body->size() + bytes > kMaxReplyBytes) return 0;  // makes curl stop with a write error
    body->append(data, bytes);
    return bytes;
}

}  // namespace

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // This may give null; start() checks for it and refuses the request.
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Running transfers are dropped without calling their completions. The easy handles have to
    // leave the multi handle before either is cleaned up.
    for (auto& [id, request] : requests_) {
        if (request->easy != nullptr) {
            curl_multi_remove_handle(multi_, request->easy);
            curl_easy_cleanup(request->easy);
        }
    }
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

HttpClient::RequestId HttpClient::postForm(const std::string& url, const FormCoding::Pairs& fields,
                                           int64_t timeoutMs, Completion completion) {
    const std::string body = FormCoding::encode(fields);
    return start("POST", url, &body, timeoutMs, std::move(completion));
}

HttpClient::RequestId HttpClient::get(const std::string& url, int64_t timeoutMs, Completion completion) {
    return start("GET", url, nullptr, timeoutMs, std::move(completion));
}

HttpClient::RequestId HttpClient::start(const char* method, const std::string& url, const std::string* postBody,
                                        int64_t timeoutMs, Completion completion) {
    RequestId id = nextId_++;
    auto request = std::make_unique<Request>();
    request->method = method;
    request->url = url;
    request->completion = std::move(completion);
    Request& r = *request;
    // Filed before anything can fail, so a refused request also counts as pending until finish()
    // reports it through the queue; the caller gets an id either way.
    requests_[id] = std::move(request);

    bool schemeOk = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    CURL* easy = schemeOk && multi_ != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        HttpResponse refused{HttpError::InvalidRequest, 0, "",
                             schemeOk ? "cannot start a transfer" : "not an HTTP address", url};
        EventQueue::instance().post([this, id, refused] { finish(id, refused); });
        return id;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (postBody) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size has to be set before COPYPOSTFIELDS, which uses it to know how much to copy.
        // The copy lets postForm() pass a local string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
    } else {
        // Redirects are followed for GET only; a POST that is answered with a redirect ends with
        // that 3xx status.
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.errorBuffer);
    // The id travels with the handle, so poll() can find the request that a finished transfer
    // belongs to.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name; the peer check above verifies
    // its chain.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caBundle_.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "tovinka");
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        // r.easy is not set yet, so neither cancel() nor the destructor would release this handle.
        curl_easy_cleanup(easy);
        HttpResponse refused{HttpError::InvalidRequest, 0, "", "cannot start a transfer", url};
        EventQueue::instance().post([this, id, refused] { finish(id, refused); });
        return id;
    }
    // From here on a non-null easy means that the handle is in the multi handle and still has to
    // be removed and cleaned up.
    r.easy = easy;
    // A time-out of zero or less sets no timer.
    if (timeoutMs > 0) {
        r.timer = TimerQueue::instance().startOneShot(timeoutMs, [this, id] {
            auto it = requests_.find(id);
            // A null easy means that the transfer has already ended and its result is on the way,
            // so the time-out must not report a second one.
            if (it == requests_.end() || it->second->easy == nullptr) return;
            it->second->timer = 0;
            curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
            curl_easy_cleanup(it->second->easy);
            it->second->easy = nullptr;
            updatePoller();
            HttpResponse timedOut{HttpError::Timeout, 0, "", "no reply in time", ""};
            EventQueue::instance().post([this, id, timedOut] { finish(id, timedOut); });
        });
    }
    updatePoller();
    return id;
}

// The completion is not called. This also works after the transfer has ended but before its result
// is delivered: the posted finish() then finds no entry and returns.
bool HttpClient::cancel(RequestId id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return false;
    Request& r = *it->second;
    if (r.timer != 0) TimerQueue::instance().cancel(r.timer);
    if (r.easy != nullptr) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), r.easy);
        curl_easy_cleanup(r.easy);
    }
    requests_.erase(it);
    updatePoller();
    return true;
}

bool HttpClient::isPending(RequestId id) const {
    return requests_.count(id) != 0;
}

void HttpClient::poll() {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out first, because removing the handle from the multi
        // handle invalidates the message.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        void* privateData = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &privateData);
        auto id = static_cast<RequestId>(reinterpret_cast<uintptr_t>(privateData));
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        char* finalUrl = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &finalUrl);
        curl_multi_remove_handle(multi, easy);
        auto it = requests_.find(id);
        if (it == requests_.end() || it->second->easy != easy) {
            curl_easy_cleanup(easy);
            continue;
        }
        Request& r = *it->second;
        HttpResponse response;
        response.status = status;
        response.finalUrl = finalUrl ? finalUrl : r.url;
        response.error = fromCurl(code);
        // appendBody() leaves out the chunk it refuses, so the body is still under the limit here,
        // by less than one chunk. With chunks of up to 16,384 bytes and a limit of 67,108,864, a
        // write error counts as too large once the body exceeds 67,092,480 bytes.
        if (code == CURLE_WRITE_ERROR && r.body.size() + CURL_MAX_WRITE_SIZE > kMaxReplyBytes) {
            response.detail = "reply too large";
        } else if (code != CURLE_OK) {
            // Curl does not fill the buffer for every error, hence the generic text as a fallback.
            response.detail = r.errorBuffer[0] != '\0' ? r.errorBuffer : curl_easy_strerror(code);
        } else if (status >= 400) {
            // The transfer itself succeeded, so the body of the error page is still passed on
            // below.
            response.error = HttpError::HttpStatus;
            response.detail = "status " + std::to_string(status);
        }
        response.body = std::move(r.body);
        // Must come after finalUrl has been copied into the response, since curl's string belongs
        // to the handle.
        curl_easy_cleanup(easy);
        r.easy = nullptr;
        if (r.timer != 0) {
            TimerQueue::instance().cancel(r.timer);
            r.timer = 0;
        }
        EventQueue::instance().post([this, id, response = std::move(response)] { finish(id, response); });
    }
    updatePoller();
}

// Blocks for at most ms until a transfer has something to do, then handles it at once; returns
// immediately when nothing is transferring.
void HttpClient::waitForActivity(int64_t ms) {
    if (!isTransferring() || ms <= 0) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(ms), nullptr);
    poll();
}

void HttpClient::finish(RequestId id, HttpResponse response) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    // Completion, address and method are taken out before the entry is erased. Erasing before the
    // call lets the completion start or cancel requests without disturbing this one, and
    // isPending() is already false for it.
    Completion completion = std::move(it->second->completion);
    std::string url = it->second->url;
    const std::string method = it->second->method;
    requests_.erase(it);
    updatePoller();
    if (!response.ok()) {
        Log::warning("HttpClient: " + method + " " + url + " failed: " + toString(response.error) +
                   (response.detail.empty() ? "" : " (" + response.detail + ")"));
    }
    if (completion) completion(response);
}

// Has to run after each change to requests_ or to an easy handle. Requests that merely wait for
// finish() have a null easy and do not keep the poller registered; a pollerId_ of 0 means that
// there is none.
void HttpClient::updatePoller() {
    bool transferring = false;
    for (const auto& [id, request] : requests_) {
        if (request->easy != nullptr) transferring = true;
    }
    if (transferring && pollerId_ == 0) {
        pollerId_ = EventQueue::instance().addPoller([this] { poll(); });
    } else if (!transferring && pollerId_ != 0) {
        EventQueue::instance().removePoller(pollerId_);
        pollerId_ = 0;
    }
}

}  // namespace tovinka::platform
