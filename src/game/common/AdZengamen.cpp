/*
 * Loads one promotion page into an owned web view and moves that view on or off the stage
 * according to a few flags. _set fixes position and size and parks the view, _start begins the
 * load, and the listeners handed to createFor answer through onConmplete or onWebViewError. The
 * page is shown once it has been accepted (compFlg) while a start is in force (startFlg). ngFlg is
 * 99 while nothing is decided, 1 after a failure and 0 after acceptance.
 */
#include "common/AdZengamen.h"

#include <stdexcept>

#include "Zengamen.h"
#include "platform/desktop/UrlOpener.h"
#include "system/BaseClass.h"
#include "system/IFAdHost.h"
#include "system/OSInfo.h"

namespace tovinka::common {

namespace {
constexpr const char* kTag = "AdZengamen";
}

AdZengamen::AdZengamen(Zengamen* screen, const system::IFAdHost& host, const system::AdManager& ads,
                       const std::string& vNo)
    : oya(screen), host(host), ads(ads) {
    const std::string server = host.housePagesServer();
    if (server.empty()) {
        system::BaseClass::logError(kTag, "AdZengamen() @ 自社ページのサーバー設定が使えません。");
    } else {
        adUrl_ = server + (system::OSInfo::isIos() ? "/ad_start_ios.html?app_id=" : "/ad_start_android.html?app_id=") +
                 vNo;
    }
}

AdZengamen::~AdZengamen() = default;

void AdZengamen::_createWebView() {
    // An existing view keeps its flags; only a new one resets them. The listeners capture this,
    // which holds because this object owns the view.
    if (webView_) return;
    webView_ = NativeWebViewPackage::createFor(
        host, ads, NativeWebViewPackage::TYPE_ZENGAMEN,
        [this](platform::WebView::Event&) { onWebViewError(); },
        [this](platform::WebView::Event& e) { onWebViewLocChanging(e); },
        [this](platform::WebView::Event&) { onConmplete(); });
    ngFlg = 99;
    compFlg = 0;
}

void AdZengamen::_deleteWebView() {
    NativeWebViewPackage::release(webView_);
}

void AdZengamen::_set(int x, int y) {
    setFlg = 1;
    adX = x;
    adY = y;
    adW = 480;
    adH = 400;
    _createWebView();
    hideAt(-1000);
}

void AdZengamen::_start() {
    // Must come before the compFlg test: after _deleteWebView it builds a new view and clears
    // compFlg, so a page the old view had loaded is not reported as ready.
    _createWebView();
    startFlg = 1;
    if (compFlg == 1) {
        showView();
        oya->_complete();
        return;
    }
    adUrl_ram = adUrl_;
    compFlg = 0;
    try {
        webView_->loadURL(adUrl_ram);
    } catch (const std::exception& e) {
        system::BaseClass::logError(kTag, std::string("_start() @ 読み込みを始められません: ") + e.what());
        oya->_error();
        hideAt(-1000);
        ngFlg = 1;
    }
}

void AdZengamen::_stop() {
    ngFlg = 99;
    // With compFlg cleared, the next _start loads the page again instead of showing the one
    // already there.
    compFlg = 0;
    startFlg = 0;
    if (webView_) webView_->viewPort({double(adX), -2000, double(adW), double(adH)});
}

void AdZengamen::_chudan() {
    if (!webView_) return;
    webView_->stop();
    hideAt(-1000);
}

void AdZengamen::_onActive() {
    if (ngFlg == 1 && setFlg == 1 && webView_) {
        try {
            webView_->loadURL(adUrl_);
        } catch (const std::exception& e) {
            system::BaseClass::logError(kTag, std::string("_onActive() @ ") + e.what());
        }
    }
    if (startFlg == 1 && compFlg == 1) showView();
}

void AdZengamen::onConmplete() {
    // A completion that arrives after a failure is ignored, so it cannot follow _error with
    // _complete.
    if (ngFlg == 1) {
        hideAt(-1000);
        return;
    }
    const std::string server = host.housePagesServer();
    if (!NativeWebViewPackage::isAcceptedPage(webView_->title(), webView_->status(), webView_->location(), server)) {
        system::BaseClass::logInfo(kTag, "onConmplete() @ ページを受け付けません: \"" + webView_->title() + "\" " +
                                             std::to_string(webView_->status()));
        ngFlg = 1;
        hideAt(-1000);
        oya->_error();
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    // Without a start in force the acceptance is only recorded; a later _start then shows the page
    // at once.
    if (startFlg == 1) {
        showView();
        oya->_complete();
    }
}

void AdZengamen::onWebViewError() {
    ngFlg = 1;
    hideAt(-1000);
    oya->_error();
}

void AdZengamen::onWebViewLocChanging(platform::WebView::Event& event) {
    const std::string clickHost = host.clickLinkHost();
    if (NativeWebViewPackage::opensInBrowser(event.location, webView_->location(), adUrl_, compFlg == 1, clickHost)) {
        // Cancelling keeps the promotion page in the view while the link opens outside it.
        event.cancelled = true;
        platform::UrlOpener::open(event.location);
    }
}

void AdZengamen::hideAt(int top) {
    // A negative top parks the view: at -1000 with height 400 its lower edge is at -600, still
    // above the screen.
    if (webView_) webView_->viewPort({double(adX), double(top), double(adW), double(adH)});
}

void AdZengamen::showView() {
    if (webView_) webView_->viewPort({double(adX), double(adY), double(adW), double(adH)});
}

}  // namespace tovinka::common
