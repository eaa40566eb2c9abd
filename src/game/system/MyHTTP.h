#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/TimerQueue.h"
#include "platform/net/FormCoding.h"
#include "platform/net/HttpClient.h"

namespace tovinka::system {

// A small client of the game server: posts one form at a time and hands the URL-encoded reply on as
// name-value pairs, always with the client's own `as_stat` and `http_stat`.
class MyHTTP {
public:
    // The reply's pairs plus `as_stat` and `http_stat`.
    using Reply = std::map<std::string, std::string>;
    using Callback = std::function<void(const Reply&)>;

    // `as_stat` values.
    static constexpr const char* AS_COMPLETE = "1";
    static constexpr const char* AS_TIMEOUT = "8";
    static constexpr const char* AS_ERROR = "9";
    static constexpr int64_t TIMEOUT_MS = 5000;

    // The server's scheme and host from a setting: an "https://" address, a plain "http://" address only
    // when named so explicitly, or a bare host (which gets "https://"). nullopt for anything else.
    static std::optional<std::string> serverAddress(const std::string& domain);

    explicit MyHTTP(const std::string& domain);
    ~MyHTTP();
    MyHTTP(const MyHTTP&) = delete;
    MyHTTP& operator=(const MyHTTP&) = delete;

    // The server address, "/", then the root folder and "/" when one is set; empty when the setting
    // names no usable server.
    std::string getRootURL() const;
    // Sets the root folder; empty for none.
    void setRootDir(const std::string& dir) { rootDir_ = dir; }
    // Whether a request is in flight.
    bool is_setuzokuchu() const { return inFlight_; }
    // The address of the last request.
    const std::string& url() const { return url_; }

    // Posts the fields to the root address + path + "?xram=...&xtime=...". The callback is called once,
    // between frames: with the reply, or with `as_stat` 8 after 5 s without one, or 9 on an error. False
    // when refused (a request is already in flight, or no usable server); the callback then gets 9.
    bool _request(const std::string& path, const platform::FormCoding::Pairs& fields, Callback callback);
    // The same as _request: the server takes every request as a POST.
    bool _request_post(const std::string& path, const platform::FormCoding::Pairs& fields,
                       Callback callback) {
        return _request(path, fields, std::move(callback));
    }
    bool _request_get(const std::string& path, const platform::FormCoding::Pairs& fields, Callback callback) {
        return _request(path, fields, std::move(callback));
    }

    // The status object of a reply text: `as_stat` 1 and `http_stat` "complete" with the reply's pairs
    // copied over them; nullopt when the text is not URL-encoded pairs.
    static std::optional<Reply> parseReply(const std::string& body);
    // Whether a step succeeded: `as_stat` 1 and `res_stat` "ok".
    static bool succeeded(const Reply& reply);
    // A reply's field, empty when absent.
    static std::string field(const Reply& reply, const std::string& name);

private:
    void onResponse(uint64_t serial, const platform::HttpResponse& response);
    void onTimeout(uint64_t serial);
    void finish(Reply reply);
    static Reply status(const char* asStat, const char* httpStat);
    void callLater(Callback callback, Reply reply);

    std::optional<std::string> server_;
    std::string rootDir_;
    std::string url_;
    bool inFlight_ = false;
    Callback callback_;
    uint64_t serial_ = 0;
    platform::HttpClient::RequestId requestId_ = 0;
    platform::TimerQueue::TimerId timer_ = 0;
    // Refusals are called back between frames, only while this client lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tovinka::system
