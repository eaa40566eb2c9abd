#pragma once

#include <memory>
#include <string>

#include "common/NativeWebViewPackage.h"

namespace tovinka::system {
class AdManager;
class IFAdHost;
}  // namespace tovinka::system
namespace tovinka {
class Zengamen;
}  // namespace tovinka

namespace tovinka::common {

// The own promotion's loader: one web view of type "zengamen" showing the developer's page at 480 ×
// 400 stage units; it reports an accepted page or a failure to its screen.
class AdZengamen {
public:
    AdZengamen(Zengamen* oya, const system::IFAdHost& host, const system::AdManager& ads,
               const std::string& vNo);
    ~AdZengamen();

    void _createWebView();
    // Stops and releases the web view.
    void _deleteWebView();
    void _set(int x, int y);
    void _start();
    void _stop();
    void _chudan();
    void _onActive();

    const std::string& adUrl() const { return adUrl_; }
    int startFlg = 0;
    int setFlg = 0;
    int compFlg = 0;
    int ngFlg = 99;
    NativeWebViewPackage* webView() const { return webView_.get(); }

private:
    void onConmplete();
    void onWebViewError();
    void onWebViewLocChanging(platform::WebView::Event& event);
    void hideAt(int top);
    void showView();

    Zengamen* oya;
    const system::IFAdHost& host;
    const system::AdManager& ads;
    std::unique_ptr<NativeWebViewPackage> webView_;
    std::string adUrl_;
    std::string adUrl_ram;
    int adX = 0, adY = 0, adW = 0, adH = 0;
};

}  // namespace tovinka::common
