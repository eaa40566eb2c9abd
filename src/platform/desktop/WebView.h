#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Rect.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/NativeViewLayer.h"

namespace tovinka::platform {

// A native web view: it fetches pages (a GET between frames), knows their title, final address, HTTP
// status and links, and is drawn in the native-view layer as a framed box with the page's title,
// placed in window pixels. Events arrive between frames: complete, location change, location changing
// (cancellable; before a followed link) and error.
class WebView {
public:
    enum class EventType { Complete, LocationChange, LocationChanging, Error };
    struct Event {
        EventType type;
        std::string location;    // the new address (changing, change) or the page's (complete, error)
        bool cancelled = false;  // location changing: set by a handler to keep the view where it is
        std::string error;       // error: what failed
    };
    using Handler = std::function<void(Event&)>;
    using HandlerId = uint64_t;

    static constexpr int64_t kTimeoutMs = 30000;
    static constexpr const char* kLabelPrefix = "WebView";

    WebView();
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Starts loading an http or https address; throws std::invalid_argument for anything else.
    void loadURL(const std::string& url);
    // Stops the load under way; no event follows for it.
    void stop();
    const std::string& title() const { return title_; }
    const std::string& location() const { return location_; }
    // The HTTP status of the page in the view (0 before one arrived).
    long status() const { return status_; }
    // The absolute http(s) addresses the page links to, in page order.
    const std::vector<std::string>& links() const { return links_; }
    bool isLoading() const { return request_ != 0; }

    // The view's place in window pixels.
    void setViewPort(const Rect& windowPixels);
    const Rect& viewPort() const { return viewPort_; }
    void setVisible(bool visible);
    bool visible() const { return visible_; }
    // Visible and at least partly inside a window of that size.
    bool isOnScreen(int windowWidth, int windowHeight) const;

    HandlerId addHandler(EventType type, Handler handler);
    void removeHandler(HandlerId id);

    // A tap on the page's link: the location-changing event, then (not cancelled) the link loads.
    // False when the page has no such link.
    bool tapLink(size_t index);

    // Live views (tests check that none leak).
    static size_t liveCount();
    // The topmost live view shown in a window of that size, or null.
    static WebView* shownView(int windowWidth, int windowHeight);
    // Tests: a page that arrives before this program-clock time completes at it, so a late page is
    // deterministic. 0 clears.
    static void holdCompletionsUntil(int64_t programMs);

private:
    void finish(const HttpResponse& response, const std::string& requested);
    void dispatch(Event& event);
    void updateNativeView();
    std::string label() const;

    HttpClient::RequestId request_ = 0;
    uint64_t deliveryTimer_ = 0;
    std::string title_;
    std::string location_;
    long status_ = 0;
    std::vector<std::string> links_;
    Rect viewPort_{-2000, -2000, 600, 500};
    bool visible_ = true;
    NativeViewLayer::ViewId nativeView_ = 0;
    std::string shownLabel_;  // the label of nativeView_
    std::map<HandlerId, std::pair<EventType, Handler>> handlers_;
    HandlerId nextHandler_ = 1;
    // Expires with the view: a handler may drop the view while an event is delivered.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tovinka::platform
