/*
 * Drives the promotion and wall screens through the ads facade against a real HTTP server on a
 * loopback port, so request counters can show whether a page was fetched. The reply travels in
 * real time while the screens' deadlines follow the program's clock, so a test starts a screen,
 * waits for the reply and then steps frames. Outcomes are read from `stat`, which is 2 after an
 * accepted page and 9 after a refused or failed one, from log lines, and from the list of native
 * views. The last test needs no server and checks the wall's size calculation alone.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "AdsFixture.h"
#include "Appjisha.h"
#include "Zengamen.h"
#include "common/AdAppJisha.h"
#include "common/AdZengamen.h"
#include "platform/core/TimerQueue.h"
#include "platform/desktop/WebView.h"
#include "platform/display/Shape.h"
#include "platform/render/Renderer.h"
#include "support/WireWait.h"

namespace tovinka::testing {

using namespace std::chrono_literals;

// The own promotion and the app wall on an Android phone, their pages served by a local server named
// as the developer's server.
class HouseAdScreensTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The handlers run on the server's thread and read the title when a request comes in. A
        // test may therefore change a title between two openings, but not while a request is under
        // way, because the strings have no lock.
        server.Get("/ad_start_android.html", [this](const httplib::Request&, httplib::Response& res) {
            ++promotionHits;
            res.set_content("<title>" + promotionTitle + "</title><a href=\"https://store.example/app\">get</a>",
                            "text/html");
        });
        server.Get("/wall_android.html", [this](const httplib::Request&, httplib::Response& res) {
            ++wallHits;
            res.set_content("<title>" + wallTitle + "</title><a href=\"https://store.example/wall\">get</a>",
                            "text/html");
        });
        // Each connection serves one request and is then closed, so no idle kept-alive connection
        // holds a server worker when TearDown stops the server.
        server.set_keep_alive_max_count(1);
        // Binding comes before the thread starts because the system picks the port here, and
        // boot() below needs it for the server's address.
        port = server.bind_to_any_port("127.0.0.1");
        // Listening blocks until stop() is called, hence the separate thread. The loop below waits
        // until the server reports that it is running.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
        platform::Device::instance().configure("android:13");
        system::OSInfo::refresh();
        boot("http://127.0.0.1:" + std::to_string(port));
        // A fatal failure in SetUp skips the test's body, so the tests can rely on the page ads
        // being ready from their first line.
        ASSERT_TRUE(runUntil([this] { return ads().isReadyRectan(); }, 300));
    }
    void TearDown() override {
        // The hold is static and would outlast this test, delaying completions in the next one.
        // The program goes down while the server still answers, and join() must follow stop(),
        // since the listening call returns only then.
        platform::WebView::holdCompletionsUntil(0);
        AdsFixture::TearDown();
        server.stop();
        thread.join();
    }
    // Lets the page's reply arrive, the program's clock standing still.
    static void awaitReply() { awaitTransfers(); }
    // Frames until the program's clock reads `ms` after `from`.
    void playUntilMs(int64_t from, int64_t ms) {
        while (platform::Clock::instance().monotonicMs() < from + ms) frame();
    }
    int64_t now() const { return platform::Clock::instance().monotonicMs(); }
    // The facade can drop its screens on a stop or a scene change, after which these return null,
    // so tests ask again instead of keeping the pointer.
    Zengamen* promotion() { return ads().zengamen(); }
    Appjisha* wall() { return ads().appjisha(); }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Written on the server's thread and read on the test's thread, hence atomic.
    std::atomic<int> promotionHits{0}, wallHits{0};
    std::string promotionTitle = "Baarloo news";
    std::string wallTitle = "More games";
};

// This test and the next one bracket the give-up: a page completing at 2900 ms still wins, while
// by 3050 ms without one the stop has been reported.
TEST_F(HouseAdScreensTest, APageAcceptedBeforeTheGiveUpShowsWithItsFrame) {
    const int64_t start = now();
    platform::WebView::holdCompletionsUntil(start + 2900);
    ads()._start_jishaZengamen();
    EXPECT_TRUE(ads()._is_disp_jishaZengamen());
    EXPECT_EQ(ads().zengamenCnt, 1);
    awaitReply();
    // At 30 frames per second a frame takes about 33 ms, so 50 ms past the hold is enough for a
    // frame to see the completion.
    playUntilMs(start, 2950);
    ASSERT_NE(promotion(), nullptr);
    EXPECT_EQ(promotion()->stat, 2);
    EXPECT_TRUE(promotion()->getChildAs<platform::MovieClip>("ad_waku")->visible());
    EXPECT_FALSE(promotion()->getChildAs<platform::MovieClip>("loading")->visible());
    playUntilMs(start, 3500);
    EXPECT_EQ(logCount("_abortLoading()"), 0u) << "the give-up never fires";
    EXPECT_EQ(logCount("call_zengamen_stop()"), 0u);
    EXPECT_EQ(views("WebView: Baarloo news").size(), 1u);
    EXPECT_GE(views("WebView: Baarloo news")[0].rect.y, 0) << "shown on screen";
}

TEST_F(HouseAdScreensTest, APageAcceptedAfterTheGiveUpNeverShowsAndStopWasReportedOnce) {
    const int64_t start = now();
    platform::WebView::holdCompletionsUntil(start + 3100);
    ads()._start_jishaZengamen();
    // The reply is in long before the give-up and only its completion is held back, so the case
    // covers a late completion rather than a late request.
    awaitReply();
    playUntilMs(start, 3050);
    EXPECT_EQ(logCount("call_zengamen_stop() @ 0"), 1u);
    EXPECT_FALSE(ads()._is_disp_jishaZengamen());
    // This runs past the end of the hold at 3100 ms, so the late completion has had its chance to
    // show the page or to report a second stop.
    playUntilMs(start, 3300);
    EXPECT_NE(promotion()->stat, 2);
    EXPECT_EQ(logCount("call_zengamen_stop() @ 0"), 1u);
    // A hidden view may still be listed as long as it lies above the screen's top edge; an empty
    // list passes as well.
    for (const auto& box : views("WebView: Baarloo news")) EXPECT_LT(box.rect.y + box.rect.height, 1) << "hidden";
}

TEST_F(HouseAdScreensTest, ARefusedTitleHidesThePromotionAndTheAdsComeBack) {
    // The server still answers with status 200, so it is the title alone that gets the page
    // refused.
    promotionTitle = "Page Not Found";
    auto spot = std::make_shared<platform::Shape>();
    spot->graphics().beginFill(0x808080);
    spot->graphics().drawRect(0, 0, 300, 250);
    stage->addChild(spot);
    ads().showRectan(spot.get());
    ASSERT_EQ(views("MRec").size(), 1u);
    ads()._start_jishaZengamen();
    EXPECT_TRUE(views("MRec").empty()) << "the page ads give way";
    awaitReply();
    frame();
    EXPECT_EQ(promotion()->stat, 9);
    EXPECT_FALSE(ads()._is_disp_jishaZengamen());
    EXPECT_EQ(views("MRec").size(), 1u) << "ng brings the page ads back";
    EXPECT_EQ(logCount("_error()"), 1u);
}

TEST_F(HouseAdScreensTest, StoppingWhileLoadingReportsStopOnceAndReleasesTheView) {
    ads()._start_jishaZengamen();
    // Taken while the page loads, so a lower count after the stop shows that a view was really
    // released, even if others stay alive.
    const size_t before = platform::WebView::liveCount();
    ASSERT_GT(before, 0u);
    ads()._stop_jishaZengamen();
    EXPECT_EQ(logCount("call_zengamen_stop() @ 0"), 1u);
    EXPECT_EQ(promotion(), nullptr) << "the facade dropped the screen";
    EXPECT_LT(platform::WebView::liveCount(), before) << "and its web view";
    awaitReply();
    // 120 frames are 4 seconds, well past the give-up at about 3, so a timer left running would
    // have reported by then.
    frames(120);
    EXPECT_EQ(logCount("call_zengamen_stop() @ 0"), 1u) << "nothing reports later";
}

TEST_F(HouseAdScreensTest, ALinkOnTheAcceptedPageOpensTheBrowserAndThePageStays) {
    ads()._start_jishaZengamen();
    awaitReply();
    frame();
    ASSERT_EQ(promotion()->stat, 2);
    auto* view = promotion()->loader().webView()->webview();
    ASSERT_TRUE(view->tapLink(0));
    EXPECT_TRUE(platform::Log::contains("UrlOpener: open https://store.example/app"));
    // An unchanged title shows that the tap did not navigate the view itself.
    EXPECT_EQ(view->title(), "Baarloo news");
    EXPECT_TRUE(ads()._is_disp_jishaZengamen());
}

TEST_F(HouseAdScreensTest, TheWallLoadsOnceForTwoOpeningsAndAgainAfterASceneChange) {
    ads()._start_jishaWall();
    awaitReply();
    frame();
    ASSERT_NE(wall(), nullptr);
    EXPECT_EQ(wall()->stat, 2);
    EXPECT_EQ(wallHits, 1);
    // Closing the wall this way keeps the panel and its loaded page in the facade, unlike
    // closeAllAdsAndJisha() below, which drops both.
    wall()->call_stop(0);
    EXPECT_FALSE(ads()._is_disp_jishaWall());
    EXPECT_EQ(logCount("call_stop() @ 0"), 1u);
    ads()._start_jishaWall();
    // Checked without a frame or a reply in between: the kept page must be there within the
    // opening call itself.
    EXPECT_EQ(wall()->stat, 2) << "shown at once";
    EXPECT_FALSE(wall()->getChildAs<platform::MovieClip>("loading")->visible());
    awaitReply();
    EXPECT_EQ(wallHits, 1) << "no second request";

    ads().closeAllAdsAndJisha();
    EXPECT_EQ(wall(), nullptr);
    ads()._start_jishaWall();
    awaitReply();
    frame();
    EXPECT_EQ(wallHits, 2) << "a new panel loads again";
}

TEST_F(HouseAdScreensTest, ARefusedWallPageLeavesThePanelOpenAndTheNextOpeningRetries) {
    wallTitle = "404 Not Found";
    ads()._start_jishaWall();
    awaitReply();
    frame();
    EXPECT_EQ(wall()->stat, 9);
    EXPECT_TRUE(ads()._is_disp_jishaWall()) << "the panel stays open";
    auto loading = wall()->getChildAs<platform::MovieClip>("loading");
    EXPECT_TRUE(loading->visible());
    {
        // The player sees the loading animation on the empty page, not a blank white panel.
        platform::Renderer renderer;
        renderer.render(*stage);
        auto dot = loading->getChildByName("dot0");
        ASSERT_TRUE(dot);
        // The test compares the dot's centre with a point 40 units above its top edge in the same
        // column. The positions are stage units and must be converted to window pixels before the
        // renderer is asked.
        const auto bounds = dot->getBounds(stage.get());
        const auto at = stage->stageToWindow(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        const auto beside = stage->stageToWindow(bounds.x + bounds.width / 2, bounds.y - 40);
        EXPECT_NE(renderer.pixel(static_cast<int>(at.x), static_cast<int>(at.y)),
                  renderer.pixel(static_cast<int>(beside.x), static_cast<int>(beside.y)));
    }
    wall()->call_stop(0);
    wallTitle = "More games";
    ads()._start_jishaWall();
    awaitReply();
    frame();
    // One hit for the refused page and one for the retry: a page that failed is not kept as a
    // loaded one.
    EXPECT_EQ(wallHits, 2);
    EXPECT_EQ(wall()->stat, 2);
}

TEST_F(HouseAdScreensTest, WebViewsNeverOutnumberTheScreensOverSceneChanges) {
    // Each round opens both screens, so views that were never released would add up to as many as
    // ten, far over the limit of two.
    for (int i = 0; i < 5; ++i) {
        ads()._start_jishaZengamen();
        ads()._start_jishaWall();
        awaitReply();
        frame();
        ads().closeAllAdsAndJisha();
        ads().useJishaZengamen();
    }
    EXPECT_LE(platform::WebView::liveCount(), 2u) << "one promotion screen and at most one wall panel";
}

TEST_F(HouseAdScreensTest, AnUnusableServerSettingFailsThePromotionCleanly) {
    // SetUp has already booted with a usable address, so that run must end before the program
    // starts with another one.
    shutDown();
    boot("ftp://pages.example");
    ads()._start_jishaZengamen();
    // No reply is awaited: the address is refused within the opening call.
    EXPECT_EQ(promotion()->stat, 9);
    EXPECT_FALSE(ads()._is_disp_jishaZengamen());
    EXPECT_EQ(logCount("call_zengamen_stop()"), 0u);
    frames(120);
    EXPECT_EQ(logCount("_abortLoading()"), 0u) << "no give-up after a failure";
}

TEST(AppjishaExtentTest, TheWallsExtentFollowsTheScreenAndIsCappedAt1280) {
    struct Row {
        int width, height;
        bool windows;
        int displayWidth, displayHeight;
    };
    // At width 640 a 1080x2143 screen gives 640 * 2143 / 1080 = 1269.9, cut to 1269, and 1080x2400
    // gives 1422, capped at 1280. For 1536x2048 the height would be only 853, so it is 1120 and
    // the width grows to 1120 * 1536 / 2048 = 840. With the windows flag the tall screen gets
    // 640x1120.
    const Row rows[] = {
        {1080, 2143, false, 640, 1269}, {1080, 2400, false, 640, 1280}, {640, 1120, false, 640, 1120},
        {1536, 2048, false, 840, 1120}, {1080, 2400, true, 640, 1120},
    };
    for (const auto& r : rows) {
        const auto [w, h] = Appjisha::displayExtent(r.width, r.height, r.windows);
        EXPECT_EQ(w, r.displayWidth) << r.width << "x" << r.height;
        EXPECT_EQ(h, r.displayHeight) << r.width << "x" << r.height;
    }
}

}  // namespace tovinka::testing
