#pragma once

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>

#include "platform/desktop/WebView.h"
#include "platform/display/Rect.h"

namespace tovinka::system {
class AdManager;
class IFAdHost;
}  // namespace tovinka::system

namespace tovinka::common {

// One native web view seen in stage units: rectangles on the 640 × 1120 design stage become screen
// pixels for the screen fit in force, a negative top hides the view above the screen, and the app's
// event names map onto the view's. Also the two page rules both house-ad loaders apply.
class NativeWebViewPackage {
public:
    static constexpr const char* TYPE_AD = "ad";
    static constexpr const char* TYPE_ZENGAMEN = "zengamen";
    static constexpr const char* TYPE_WALL = "wall";
    static constexpr const char* TYPE_ADHOUCHI = "ad_houchi";

    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* LOCATION_CHANGE = "locationChange";
    static constexpr const char* LOCATION_CHANGING = "locationChanging";
    static constexpr const char* ERROR = "error";

    using Listener = std::function<void(platform::WebView::Event&)>;

    // What the conversion reads of the screen and the fit.
    struct Screen {
        double resX = 640, resY = 1120, dpi = 96;
        int displayWidth = 640, displayHeight = 1120;   // the host's display extent
        double windowWidth = 640, windowHeight = 1120;  // the window in device pixels before the fit
        bool android = false;
    };
    // The screen as the device and the host report it now.
    static Screen currentScreen(const system::IFAdHost& host);
    // A stage rectangle in screen pixels.
    static platform::Rect convert(const platform::Rect& stageRect, const Screen& screen);
    // Whether a completed page is the house-ad page: a 2xx status, from the pages' server address
    // ("https://host" or the "http://host" a setting names), a title the check passes.
    static bool isAcceptedPage(const std::string& title, long status, const std::string& location,
                               const std::string& pagesServer);
    // The title check alone: refused when empty or holding "404", "Not" or "ページが" after its first
    // character.
    static bool titlePasses(const std::string& title);
    // Whether a link leaving `current` for `next` opens in the system browser instead of the view.
    static bool opensInBrowser(const std::string& next, const std::string& current, const std::string& pageUrl,
                               bool pageAccepted, const std::string& clickLinkHost);
    // The host of an absolute address, lower case; empty when it has none.
    static std::string hostOf(const std::string& url);

    // A view of the type with the three handlers a house-ad loader listens with.
    static std::unique_ptr<NativeWebViewPackage> createFor(const system::IFAdHost& host,
                                                           const system::AdManager& ads,
                                                           const std::string& type, Listener onError,
                                                           Listener onLocationChanging, Listener onComplete);
    // Stops the view, takes its handlers off and releases it; nothing when there is none.
    static void release(std::unique_ptr<NativeWebViewPackage>& view);

    // Placed for the host's display; an ad view steps aside while the facade shows a full-screen ad.
    NativeWebViewPackage(const system::IFAdHost& host, const system::AdManager& ads);
    ~NativeWebViewPackage();
    NativeWebViewPackage(const NativeWebViewPackage&) = delete;
    NativeWebViewPackage& operator=(const NativeWebViewPackage&) = delete;

    void setType(const std::string& type) { view_type = type; }
    const std::string& type() const { return view_type; }
    // Places the view at a stage rectangle; a negative top hides it.
    void viewPort(const platform::Rect& stageRect);
    // Throws std::invalid_argument when the view refuses the address.
    void loadURL(const std::string& url);
    void stop();
    std::string title() const;
    std::string location() const;
    long status() const;
    void addEventListener(const std::string& type, Listener listener);
    void removeEventListener(const std::string& type);
    // Hides and releases the native view.
    void dispose();
    // The native view (null once disposed).
    platform::WebView* webview() const { return webview_.get(); }

private:
    const system::IFAdHost& host;
    const system::AdManager& ads;
    std::unique_ptr<platform::WebView> webview_;
    std::string nativeUrl;
    std::string view_type = TYPE_AD;
    bool isAndroid = false;
    std::map<std::string, platform::WebView::HandlerId> handlers;
};

}  // namespace tovinka::common
