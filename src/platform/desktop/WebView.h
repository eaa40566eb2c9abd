#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tovinka::platform {

// A native web view's stand-in: a rectangle in screen pixels above the app's display that "loads" the
// addresses it is given, records them in the log and the outbox, and reports like a real view, between
// frames.
class WebView {
public:
    enum class EventType { Complete, LocationChange, LocationChanging, Error };
    // One report of the view; for LocationChanging, the listener may call preventDefault() to stay put.
    struct Event {
        EventType type;
        std::string location;  // the address concerned
        std::string error;     // the failure's text for Error
        bool defaultPrevented = false;
        void preventDefault() { defaultPrevented = true; }
    };
    // How the stand-in's next page loads go.
    struct PageOutcome {
        bool fails = false;
        std::string title;  // empty: the address's last path segment
    };

    // Creates a view off screen at (-2000, -2000), 600 x 500, visible.
    WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Places the view (screen pixels).
    void setViewport(double x, double y, double width, double height);
    // The view's left edge in screen pixels.
    double x() const { return x_; }
    // The view's top edge in screen pixels.
    double y() const { return y_; }
    // The view's width in screen pixels.
    double width() const { return width_; }
    // The view's height in screen pixels.
    double height() const { return height_; }
    // Shows or hides the view.
    void setVisible(bool visible) { visible_ = visible; }
    // Whether the view is shown.
    bool isVisible() const { return visible_; }
    // Receives every event of the view; null stops them.
    void setListener(std::function<void(Event&)> listener) { listener_ = std::move(listener); }

    // Loads an address: LocationChange, then Complete (or Error) follow between frames.
    void loadUrl(const std::string& url);
    // Stops a load that has not completed; its events are dropped.
    void stop();
    // The title of the page in the view; empty while none has loaded.
    const std::string& title() const { return title_; }
    // The address of the page in the view.
    const std::string& location() const { return location_; }
    // Tests and scripts: a link in the page asks to go to `url`; LocationChanging is reported and, unless
    // prevented, the address loads.
    void followLink(const std::string& url);

    // Tests: how later loads of every view go.
    static void setPageOutcome(PageOutcome outcome);

private:
    void report(Event& event);

    double x_ = -2000;
    double y_ = -2000;
    double width_ = 600;
    double height_ = 500;
    bool visible_ = true;
    std::string title_;
    std::string location_;
    // Counts loads and stops; queued events of an older load, or of a destroyed view, are dropped.
    std::shared_ptr<unsigned> loadGeneration_ = std::make_shared<unsigned>(0);
    std::function<void(Event&)> listener_;
};

}  // namespace tovinka::platform
