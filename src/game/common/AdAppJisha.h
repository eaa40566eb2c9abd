#pragma once

#include <memory>
#include <string>

#include "common/NativeWebViewPackage.h"

namespace tovinka::system {
class AdManager;
class IFAdHost;
}  // namespace tovinka::system
namespace tovinka {
class Appjisha;
}  // namespace tovinka

namespace tovinka::common {

// The app wall's loader: one web view of type "wall" filling the panel's inner frame. An accepted page
// is kept for the next opening; a failure is retried at the next one.
class AdAppJisha {
public:
    AdAppJisha(Appjisha* oya, const system::IFAdHost& host, const system::AdManager& ads, std::string adUrl);
    ~AdAppJisha();

    void _createWebView();
    // Stops and releases the web view.
    void _deleteWebView();
    // Takes the view's rectangle from the inner frame as it stands with the panel at the origin.
    void _set(const platform::Rect& innerFrame);
    void _start();
    void _stop();
    void _chudan();
    void _onActive();

    bool hasWebView() const { return webView_ != nullptr; }
    NativeWebViewPackage* webView() const { return webView_.get(); }
    const std::string& adUrl() const { return adUrl_; }
    int startFlg = 0;
    int setFlg = 0;
    int compFlg = 0;
    int ngFlg = 99;
    int adX = 0, adY = 0, adW = 0, adH = 0;

private:
    void onConmplete();
    void onWebViewError();
    void onWebViewLocChanging(platform::WebView::Event& event);
    void load();
    void hide();
    void show();

    Appjisha* oya;
    const system::IFAdHost& host;
    const system::AdManager& ads;
    std::unique_ptr<NativeWebViewPackage> webView_;
    std::string adUrl_;
    std::string adUrl_ram;
};

}  // namespace tovinka::common
