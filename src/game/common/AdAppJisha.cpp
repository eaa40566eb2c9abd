/*
 * Loads the app wall page into a web view and tells the owning panel whether it can be shown.
 * ngFlg holds the verdict: 99 for none yet, 0 for accepted, 1 for failed. startFlg says whether
 * the panel wants the wall visible, so a page that finishes after _stop is kept but not shown.
 * Hiding only moves the view, which lets an accepted page reappear without loading.
 */
#include "common/AdAppJisha.h"

#include <stdexcept>

#include "Appjisha.h"
#include "platform/desktop/UrlOpener.h"
#include "system/BaseClass.h"
#include "system/IFAdHost.h"

namespace tovinka::common {

namespace {
constexpr const char* kTag = "AdAppJisha";
}

AdAppJisha::AdAppJisha(Appjisha* panel, const system::IFAdHost& host, const system::AdManager& ads,
                       std::string url)
    : oya(panel), host(host), ads(ads), adUrl_(std::move(url)) {
    _createWebView();
}

AdAppJisha::~AdAppJisha() = default;

void AdAppJisha::_createWebView() {
    // An existing view keeps its flags, and so its accepted page; a new one starts with no
    // verdict.
    if (webView_) return;
    webView_ = NativeWebViewPackage::createFor(
        host, ads, NativeWebViewPackage::TYPE_WALL, [this](platform::WebView::Event&) { onWebViewError(); },
        [this](platform::WebView::Event& e) { onWebViewLocChanging(e); },
        [this](platform::WebView::Event&) { onConmplete(); });
    ngFlg = 99;
    compFlg = 0;
}

void AdAppJisha::_deleteWebView() {
    NativeWebViewPackage::release(webView_);
}

void AdAppJisha::_set(const platform::Rect& inner) {
    setFlg = 1;
    // The casts drop fractions, so 10.9 becomes 10.
    adX = static_cast<int>(inner.x);
    adY = static_cast<int>(inner.y);
    adW = static_cast<int>(inner.width);
    adH = static_cast<int>(inner.height);
}

void AdAppJisha::_start() {
    startFlg = 1;
    _createWebView();
    // A page accepted earlier is reported at once; with 99 or 1 it is loaded afresh.
    if (ngFlg == 0) {
        show();
        oya->_complete();
        return;
    }
    load();
}

void AdAppJisha::load() {
    adUrl_ram = adUrl_;
    compFlg = 0;
    try {
        webView_->loadURL(adUrl_ram);
    } catch (const std::exception& e) {
        system::BaseClass::logError(kTag, std::string("読み込みを始められません: ") + e.what());
        oya->_error();
        hide();
        ngFlg = 1;
    }
}

void AdAppJisha::_stop() {
    startFlg = 0;
    hide();
}

// Keeps startFlg, unlike _stop, so _onActive can bring the page back.
void AdAppJisha::_chudan() {
    hide();
}

void AdAppJisha::_onActive() {
    // Retries a failed page once the rectangle is known. load clears compFlg, so the check below
    // shows nothing until a page is accepted.
    if (ngFlg == 1 && setFlg == 1 && webView_) load();
    if (startFlg == 1 && compFlg == 1) show();
}

void AdAppJisha::onConmplete() {
    const std::string server = host.housePagesServer();
    // A finished load is not enough: title, status and location must pass too, so an error page
    // counts as a failure.
    if (!NativeWebViewPackage::isAcceptedPage(webView_->title(), webView_->status(), webView_->location(), server)) {
        system::BaseClass::logInfo(kTag, "onConmplete() @ ページを受け付けません: \"" + webView_->title() + "\" " +
                                             std::to_string(webView_->status()));
        ngFlg = 1;
        hide();
        oya->_error();
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    if (startFlg == 1) {
        show();
        oya->_complete();
    }
}

void AdAppJisha::onWebViewError() {
    ngFlg = 1;
    hide();
    oya->_error();
}

void AdAppJisha::onWebViewLocChanging(platform::WebView::Event& event) {
    const std::string clickHost = host.clickLinkHost();
    if (NativeWebViewPackage::opensInBrowser(event.location, webView_->location(), adUrl_, compFlg == 1, clickHost)) {
        // The view's own navigation is cancelled, as the address goes to the browser.
        event.cancelled = true;
        platform::UrlOpener::open(event.location);
    }
}

void AdAppJisha::hide() {
    // Only y changes: with adY 120 the view goes to -2000, and show puts it back at 120.
    if (webView_) webView_->viewPort({double(adX), -2000, double(adW), double(adH)});
}

void AdAppJisha::show() {
    if (webView_) webView_->viewPort({double(adX), double(adY), double(adW), double(adH)});
}

}  // namespace tovinka::common
