#include <filesystem>
#include <string>

#include "e2e/PlayFixture.h"
#include "support/TitleScript.h"

using tovinka::testing::pastConsentScript;

namespace {

namespace fs = std::filesystem;
using tovinka::testing::PlayScriptTest;

// A player shares the app from the title: the popup shows its preview and text, the share hands
// them over without a link, and the popup closes.
TEST_F(PlayScriptTest, TheTitleSharesTheAppWithItsPictureAndNoLink) {
    const std::string shot = (dir / "share.png").string();
    const int code = play(
        pastConsentScript() + "tap @shareButton\nwait-for @lineButton 100\nwait 10\nscreenshot " + shot +
        "\ntap @shareButton\nwait 5\nexpect-log [MyShare] img = 464x380\ntap @closeButton\nwait 20\n"
        "wait-for @startButton 100\nquit\n");
    ASSERT_EQ(code, 0) << output;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(count("[MyShare] shareStrImage-------"), 1u) << output;
    EXPECT_EQ(count("[MyShare] msg = Baarloo"), 1u) << output;
    EXPECT_GE(count("I'm on the coziest farm there is!"), 1u) << output;
    EXPECT_EQ(count("[MyShare] url = \n"), 1u) << "no link is handed over";
}

}  // namespace
