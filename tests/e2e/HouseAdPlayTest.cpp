/*
 * Runs the game against a page server inside the test process and checks when the promotion and
 * the static overlays appear. SetUp starts the server on its own thread, options passes its
 * address to the game, and TearDown stops it. The test plays twice on one save, because the
 * consent given in the first run decides what the second shows.
 */
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "PlayFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {

using namespace std::chrono_literals;

// Whole runs as an Android phone whose developer's server is a local page server.
class HouseAdPlayTest : public PlayScriptTest {
protected:
    void SetUp() override {
        PlayScriptTest::SetUp();
        server.Get("/ad_start_android.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<title>Baarloo news</title><a href=\"https://store.example/app\">get</a>", "text/html");
        });
        // Each connection ends after one request, so none stays idle when the server stops.
        server.set_keep_alive_max_count(1);
        // Any free port will do; binding before the thread starts means port is known to options.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        // Stopping makes listen_after_bind return; without it the join would wait forever.
        server.stop();
        thread.join();
        PlayScriptTest::TearDown();
    }
    std::string options() const {
        return "--device android:13 --server http://127.0.0.1:" + std::to_string(port);
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
};

TEST_F(HouseAdPlayTest, ThePromotionAtTheTitleAndTheOverlayOnAnIdleFarmAndOnAResume) {
    // A first run makes the save and the player agrees at its title: the promotion waits for the next start.
    ASSERT_EQ(play(pastConsentScript() + "wait 30\nquit\n", options()), 0) << output;
    EXPECT_EQ(count("[Zengamen] _start()"), 0u) << "no promotion before the title start that follows the consent";

    const std::string shots = dir.string();
    // The consent is already saved but the first run never left the title, so the opening tutorial
    // still comes. The 1830 frames are 61 seconds at 30 a second, left without a touch to bring up
    // the idle overlay.
    const std::string script =
        "wait 100\n"
        "screenshot " + shots + "/promotion.png\n"
        "expect-log [Zengamen] _complete()\n"
        "tap-link 1\n"
        "wait 2\n"
        "expect-log UrlOpener: open https://store.example/app\n"
        "tap @close_btn\n"
        "wait 5\n"
        "tap @startButton\n" + openingTutorialScript() +
        "wait-for @feverButton 600\n"
        "wait 1830\n"
        "expect-log 静止インステ開始。 区分: Houchi\n"
        "screenshot " + shots + "/idle.png\n"
        "tap @close_btn\n"
        "wait 5\n"
        "expect-log 静止インステ終了。 区分: Houchi\n"
        "suspend\n"
        "advance-clock 10\n"
        "resume\n"
        "wait 10\n"
        "expect-log 静止インステ開始。 区分: Chudan\n"
        "quit\n";
    ASSERT_EQ(play(script, options()), 0) << output;
    EXPECT_EQ(count("[Zengamen] _start()"), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "promotion.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "idle.png"));
}

}  // namespace tovinka::testing
