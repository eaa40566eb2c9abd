/*
 * Posts one form at a time and turns each outcome into a Reply for the callback. _request starts
 * the transfer and a timer together; whichever ends first cancels the other and reaches finish,
 * which frees the client and calls back. A refused request never touches the running one, and its
 * callback goes through the event queue. Each request has a serial number, so an answer or timer
 * of an earlier one is ignored.
 */
#include "system/MyHTTP.h"

#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "system/BaseClass.h"
#include "utilities/MyUtil.h"
#include "utilities/RandomUtils.h"

namespace tovinka::system {

using platform::FormCoding;
using platform::HttpResponse;

namespace {

constexpr const char* kTag = "MyHTTP";

bool isAddressChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_' || c == '~' || c == ':' || c == '/' || c == '[' || c == ']';
}

}  // namespace

std::optional<std::string> MyHTTP::serverAddress(const std::string& domain) {
    std::string scheme = "https://";
    std::string rest = domain;
    if (domain.rfind("https://", 0) == 0) {
        rest = domain.substr(8);
    } else if (domain.rfind("http://", 0) == 0) {
        // Plain HTTP only because the setting asks for it by name (a test server on loopback).
        scheme = "http://";
        rest = domain.substr(7);
    } else if (domain.find("://") != std::string::npos) {
        return std::nullopt;
    }
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.empty() || rest.front() == '/' || rest.front() == ':') return std::nullopt;
    for (char c : rest) {
        // Characters such as "?", "#", "@" and spaces are refused, so the path and query added
        // later cannot be cut off or changed by the setting.
        if (!isAddressChar(c)) return std::nullopt;
    }
    return scheme + rest;
}

MyHTTP::MyHTTP(const std::string& domain) : server_(serverAddress(domain)) {
    if (!server_) BaseClass::logError(kTag, "サーバーの設定が使えません: " + domain);
}

MyHTTP::~MyHTTP() {
    // Both callbacks capture this, so neither may run after the client is gone.
    if (requestId_ != 0) platform::HttpClient::instance().cancel(requestId_);
    if (timer_ != 0) platform::TimerQueue::instance().cancel(timer_);
}

std::string MyHTTP::getRootURL() const {
    if (!server_) return "";
    // With the root folder "api" the result ends in "/api/"; the folder is used as given, so it
    // should have no slashes at its ends.
    return *server_ + "/" + (rootDir_.empty() ? "" : rootDir_ + "/");
}

bool MyHTTP::_request(const std::string& path, const FormCoding::Pairs& fields, Callback callback) {
    if (inFlight_) {
        BaseClass::logWarning(kTag, "通信中のため送信しません: " + path);
        // Posted and not called directly, so the caller has the false result before its callback
        // runs.
        callLater(std::move(callback), status(AS_ERROR, "error"));
        return false;
    }
    if (!server_) {
        BaseClass::logError(kTag, "サーバーが設定されていないため送信しません: " + path);
        callLater(std::move(callback), status(AS_ERROR, "error"));
        return false;
    }
    inFlight_ = true;
    callback_ = std::move(callback);
    const uint64_t serial = ++serial_;
    // The random number and the time make the address differ between requests with the same path.
    url_ = getRootURL() + path + "?xram=" + std::to_string(utilities::RandomUtils::range(1, 10000)) +
           "&xtime=" + std::to_string(platform::Clock::instance().wallMs());
    // The client's own time-out below is the one that counts, so the transport waits without one.
    requestId_ = platform::HttpClient::instance().postForm(
        url_, fields, 0, [this, serial](const HttpResponse& response) { onResponse(serial, response); });
    timer_ = platform::TimerQueue::instance().startOneShot(TIMEOUT_MS, [this, serial] { onTimeout(serial); });
    return true;
}

void MyHTTP::onResponse(uint64_t serial, const HttpResponse& response) {
    if (!inFlight_ || serial != serial_) return;
    // Both ids are cleared before finish, because the callback may start a new request that sets
    // them again.
    requestId_ = 0;
    if (timer_ != 0) platform::TimerQueue::instance().cancel(timer_);
    timer_ = 0;
    if (!response.ok()) {
        BaseClass::logWarning(
            kTag, std::string("通信エラー: ") + platform::toString(response.error) + " " + response.detail);
        finish(status(AS_ERROR, "error"));
        return;
    }
    auto reply = parseReply(response.body);
    if (!reply) {
        BaseClass::logWarning(kTag, "応答が名前と値の組ではありません: " + url_);
        finish(status(AS_ERROR, "error"));
        return;
    }
    finish(std::move(*reply));
}

void MyHTTP::onTimeout(uint64_t serial) {
    timer_ = 0;
    if (!inFlight_ || serial != serial_) return;
    if (requestId_ != 0) platform::HttpClient::instance().cancel(requestId_);
    // Cleared before finish for the same reason as in onResponse.
    requestId_ = 0;
    BaseClass::logWarning(kTag, "タイムアウトしました: " + url_);
    finish(status(AS_TIMEOUT, "timeout"));
}

void MyHTTP::finish(Reply reply) {
    // The client is marked free and the callback moved out before the call, so the callback can
    // start the next request at once without its own callback being lost.
    inFlight_ = false;
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(reply);
}

std::optional<MyHTTP::Reply> MyHTTP::parseReply(const std::string& body) {
    Reply reply = status(AS_COMPLETE, "complete");
    const std::string text = utilities::MyUtil::trim(body);
    // An empty reply counts as a completed transfer, yet succeeded is false for it because there
    // is no res_stat.
    if (text.empty()) return reply;
    const auto pairs = FormCoding::decode(text);
    if (!pairs) return std::nullopt;
    // Later pairs win, so "x=1&x=2" leaves 2, and a server's own as_stat replaces the client's 1.
    for (const auto& [name, value] : *pairs) reply[name] = value;
    return reply;
}

bool MyHTTP::succeeded(const Reply& reply) {
    // The first field tells that the transfer completed, the second that the server accepted the
    // step; both are needed.
    return field(reply, "as_stat") == AS_COMPLETE && field(reply, "res_stat") == "ok";
}

std::string MyHTTP::field(const Reply& reply, const std::string& name) {
    const auto it = reply.find(name);
    return it == reply.end() ? std::string() : it->second;
}

MyHTTP::Reply MyHTTP::status(const char* asStat, const char* httpStat) {
    return {{"as_stat", asStat}, {"http_stat", httpStat}};
}

void MyHTTP::callLater(Callback callback, Reply reply) {
    if (!callback) return;
    // Held weakly, so the queued call finds it expired and does nothing once the client is
    // destroyed.
    std::weak_ptr<bool> alive = alive_;
    platform::EventQueue::instance().post([alive, callback = std::move(callback), reply = std::move(reply)] {
        if (alive.lock()) callback(reply);
    });
}

}  // namespace tovinka::system
