#include "platform/desktop/WebView.h"

#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/desktop/Outbox.h"

namespace tovinka::platform {
namespace {

WebView::PageOutcome& pageOutcome() {
    static WebView::PageOutcome outcome;
    return outcome;
}

std::string lastSegment(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

WebView::WebView() = default;

void WebView::setPageOutcome(PageOutcome outcome) {
    pageOutcome() = std::move(outcome);
}

void WebView::setViewport(double x, double y, double width, double height) {
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
}

void WebView::loadUrl(const std::string& url) {
    std::string record = url + "\n";
    std::string path = Outbox::write("webview", "txt", std::vector<uint8_t>(record.begin(), record.end()));
    Log::write("WebView: load " + url + (path.empty() ? "" : " (recorded in " + path + ")"));
    unsigned generation = ++*loadGeneration_;
    std::weak_ptr<unsigned> current = loadGeneration_;
    PageOutcome outcome = pageOutcome();
    EventQueue::instance().post([this, url, outcome, generation, current] {
        auto stillCurrent = [&] {
            auto counter = current.lock();
            return counter && *counter == generation;
        };
        if (!stillCurrent()) return;
        location_ = url;
        Event changed{EventType::LocationChange, url, ""};
        report(changed);
        if (!stillCurrent()) return;
        if (outcome.fails) {
            Event failed{EventType::Error, url, "the page did not load"};
            report(failed);
            return;
        }
        title_ = outcome.title.empty() ? lastSegment(url) : outcome.title;
        Event complete{EventType::Complete, url, ""};
        report(complete);
    });
}

void WebView::stop() {
    ++*loadGeneration_;
    Log::write("WebView: stop");
}

void WebView::followLink(const std::string& url) {
    Event changing{EventType::LocationChanging, url, ""};
    report(changing);
    if (!changing.defaultPrevented) loadUrl(url);
}

void WebView::report(Event& event) {
    if (listener_) listener_(event);
}

}  // namespace tovinka::platform
