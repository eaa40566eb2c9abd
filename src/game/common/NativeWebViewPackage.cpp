/*
 * Wraps a platform web view with string-named events, stage coordinates and rules for which pages
 * count as loaded and which links leave the view. createFor builds a view with its listeners and
 * release tears it down. In between, viewPort parks the view or converts a stage rectangle through
 * currentScreen and convert. After dispose the native view is gone: the getters return neutral
 * values, and loadURL throws.
 */
#include "common/NativeWebViewPackage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/device/Device.h"
#include "system/AdManager.h"
#include "system/BaseClass.h"
#include "system/IFAdHost.h"
#include "system/MainShori.h"

namespace tovinka::common {

namespace {

constexpr const char* kTag = "NativeWebViewPackage";

// Halves upwards, as the screen placement wants.
double roundHalfUp(double v) {
    // Negative halves also go up: -2.5 gives -2, where std::round would give -3.
    return std::floor(v + 0.5);
}

std::string lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "scheme://authority" of an absolute address in lower case; empty when it has none or names a user
// (an "@" in the authority hides the real host from a reader).
std::string originOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return "";
    // The authority ends at the first slash, question mark or hash, or at the end of the text. A
    // port stays in the result, so an address with an explicit port differs from one without.
    const auto end = url.find_first_of("/?#", scheme + 3);
    std::string origin = lower(url.substr(0, end));
    if (origin.find('@') != std::string::npos || origin.size() == scheme + 3) return "";
    return origin;
}

std::optional<platform::WebView::EventType> nativeEvent(const std::string& name) {
    using T = platform::WebView::EventType;
    if (name == NativeWebViewPackage::COMPLETE) return T::Complete;
    if (name == NativeWebViewPackage::LOCATION_CHANGE) return T::LocationChange;
    if (name == NativeWebViewPackage::LOCATION_CHANGING) return T::LocationChanging;
    if (name == NativeWebViewPackage::ERROR) return T::Error;
    // addEventListener silently ignores a name that has no native event.
    return std::nullopt;
}

std::string rectText(const platform::Rect& r) {
    return std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height);
}

}  // namespace

NativeWebViewPackage::Screen NativeWebViewPackage::currentScreen(const system::IFAdHost& host) {
    const auto& device = platform::Device::instance();
    Screen s;
    s.resX = device.screenWidth();
    s.resY = device.screenHeight();
    s.dpi = device.dpi();
    s.displayWidth = host.displayWidth();
    s.displayHeight = host.displayHeight();
    s.windowWidth = system::MainShori::STAGE_WIDTH;
    s.windowHeight = system::MainShori::STAGE_HEIGHT;
    s.android = device.manufacturer().find("Android") != std::string::npos;
    return s;
}

platform::Rect NativeWebViewPackage::convert(const platform::Rect& r, const Screen& s) {
    const bool wide = s.displayWidth != 640 && s.displayHeight == 1120;
    // Pixels per stage unit, taken from the height in the wide case and from the width otherwise.
    // For example, a 1280 pixel wide screen with displayWidth 640 gives k = 2, so a 480 unit width
    // becomes 960 pixels.
    const double k = wide ? s.resY / s.displayHeight : s.resX / s.displayWidth;
    platform::Rect out{r.x * k, r.y * k, r.width * k, r.height * k};
    if (s.android) {
        if (wide) {
            // resX cancels out: the offset is half of windowWidth minus the scaled 640 unit
            // column, which is 1280 pixels when resY is 2240. The other branch does the same with
            // the height and resX.
            out.x = (s.resX - 640 * s.resY / 1120) / 2 + r.x * k - (s.resX - s.windowWidth) / 2;
        } else {
            out.y = (s.resY - 1120 * s.resX / 640) / 2 + r.y * k - (s.resY - s.windowHeight) / 2;
        }
        return out;
    }
    // Centres the display area vertically; the branches below then add the margin between it and
    // the 640 by 1120 stage.
    out.y = r.y * k + (s.resY - s.displayHeight * k) / 2;
    if (wide) {
        out.x += roundHalfUp((s.displayWidth - 640) / 2.0 * k);
    } else {
        const double extra = s.resY / s.resX > 2 && s.dpi < 400 ? k : 0;
        // With resX 1280, resY 2560 and displayHeight 1280, k is 2 and a y of 100 becomes 200,
        // plus (1280 - 1120) / 2 * 2 = 160, so 360. The extra unit needs a ratio above 2, so this
        // 2:1 screen gets none.
        out.y += roundHalfUp((s.displayHeight - 1120) / 2.0 * k + extra);
    }
    return out;
}

bool NativeWebViewPackage::titlePasses(const std::string& title) {
    if (title.empty()) return false;
    for (const char* word : {"404", "Not", "ページが"}) {
        // The search starts at index 1, so a word at the very beginning does not count: "404 Not
        // Found" is refused because of "Not" at index 4. Case matters.
        if (title.find(word, 1) != std::string::npos) return false;
    }
    return true;
}

bool NativeWebViewPackage::isAcceptedPage(const std::string& title, long status, const std::string& location,
                                          const std::string& pagesServer) {
    if (status < 200 || status > 299) return false;
    const std::string expected = originOf(pagesServer);
    // Scheme, host and port must all match, so a redirect to another server is refused. The empty
    // test comes first because two unusable addresses would otherwise compare equal.
    if (expected.empty() || originOf(location) != expected) return false;
    return titlePasses(title);
}

std::string NativeWebViewPackage::hostOf(const std::string& url) {
    std::string origin = originOf(url);
    if (origin.empty()) return "";
    std::string host = origin.substr(origin.find("://") + 3);
    // A bracketed IPv6 host is cut at its closing bracket, since the colons inside it would
    // otherwise be taken for the port separator.
    if (!host.empty() && host.front() == '[') return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

// Links to the click host or its subdomains stay in the view. Other links go to the browser only
// when they leave the accepted page itself, so redirects during loading are still followed.
bool NativeWebViewPackage::opensInBrowser(const std::string& next, const std::string& current,
                                          const std::string& pageUrl, bool pageAccepted,
                                          const std::string& clickLinkHost) {
    const std::string click = lower(clickLinkHost);
    const std::string host = hostOf(next);
    // The dot test keeps lookalike endings out. With click host "shop.test", both "m.shop.test"
    // and "myshop.test" match from index 2, but only the first has a dot at index 1.
    if (!click.empty() && !host.empty() &&
        (host == click || (host.size() > click.size() && host.compare(host.size() - click.size(), click.size(), click) == 0 &&
                           host[host.size() - click.size() - 1] == '.'))) {
        return false;
    }
    return current == pageUrl && pageAccepted && next != current;
}

std::unique_ptr<NativeWebViewPackage> NativeWebViewPackage::createFor(
    const system::IFAdHost& host, const system::AdManager& ads, const std::string& type, Listener onError,
    Listener onLocationChanging, Listener onComplete) {
    auto view = std::make_unique<NativeWebViewPackage>(host, ads);
    // viewPort depends on the type, so it is set before the caller can place the view.
    view->setType(type);
    view->addEventListener(ERROR, std::move(onError));
    view->addEventListener(LOCATION_CHANGING, std::move(onLocationChanging));
    view->addEventListener(COMPLETE, std::move(onComplete));
    return view;
}

void NativeWebViewPackage::release(std::unique_ptr<NativeWebViewPackage>& view) {
    if (!view) return;
    view->stop();
    // Listeners go before the view does, so that teardown cannot call back into the owner. The
    // reset leaves the owner's pointer null, which its own checks rely on.
    for (const char* type : {ERROR, LOCATION_CHANGING, COMPLETE}) view->removeEventListener(type);
    view->dispose();
    view.reset();
}

NativeWebViewPackage::NativeWebViewPackage(const system::IFAdHost& host, const system::AdManager& ads)
    : host(host), ads(ads), webview_(std::make_unique<platform::WebView>()) {
    isAndroid = platform::Device::instance().manufacturer().find("Android") != std::string::npos;
    // Starts off screen, so nothing shows until viewPort gets a rectangle with y of 0 or more.
    webview_->setViewPort({-2000, -2000, 600, 500});
    if (isAndroid) webview_->setVisible(false);
    system::BaseClass::logInfo(kTag, "NativeWebViewPackage() @ ウェブビューを作りました。");
}

NativeWebViewPackage::~NativeWebViewPackage() = default;

void NativeWebViewPackage::viewPort(const platform::Rect& r) {
    if (!webview_) return;
    // A negative y means parking: the rectangle is used as it is, without conversion to pixels.
    if (r.y < 0) {
        if (isAndroid) webview_->setVisible(false);
        webview_->setViewPort(r);
        return;
    }
    const Screen screen = currentScreen(host);
    // An advert of this type gives way while one of the other adverts is on display; views of
    // other types are placed regardless.
    if (view_type == TYPE_AD &&
        (ads._is_disp_interAdMC() || ads._is_disp_jishaWall() || ads._is_disp_jishaZengamen())) {
        if (isAndroid) {
            webview_->setVisible(false);
        } else {
            platform::Rect aside = r;
            aside.y = -2000;
            webview_->setViewPort(convert(aside, screen));
        }
        return;
    }
    // Parking hides the view on Android, so placing it has to make it visible again.
    if (isAndroid) webview_->setVisible(true);
    const platform::Rect placed = convert(r, screen);
    system::BaseClass::logInfo(kTag, "viewPort() @ " + rectText(r) + " -> " + rectText(placed));
    webview_->setViewPort(placed);
}

void NativeWebViewPackage::loadURL(const std::string& url) {
    system::BaseClass::logInfo(kTag, "loadURL() @ " + url);
    nativeUrl = url;
    // The exception derives from std::exception, so callers that catch that type handle a released
    // view like a load that failed to start.
    if (!webview_) throw std::invalid_argument("the web view was released");
    webview_->loadURL(url);
}

void NativeWebViewPackage::stop() {
    system::BaseClass::logInfo(kTag, "stop()");
    if (webview_) webview_->stop();
}

std::string NativeWebViewPackage::title() const {
    return webview_ ? webview_->title() : "";
}

std::string NativeWebViewPackage::location() const {
    return webview_ ? webview_->location() : "";
}

long NativeWebViewPackage::status() const {
    // A status of 0 lies outside 200 to 299, so isAcceptedPage refuses a released view.
    return webview_ ? webview_->status() : 0;
}

void NativeWebViewPackage::addEventListener(const std::string& type, Listener listener) {
    const auto native = nativeEvent(type);
    if (!native || !webview_) return;
    // Each type has at most one listener; without this removal the old handler would stay
    // registered while its entry in handlers was overwritten.
    removeEventListener(type);
    handlers[type] = webview_->addHandler(*native, std::move(listener));
}

void NativeWebViewPackage::removeEventListener(const std::string& type) {
    const auto it = handlers.find(type);
    if (it == handlers.end()) return;
    if (webview_) webview_->removeHandler(it->second);
    handlers.erase(it);
}

void NativeWebViewPackage::dispose() {
    system::BaseClass::logInfo(kTag, "dispose()");
    if (!webview_) return;
    webview_->setVisible(false);
    webview_.reset();
    // The stored handlers belonged to the destroyed view; with the map empty, a later
    // removeEventListener finds nothing to remove.
    handlers.clear();
}

}  // namespace tovinka::common
