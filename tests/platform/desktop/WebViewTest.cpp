/*
 * Loads pages into a WebView from an HTTP server on the loopback address and checks titles, links,
 * events and the box in the native layer. The server answers on threads of its own, so after a
 * load a test calls awaitReply before it looks at the outcome. Virtual time stands still during
 * that wait, which lets a held completion be checked to the millisecond. The clock, the queues,
 * the native layer and the hold are shared by the process, so SetUp puts them back.
 */
#include "platform/desktop/WebView.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/sdk/NativeViewLayer.h"
#include "support/WireWait.h"

namespace tovinka::platform {
namespace {

using namespace std::chrono_literals;

// A local page server; the view fetches from it between (virtual-clock) frames.
class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::instance().reset(Clock::Mode::Virtual);
        EventQueue::instance().clear();
        TimerQueue::instance().clear();
        NativeViewLayer::instance().clear();
        WebView::holdCompletionsUntil(0);
        server.Get("/page.html", [this](const httplib::Request&, httplib::Response& res) {
            // Counted on a server thread, which is why hits is atomic.
            ++hits;
            // The title holds an entity for the view to decode, and the second link is relative,
            // so the view has to resolve it.
            res.set_content("<html><head><title>Sheep &amp; Co</title></head><body>"
                            "<a href=\"https://store.example/app\">store</a><a href=\"/other.html\">other</a>"
                            "</body></html>",
                            "text/html");
        });
        server.Get("/other.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<title>Other</title>", "text/html");
        });
        server.Get("/missing.html", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<title>Page Not Found</title>", "text/html");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/page.html"); });
        server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Each connection closes after one request, so no idle one is left for the shutdown to
        // wait on.
        server.set_keep_alive_max_count(1);
        // The system picks a free port, so runs at the same time do not collide. Binding before
        // the thread starts means url() can use the port at once.
        port = server.bind_to_any_port("127.0.0.1");
        // The wait below is needed: a short test could otherwise reach stop() before the server is
        // listening, and the join would then hang.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        // listen_after_bind returns only once the server is stopped, so this must come before the
        // join.
        server.stop();
        thread.join();
        WebView::holdCompletionsUntil(0);
        NativeViewLayer::instance().clear();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Delivers between-frame work until the view's request has its answer (the virtual clock stays; a
    // held completion stays held).
    static void awaitReply() { testing::awaitTransfers(); }
    // Notes each event in events as its type number, a colon and its location; in the expected
    // strings 2 is LocationChanging and 3 is Error. It also acts as an owner that refuses store
    // links.
    std::vector<std::string> record(WebView& view) {
        for (auto type : {WebView::EventType::Complete, WebView::EventType::LocationChange,
                          WebView::EventType::LocationChanging, WebView::EventType::Error}) {
            view.addHandler(type, [this](WebView::Event& e) {
                events.push_back(std::to_string(static_cast<int>(e.type)) + ":" + e.location);
                // The event comes by reference, so the view sees the flag set here.
                if (e.type == WebView::EventType::LocationChanging && e.location.find("store") != std::string::npos) {
                    e.cancelled = true;
                }
            });
        }
        return {};
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> hits{0};
    std::vector<std::string> events;
};

TEST_F(WebViewTest, APageLoadsWithItsTitleStatusAddressAndLinks) {
    WebView view;
    record(view);
    view.loadURL(url("/moved"));
    awaitReply();
    EXPECT_EQ(view.title(), "Sheep & Co");
    EXPECT_EQ(view.status(), 200);
    EXPECT_EQ(view.location(), url("/page.html")) << "the final address after the redirect";
    ASSERT_EQ(view.links().size(), 2u);
    // The page gives this link as /other.html; it is resolved against the address reached after
    // the redirect.
    EXPECT_EQ(view.links()[1], url("/other.html"));
    // loadURL brings no LocationChanging event, unlike a tapped link.
    EXPECT_EQ(events, (std::vector<std::string>{"1:" + url("/page.html"), "0:" + url("/page.html")}));

    // An error page still arrives as a page, with its status.
    view.loadURL(url("/missing.html"));
    awaitReply();
    EXPECT_EQ(view.status(), 404);
    EXPECT_EQ(view.title(), "Page Not Found");
}

TEST_F(WebViewTest, LinksAskFirstAndACancelledOneStaysWhileOthersLoad) {
    WebView view;
    record(view);
    view.loadURL(url("/page.html"));
    awaitReply();
    events.clear();
    // True means that the link exists, even though the handler then cancels it; an index past the
    // last link gives false.
    EXPECT_TRUE(view.tapLink(0));
    EXPECT_FALSE(view.isLoading()) << "cancelled: nothing loads";
    EXPECT_EQ(view.location(), url("/page.html"));
    EXPECT_TRUE(view.tapLink(1));
    awaitReply();
    EXPECT_EQ(view.title(), "Other");
    EXPECT_EQ(events.front(), "2:https://store.example/app");
    EXPECT_FALSE(view.tapLink(5));
}

TEST_F(WebViewTest, FailuresReportErrorsAndStoppedOrDroppedLoadsReportNothing) {
    {
        // The view lives in an inner block so that it is destroyed with a load still under way.
        WebView view;
        record(view);
        view.loadURL(url("/loop"));
        awaitReply();
        ASSERT_EQ(events.size(), 1u) << "a redirect loop is capped";
        EXPECT_EQ(events[0].substr(0, 2), "3:");
        events.clear();
        view.loadURL(url("/page.html"));
        view.stop();
        // Real time, since the server does not follow the virtual clock. The pause gives an
        // unwanted answer time to come in before the drain would deliver it.
        std::this_thread::sleep_for(50ms);
        EventQueue::instance().drain();
        EXPECT_TRUE(events.empty());
        // A scheme that is not for the web is refused with an exception to the caller, while a
        // load that fails reports an Error event.
        EXPECT_THROW(view.loadURL("file:///etc/passwd"), std::invalid_argument);
        EXPECT_THROW(view.loadURL("javascript:alert(1)"), std::invalid_argument);
        view.loadURL(url("/page.html"));
        EXPECT_EQ(WebView::liveCount(), 1u);
    }
    EXPECT_EQ(WebView::liveCount(), 0u);
    std::this_thread::sleep_for(50ms);
    EventQueue::instance().drain();
    EXPECT_TRUE(events.empty()) << "a destroyed view hears nothing";
}

TEST_F(WebViewTest, AHeldCompletionArrivesAtItsTimeOnTheProgramClock) {
    WebView view;
    record(view);
    // Set before the load it is to hold back. The answer is in after awaitReply, yet at 2899 ms
    // nothing has been reported; one millisecond more releases both events.
    WebView::holdCompletionsUntil(Clock::instance().monotonicMs() + 2900);
    view.loadURL(url("/page.html"));
    awaitReply();
    EXPECT_TRUE(events.empty());
    Clock::instance().advance(2899);
    // A timer releases the held completion, so moving the clock alone would not deliver it.
    TimerQueue::instance().runDue(Clock::instance().monotonicMs());
    EXPECT_TRUE(events.empty());
    Clock::instance().advance(1);
    TimerQueue::instance().runDue(Clock::instance().monotonicMs());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WebViewTest, TheViewIsABoxWithTheTitleInTheNativeLayer) {
    WebView view;
    view.loadURL(url("/page.html"));
    awaitReply();
    view.setViewPort({100, 200, 300, 400});
    ASSERT_EQ(NativeViewLayer::instance().views().size(), 1u);
    const auto& box = NativeViewLayer::instance().views()[0];
    EXPECT_EQ(box.label, "WebView: Sheep & Co");
    EXPECT_EQ(box.rect.y, 200);
    // The view counts as shown when it lies within this 640 by 1120 area. At y -2000 with a height
    // of 400 it ends at -1600, well above the top.
    EXPECT_EQ(WebView::shownView(640, 1120), &view);
    view.setViewPort({100, -2000, 300, 400});
    EXPECT_EQ(WebView::shownView(640, 1120), nullptr) << "above the top edge";
    view.setViewPort({100, 200, 300, 400});
    // The view is back inside the area first, so its box leaves the layer because it is hidden and
    // not because of where it lies.
    view.setVisible(false);
    EXPECT_TRUE(NativeViewLayer::instance().views().empty());
}

}  // namespace
}  // namespace tovinka::platform
