#include <cairo.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "e2e/PlayFixture.h"
#include "support/TitleScript.h"

using tovinka::testing::pastConsentScript;

namespace {

namespace fs = std::filesystem;
using tovinka::testing::PlayScriptTest;

// Width and height of a PNG file; (0, 0) when it cannot be read.
std::pair<int, int> pngSize(const fs::path& png) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    std::pair<int, int> size{0, 0};
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        size = {cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
    }
    cairo_surface_destroy(image);
    return size;
}

// A player shares the app from the title: the popup shows its preview and text; a double tap on share
// hands text and picture over once, without a link, and the popup stays until its close, which takes
// taps again once the sheet has gone.
TEST_F(PlayScriptTest, TheTitleSharesTheAppWithItsPictureAndNoLink) {
    const std::string shot = (dir / "share.png").string();
    const std::string tree = (dir / "share-tree.txt").string();
    const int code = play(
        pastConsentScript() + "tap @shareButton\nwait-for @lineButton 100\nwait 10\nscreenshot " + shot +
        "\ndump-tree " + tree + "\ntap @shareButton\ntap @shareButton\nwait 5\n"
        "expect-log [MyShare] img = 464x380\nwait 40\ntap @closeButton\nwait 20\nwait-for @startButton 100\nquit\n");
    ASSERT_EQ(code, 0) << output;
    EXPECT_TRUE(fs::exists(shot));

    // The popup's last child is the preview, the picture at half its size; the text field shows the text.
    std::stringstream lines(read(tree));
    std::string popup, last, text;
    for (std::string line; std::getline(lines, line);) {
        const std::string path = line.substr(0, line.find('\t'));
        if (line.find("\tscenes::Common::SharePop ") != std::string::npos) popup = path + "/";
        if (popup.empty() || path.rfind(popup, 0) != 0) continue;
        if (path.find('/', popup.size()) == std::string::npos) last = line;
        if (path == popup + "shareText") text = line;
    }
    ASSERT_FALSE(popup.empty()) << "no share popup in the tree";
    EXPECT_NE(last.find("\tBitmap\t"), std::string::npos) << last;
    EXPECT_NE(last.find(" 232 190\tvisible"), std::string::npos) << last;
    const std::string message = "Baarloo\\n \u2605I'm on the coziest farm there is!\u2605\\n #Baarloo";
    EXPECT_NE(text.find("text=\"" + message + "\""), std::string::npos) << text;

    EXPECT_EQ(count("[MyShare] shareStrImage-------"), 2u) << output;
    EXPECT_EQ(count("[MyShare] msg = " + message + "\n"), 2u) << "the whole text, no final break";
    EXPECT_EQ(count("[MyShare] url = \n"), 2u) << "no link is handed over";
    EXPECT_EQ(count("ShareSheet: share \""), 1u) << "the second tap finds the sheet open";
    EXPECT_EQ(count("[MyShare] <WARNING> shareStrImage() @ 共有シートが開いているためスキップします。"), 1u);
    EXPECT_EQ(count("SharePop.close()"), 1u);

    // What the sheet received: the text and a picture of the app share's size, no link.
    const fs::path outbox = dir / "storage" / "outbox";
    EXPECT_EQ(read(outbox / "share-0001.txt"),
              "text: Baarloo\n \u2605I'm on the coziest farm there is!\u2605\n #Baarloo\nurl: \n");
    EXPECT_EQ(pngSize(outbox / "share-0002.png"), std::make_pair(464, 380));
}

// A sheet that fails or throws gives the title back: the popup stays open, its close still works and
// the title plays on.
TEST_F(PlayScriptTest, AShareSheetThatFailsOrThrowsLeavesThePopupOpen) {
    const struct {
        const char* words;
        const char* line;
    } rows[] = {
        {"failed,closed", "[MyShare] failed::::share failed"},
        {"throw", "[MyShare] <ERROR> toShare でERROR発生the share sheet refused the request"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.words);
        ASSERT_EQ(play(pastConsentScript() + "share " + row.words +
                       "\ntap @shareButton\nwait-for @lineButton 100\nwait 10\ntap @shareButton\nwait 10\n"
                       "wait-for @closeButton 30\ntap @closeButton\nwait 20\nwait-for @startButton 100\nquit\n"),
                  0)
            << output;
        EXPECT_EQ(count(row.line), 1u) << output;
        EXPECT_EQ(count("SharePop.close()"), 1u);
        EXPECT_EQ(count("SharePop.didDisappear()"), 1u);
    }
}

}  // namespace
