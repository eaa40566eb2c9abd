/*
 * Fetches a page through HttpClient, extracts its title and links with HtmlPage, and mirrors the
 * view as a labelled box in NativeViewLayer. loadURL starts a request, its callback leads to
 * finish, either directly or through a hold timer, and finish updates the fields before it
 * dispatches events. A list of live views and the hold time are shared by all instances. Handlers
 * may destroy the view, so code that runs after a dispatch first checks the alive_ token.
 */
#include "platform/desktop/WebView.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/desktop/HtmlPage.h"

namespace tovinka::platform {

namespace {

// Kept in order of construction, on which shownView relies. The pointers are not owned;
// constructor and destructor keep the list current.
std::vector<WebView*>& liveViews() {
    static std::vector<WebView*> views;
    return views;
}

int64_t& heldUntil() {
    static int64_t until = 0;
    return until;
}

bool isHttpAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

WebView::WebView() {
    liveViews().push_back(this);
    updateNativeView();
}

WebView::~WebView() {
    // The pending request and timer callbacks hold a raw this, so they must be cancelled before
    // the object goes.
    stop();
    if (nativeView_ != 0) NativeViewLayer::instance().remove(nativeView_);
    auto& views = liveViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

void WebView::loadURL(const std::string& url) {
    // Checked before stop, so a rejected address leaves the current load running.
    if (!isHttpAddress(url) || url.find_first_of(" \r\n\t") != std::string::npos) {
        throw std::invalid_argument("WebView: not a web address: " + url);
    }
    stop();
    request_ = HttpClient::instance().get(url, kTimeoutMs, [this, url](const HttpResponse& response) {
        // The request is over, so its id is forgotten before any handler runs; a handler that
        // calls loadURL or stop then has no finished request to cancel.
        request_ = 0;
        const int64_t now = Clock::instance().monotonicMs();
        if (heldUntil() > now) {
            // Waits out the rest of the hold: until 5000 with the clock at 4200 gives 800 ms. The
            // response is copied into the timer, and the stored id lets stop cancel the delivery.
            deliveryTimer_ = TimerQueue::instance().startOneShot(heldUntil() - now, [this, response, url] {
                deliveryTimer_ = 0;
                finish(response, url);
            });
            return;
        }
        finish(response, url);
    });
}

void WebView::stop() {
    if (request_ != 0) HttpClient::instance().cancel(request_);
    request_ = 0;
    if (deliveryTimer_ != 0) TimerQueue::instance().cancel(deliveryTimer_);
    deliveryTimer_ = 0;
}

void WebView::finish(const HttpResponse& response, const std::string& requested) {
    const std::string arrived = response.finalUrl.empty() ? requested : response.finalUrl;
    // No page: the transfer broke off, timed out or redirected too often.
    if (response.status == 0 || (response.error != HttpError::None && response.error != HttpError::HttpStatus)) {
        Event failed{EventType::Error, requested, false, toString(response.error)};
        dispatch(failed);
        return;
    }
    // A page arrived (error statuses too, as a browser shows them).
    const bool moved = arrived != location_;
    location_ = arrived;
    status_ = response.status;
    title_ = HtmlPage::title(response.body);
    links_ = HtmlPage::links(response.body, arrived);
    updateNativeView();
    const std::weak_ptr<bool> alive = alive_;
    if (moved) {
        Event changed{EventType::LocationChange, location_, false, ""};
        dispatch(changed);
        if (alive.expired()) return;
    }
    Event complete{EventType::Complete, location_, false, ""};
    dispatch(complete);
}

// Calls copies of the matching handlers in the order they were added, so a handler may add or
// remove handlers, itself included, without disturbing the loop. Such changes take effect from the
// next event.
void WebView::dispatch(Event& event) {
    std::vector<Handler> matching;
    for (const auto& [id, entry] : handlers_) {
        if (entry.first == event.type) matching.push_back(entry.second);
    }
    const std::weak_ptr<bool> alive = alive_;
    for (auto& handler : matching) {
        handler(event);
        // The view and its members are gone if this has expired; only the local copies may still
        // be used.
        if (alive.expired()) return;
    }
}

void WebView::setViewPort(const Rect& windowPixels) {
    viewPort_ = windowPixels;
    updateNativeView();
}

void WebView::setVisible(bool visible) {
    visible_ = visible;
    updateNativeView();
}

bool WebView::isOnScreen(int windowWidth, int windowHeight) const {
    // The initial rectangle spans -2000 to -1400 across, so a new view is visible but not on
    // screen until it is placed.
    return visible_ && !viewPort_.intersected(Rect{0, 0, double(windowWidth), double(windowHeight)}).isEmpty();
}

WebView::HandlerId WebView::addHandler(EventType type, Handler handler) {
    const HandlerId id = nextHandler_++;
    handlers_[id] = {type, std::move(handler)};
    return id;
}

void WebView::removeHandler(HandlerId id) {
    handlers_.erase(id);
}

bool WebView::tapLink(size_t index) {
    if (index >= links_.size()) return false;
    const std::string target = links_[index];
    Log::write("WebView: link tapped " + target);
    Event changing{EventType::LocationChanging, target, false, ""};
    const std::weak_ptr<bool> alive = alive_;
    dispatch(changing);
    // True because the link existed, even though the view was destroyed by its handler and nothing
    // may be loaded.
    if (alive.expired()) return true;
    if (!changing.cancelled) loadURL(target);
    return true;
}

size_t WebView::liveCount() {
    return liveViews().size();
}

WebView* WebView::shownView(int windowWidth, int windowHeight) {
    const auto& views = liveViews();
    // Goes backwards, so of several views on screen the one created last wins.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if ((*it)->isOnScreen(windowWidth, windowHeight)) return *it;
    }
    return nullptr;
}

void WebView::holdCompletionsUntil(int64_t programMs) {
    heldUntil() = programMs;
}

std::string WebView::label() const {
    return std::string(kLabelPrefix) + (title_.empty() ? "" : ": " + title_);
}

// Brings the layer in line with the visibility, label and rectangle; call it after changing one of
// them. nativeView_ is 0 exactly while the view has no box.
void WebView::updateNativeView() {
    auto& layer = NativeViewLayer::instance();
    if (!visible_) {
        if (nativeView_ != 0) layer.remove(nativeView_);
        nativeView_ = 0;
        return;
    }
    const std::string text = label();
    // With the label unchanged the box is only moved and keeps its id.
    if (nativeView_ != 0 && text == shownLabel_) {
        layer.setRect(nativeView_, viewPort_);
        return;
    }
    // A box's label is fixed when it is added: a new title makes a new box in the same place.
    if (nativeView_ != 0) layer.remove(nativeView_);
    NativeViewLayer::View view;
    view.kind = NativeViewLayer::Kind::Box;
    view.label = text;
    view.rect = viewPort_;
    nativeView_ = layer.add(std::move(view));
    shownLabel_ = text;
}

}  // namespace tovinka::platform
