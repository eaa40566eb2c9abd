#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/ShareSheet.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/files/Files.h"

namespace tovinka::platform {
namespace {

namespace fs = std::filesystem;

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
        Files::instance().configure(root, root);
        EventQueue::instance().clear();
        Log::clearHistory();
        ShareSheet::instance().setSupported(true);
        ShareSheet::instance().setOutcome(ShareSheet::EventType::Completed);
    }
    void TearDown() override { fs::remove_all(root); }
    std::vector<fs::path> outbox() const {
        std::vector<fs::path> files;
        if (fs::exists(root + "/outbox")) {
            for (const auto& entry : fs::directory_iterator(root + "/outbox")) files.push_back(entry.path());
        }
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
    for (const char* bad :
         {"file:///etc/passwd", "/usr/bin/xterm", "https://a b", "javascript:alert(1)", "https://", ""}) {
        Log::clearHistory();
        EXPECT_FALSE(UrlOpener::open(bad)) << bad;
        EXPECT_TRUE(Log::contains("UrlOpener: refused")) << bad;
    }
}

TEST_F(DesktopTest, ShareRecordsTextAndPictureThenReportsOutcomeAndClose) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<ShareSheet::EventType> events;
    for (auto outcome : {ShareSheet::EventType::Completed, ShareSheet::EventType::Cancelled}) {
        ShareSheet::instance().setOutcome(outcome);
        ASSERT_TRUE(ShareSheet::instance().share(
            "Baarloo\n #Baarloo", png, "", [&](const ShareSheet::Event& e) { events.push_back(e.type); }));
    }
    EXPECT_TRUE(events.empty()) << "the sheet answers between frames";
    EXPECT_TRUE(Log::contains("ShareSheet: share \"Baarloo\\n #Baarloo\" with "));
    for (const auto& line : Log::history()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EventQueue::instance().drain();
    using T = ShareSheet::EventType;
    EXPECT_EQ(events, (std::vector<T>{T::Completed, T::Closed, T::Cancelled, T::Closed}));
    auto files = outbox();
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(readText(files[0].string()), "text: Baarloo\n #Baarloo\nurl: \n");
    EXPECT_EQ(files[1].extension(), ".png");
    EXPECT_EQ(readText(files[1].string()), std::string(png.begin(), png.end()));
}

TEST_F(DesktopTest, UnsupportedShareDoesNothing) {
    ShareSheet::instance().setSupported(false);
    int calls = 0;
    EXPECT_FALSE(ShareSheet::instance().share("x", {}, "", [&](const ShareSheet::Event&) { ++calls; }));
    EventQueue::instance().drain();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(outbox().empty());
}

}  // namespace
}  // namespace tovinka::platform
