/*
 * Runs the clipboard, the URL opener and the share sheet without a display and checks what they
 * leave behind: log lines, files in an outbox folder and reported events. The sheet works on
 * timers, so tests move virtual time with runClockFor and compare the events that result. Its
 * outcome is scripted by knob words, which must be set before the share they are meant for. The
 * sheet, the timers, the clock and the log are shared by the process, so SetUp resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/ShareSheet.h"
#include "platform/lifecycle/Lifecycle.h"
#include "platform/core/TimerQueue.h"
#include "platform/core/Clock.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/files/Files.h"
#include "support/ClockSteps.h"

namespace tovinka::platform {
namespace {

namespace fs = std::filesystem;

// Binary mode leaves the bytes as they are, so this serves for pictures as well as text. A file
// that cannot be opened reads as an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Headless: no SDL video, so every stand-in records instead of reaching the desktop.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tovinka-desktop-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // Both roots are the same folder, so the outbox appears directly below root.
        Files::instance().configure(root, root);
        EventQueue::instance().clear();
        Log::clearHistory();
        ShareSheet::instance().reset();
        Clock::instance().reset(Clock::Mode::Virtual);
        TimerQueue::instance().clear();
    }
    void TearDown() override {
        ShareSheet::instance().reset();
        TimerQueue::instance().clear();
        fs::remove_all(root);
    }
    // ASSERT works here because the function returns nothing, but a failure leaves only this
    // helper; the calling test runs on.
    static void knob(const std::string& words) {
        std::string error;
        ASSERT_TRUE(ShareSheet::instance().configure(words, error)) << error;
    }
    std::vector<fs::path> outbox() const {
        std::vector<fs::path> files;
        // Iterating a folder that does not exist would throw, so a missing outbox counts as an
        // empty one.
        if (fs::exists(root + "/outbox")) {
            for (const auto& entry : fs::directory_iterator(root + "/outbox")) files.push_back(entry.path());
        }
        // Directory order is unspecified; sorting is what lets a test pick files by index.
        std::sort(files.begin(), files.end());
        return files;
    }
    std::string root;
};

TEST_F(DesktopTest, ClipboardKeepsTextInProcess) {
    EXPECT_TRUE(Clipboard::instance().setText("AB12CD34"));
    EXPECT_EQ(Clipboard::instance().text(), "AB12CD34");
    EXPECT_TRUE(Clipboard::instance().setText(""));
    EXPECT_EQ(Clipboard::instance().text(), "");
}

TEST_F(DesktopTest, OpenUrlRecordsWebAddressesAndRefusesOthers) {
    EXPECT_TRUE(UrlOpener::open("https://example.org/privacy"));
    EXPECT_TRUE(Log::contains("UrlOpener: open https://example.org/privacy"));
    // These include other schemes, a bare path, an address with a space in it and a scheme with no
    // host.
    for (const char* bad :
         {"file:///etc/passwd", "/usr/bin/xterm", "https://a b", "javascript:alert(1)", "https://", ""}) {
        Log::clearHistory();
        EXPECT_FALSE(UrlOpener::open(bad)) << bad;
        EXPECT_TRUE(Log::contains("UrlOpener: refused")) << bad;
    }
}

TEST_F(DesktopTest, ShareRecordsTextAndPictureThenReportsOutcomeAndClose) {
    // The eight signature bytes of a PNG. Their line-end characters would reveal a text-mode
    // conversion on the way to the outbox.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<ShareSheet::EventType> events;
    ASSERT_TRUE(ShareSheet::instance().share("Baarloo\n #Baarloo", png, "",
                                             [&](const ShareSheet::Event& e) { events.push_back(e.type); }));
    EXPECT_TRUE(ShareSheet::instance().isOpen());
    EXPECT_TRUE(Log::contains("ShareSheet: share \"Baarloo\\n #Baarloo\" with "));
    // The shared text contains a line break, which the log has to show as an escape.
    for (const auto& line : Log::history()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    testing::runClockFor(900);
    EXPECT_TRUE(events.empty()) << "the sheet shows a while before it reports";
    // Brings the time to 1100 ms after the share, so both events fall between 900 and 1100.
    testing::runClockFor(200);
    using T = ShareSheet::EventType;
    EXPECT_EQ(events, (std::vector<T>{T::Completed, T::Closed}));
    EXPECT_FALSE(ShareSheet::instance().isOpen());
    auto files = outbox();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(readText(files[0].string()), "text: Baarloo\n #Baarloo\nurl: \n");
    EXPECT_EQ(files[1].extension(), ".png");
    EXPECT_EQ(readText(files[1].string()), std::string(png.begin(), png.end()));
}

TEST_F(DesktopTest, TheShareKnobsScriptWhatTheSheetReports) {
    using T = ShareSheet::EventType;
    struct Row {
        const char* words;
        std::vector<T> events;  // within ten seconds
        bool openAfter;
    } rows[] = {
        {"cancelled,closed", {T::Cancelled, T::Closed}, false},
        {"failed,closed", {T::Failed, T::Closed}, false},
        {"completed", {T::Completed}, true},
        {"completed,wait=3000,closed", {T::Completed, T::Closed}, false},
        {"none", {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.words);
        // Some rows leave the sheet open, so it is closed and its script dropped before the next
        // row sets its own.
        ShareSheet::instance().reset();
        knob(row.words);
        std::vector<T> events;
        std::vector<int64_t> times;
        const int64_t start = Clock::instance().monotonicMs();
        ASSERT_TRUE(ShareSheet::instance().share("x", {}, "", [&](const ShareSheet::Event& e) {
            events.push_back(e.type);
            times.push_back(Clock::instance().monotonicMs() - start);
        }));
        testing::runClockFor(10000);
        EXPECT_EQ(events, row.events);
        EXPECT_EQ(ShareSheet::instance().isOpen(), row.openAfter);
        // The gap is checked only where the row scripts a wait.
        if (events.size() == 2 && std::string(row.words).find("wait=") != std::string::npos) {
            EXPECT_GE(times[1] - times[0], 3000);
        }
    }
    ShareSheet::instance().reset();
    knob("throw");
    EXPECT_THROW(ShareSheet::instance().share("x", {}, "", nullptr), std::runtime_error);
    // Refused words include an unknown outcome, an empty item between commas, and values that are
    // zero, negative or not a number.
    for (const char* bad : {"", "closed,,", "opened", "wait=0", "open=-1", "completed,wait=x"}) {
        std::string error;
        EXPECT_FALSE(ShareSheet::check(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(DesktopTest, TheSheetCanHaveTheSystemSuspendTheAppWhileItShows) {
    // The second call adds to the script instead of replacing it: the suspension asked for here
    // still shows in the order below.
    knob("suspend");
    knob("open=900");
    std::vector<std::string> order;
    auto& lifecycle = Lifecycle::instance();
    auto off = lifecycle.addListener(Lifecycle::Event::Deactivate, [&] { order.push_back("deactivate"); });
    auto on = lifecycle.addListener(Lifecycle::Event::Activate, [&] { order.push_back("activate"); });
    ASSERT_TRUE(ShareSheet::instance().share("x", {}, "", [&](const ShareSheet::Event& e) {
        order.push_back(toString(e.type));
    }));
    testing::runClockFor(2000);
    // The listeners refer to a local vector, so they have to be gone before the test returns.
    lifecycle.removeListener(off);
    lifecycle.removeListener(on);
    EXPECT_EQ(order, (std::vector<std::string>{"deactivate", "activate", "completed", "closed"}));
}

TEST_F(DesktopTest, UnsupportedShareDoesNothing) {
    ShareSheet::instance().setSupported(false);
    int calls = 0;
    EXPECT_FALSE(ShareSheet::instance().share("x", {}, "", [&](const ShareSheet::Event&) { ++calls; }));
    // Gives an event posted by mistake its chance to arrive before the calls are counted.
    EventQueue::instance().drain();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(outbox().empty());
}

}  // namespace
}  // namespace tovinka::platform
