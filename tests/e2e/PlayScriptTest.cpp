#include <filesystem>
#include <sstream>
#include <string>

#include "e2e/PlayFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

using tovinka::testing::pastConsentScript;

namespace {

namespace fs = std::filesystem;
using tovinka::testing::PlayScriptTest;

TEST_F(PlayScriptTest, AFirstRunReachesTheTitleAndTheFarmAndSaves) {
    std::string shot = (dir / "title.png").string();
    int code = play(pastConsentScript() + "screenshot " + shot +
                    "\ntap @startButton\n" + tovinka::testing::openingTutorialScript() + "wait-for @captureButton 600\nwait 10\nquit\n");
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(count("[Main] appStartCallback() @ アプリ起動。"), 1u) << output;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_NE(output.find("============== SAVED DATA =============="), std::string::npos);
    auto keys = savedKeys();
    for (const char* key :
         {"ini", "op", "ed", "review", "soundNg", "install", "install_date_label", "active_label"}) {
        EXPECT_TRUE(keys.count(key)) << key;
    }
    // The player state is saved as the title is left.
    for (const char* key : {"money", "rainbowStone", "fieldSheepDataList", "totalElapsedSec"}) {
        EXPECT_TRUE(keys.count(key)) << key;
    }
    EXPECT_TRUE(fs::exists(dir / "storage" / "tovinkaDB_BACKUP.db"));
}

TEST_F(PlayScriptTest, PointerCommandsAtTheStartButtonGoThroughTheTapManager) {
    // The start button sits at (320, 900) of the design stage.
    for (const char* press : {"tap 320 900\n", "press 0 320 900\nwait 3\nrelease 0 320 900\n"}) {
        fs::remove_all(dir / "storage");
        int code = play(std::string(pastConsentScript() + "wait 2\n") + press +
                        "wait-for @textPop 300\nquit\n");
        EXPECT_EQ(code, 0) << press << output;
    }
}

TEST_F(PlayScriptTest, ASecondStartKeepsTheSaveAndStampsNoFirstRun) {
    ASSERT_EQ(play(pastConsentScript() + "quit\n"), 0) << output;
    const std::string installed =
        query("SELECT value FROM etc_data_tovinka WHERE key = 'install_date_label'");
    ASSERT_FALSE(installed.empty());
    // The player has seen the opening: a first-run stamp would set it back to 0.
    query("UPDATE etc_data_tovinka SET value = '1' WHERE key = 'op'");
    query("UPDATE etc_data_tovinka SET value = '2001-01-01' WHERE key = 'active_label'");
    ASSERT_EQ(play(pastConsentScript() + "expect-log [Main] appStartCallback()\nquit\n"), 0) << output;
    EXPECT_EQ(query("SELECT value FROM etc_data_tovinka WHERE key = 'op'"), "1");
    EXPECT_EQ(query("SELECT value FROM etc_data_tovinka WHERE key = 'install_date_label'"), installed);
    // Every start stamps the day it was active.
    EXPECT_NE(query("SELECT value FROM etc_data_tovinka WHERE key = 'active_label'"), "2001-01-01");
}

TEST_F(PlayScriptTest, SuspendAndResumeAroundTimeAwayKeepTheGameRunning) {
    int code = play(
        pastConsentScript() + "tap @startButton\n" + tovinka::testing::openingTutorialScript() + "wait-for @captureButton 600\nsuspend\nwait 5\n"
        "advance-clock 600\nresume\nwait 30\n"
        // The farm's idle bonus comes up on the resume; its OK pays it and clears the way.
        "wait-for @okButton 60\ntap @okButton\nwait-for @captureButton 60\nquit\n");
    EXPECT_EQ(code, 0) << output;
    EXPECT_TRUE(savedKeys().count("lastAppData"));
}

TEST_F(PlayScriptTest, TheTitleOpensAndClosesTheSaveTransfer) {
    int code = play(
        pastConsentScript() + "tap @dataIkouButton\nwait-for @closeBtn 100\ntap @closeBtn\n"
        "wait 20\nwait-for @startButton 100\nquit\n");
    EXPECT_EQ(code, 0) << output;
}

}  // namespace

namespace {

// An install folder like the build's, with one master file taken away or made unreadable.
fs::path brokenAssets(const fs::path& dir, bool asFolder) {
    fs::path assets = dir / "assets";
    fs::copy(TOVINKA_TEST_ASSETS, assets, fs::copy_options::recursive);
    fs::remove(assets / "textfile" / "SheepInfo.csv");
    if (asFolder) fs::create_directories(assets / "textfile" / "SheepInfo.csv");
    return assets;
}

TEST_F(PlayScriptTest, AMissingOrUnreadableMasterFileEndsTheRunWithItsReason) {
    for (bool asFolder : {false, true}) {
        SCOPED_TRACE(asFolder ? "a folder in its place" : "missing");
        fs::remove_all(dir / "assets");
        const fs::path assets = brokenAssets(dir, asFolder);
        // A bare headless run as well as a script that waits for the title.
        for (const std::string& script : {std::string(), pastConsentScript() + "quit\n"}) {
            const std::string extra = "--assets " + assets.string();
            const int code = script.empty() ? play("", extra + " --seconds 5") : play(script, extra);
            EXPECT_EQ(code, 4) << output;
            EXPECT_EQ(count("tovinka: the start-up cannot continue: the master file textfile/SheepInfo.csv "
                            "cannot be read ("),
                      1u)
                << output;
        }
    }
}

TEST_F(PlayScriptTest, OutputsThatCannotBeWrittenExitNonZero) {
    const std::string nowhere = (dir / "missing-folder" / "out").string();
    struct Case {
        std::string script, extra, message;
        int code;
    };
    const Case cases[] = {
        {"wait 3\n", "--screenshot " + nowhere + ".png", "tovinka: cannot write the screenshot", 5},
        {"wait 3\n", "--dump-tree " + nowhere + ".txt", "tovinka: cannot write the display tree", 5},
        {"wait 3\ndump-tree " + nowhere + ".txt\n", "", "failed: cannot write", 3},
        {"wait 3\nscreenshot " + nowhere + ".png\n", "", "failed: cannot write", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script + c.extra);
        EXPECT_EQ(play(c.script, c.extra), c.code) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

TEST_F(PlayScriptTest, TheTreeListingNamesWhatATapReaches) {
    const fs::path listing = dir / "title.txt";
    const fs::path atExit = dir / "exit.txt";
    ASSERT_EQ(play(pastConsentScript() + "dump-tree " + listing.string() +
                       "\ntap @dataIkouButton\nwait-for @closeBtn 100\nquit\n",
                   "--dump-tree " + atExit.string()),
              0)
        << output;
    const std::string title = read(listing);
    EXPECT_NE(title.find("/startButton\tMovieClip symbol=TITLE_START_BUTTON\t169 849 302 102\tvisible\ttaps\n"),
              std::string::npos)
        << title;
    EXPECT_NE(title.find("text=\"START\""), std::string::npos);
    EXPECT_NE(title.find("\thidden\t-"), std::string::npos);
    // With the transfer popup in front, the start button is still listed but covered.
    const std::string exit = read(atExit);
    EXPECT_NE(exit.find("/startButton\tMovieClip symbol=TITLE_START_BUTTON\t169 849 302 102\tvisible\tcovered\n"),
              std::string::npos)
        << exit;
    EXPECT_NE(exit.find("DataIkouMC/top_in"), std::string::npos);
}

TEST_F(PlayScriptTest, TheFarmCameraPansFlingsPinchesAndSpringsBack) {
    constexpr uint32_t kGround = 0x6f9e4c, kPasture = 0x7fae58, kPriceTag = 0xf7d048, kSky = 0xbfe4f6;
    const auto shot = [this](const char* name) { return (dir / name).string(); };
    int code = play(pastConsentScript() + "tap @startButton\n" + tovinka::testing::openingTutorialScript() + "wait-for @captureButton 600\n"
                    "wait 10\nscreenshot " + shot("start.png") +
                    // One finger: press, three moves, release; the fling glides on.
                    "\npress 4 300 500\nmove 4 330 530\nmove 4 370 570\nmove 4 420 620\nrelease 4 420 620\n"
                    "wait 20\nscreenshot " + shot("panned.png") +
                    // Two fingers close by 300 points in three samples, past the resting minimum.
                    "\npress 0 120 500\npress 1 520 500\nmove 1 521 500\nmove 1 421 500\nmove 1 321 500\n"
                    "move 1 221 500\nrelease 1 221 500\nrelease 0 120 500\nwait 20\n"
                    "expect-log GameScene: the field stood still for\nscreenshot " + shot("zoomed.png") + "\nquit\n");
    ASSERT_EQ(code, 0) << output;
    // The starting view shows the first pasture at the left edge, its price tag below it.
    EXPECT_EQ(pixel(shot("start.png"), 300, 250), kGround);
    EXPECT_EQ(pixel(shot("start.png"), 200, 440), kPasture);
    EXPECT_EQ(pixel(shot("start.png"), 300, 700), kPriceTag);
    // Dragged right and down by 120 points and flung: the pasture and the tag have moved on.
    // A point of the starting pasture away from the road that leaves it for the shed.
    EXPECT_EQ(pixel(shot("start.png"), 200, 500), kPasture);
    EXPECT_EQ(pixel(shot("panned.png"), 240, 500), kGround);
    EXPECT_EQ(pixel(shot("panned.png"), 600, 530), kPasture);
    EXPECT_EQ(pixel(shot("panned.png"), 500, 800), kPriceTag);
    // Sprung back to the whole farm's width, the map sits at the bottom under the sky.
    EXPECT_EQ(pixel(shot("zoomed.png"), 320, 200), kSky);
    EXPECT_EQ(pixel(shot("zoomed.png"), 20, 500), kGround);
    EXPECT_NE(output.find("zoom frames"), std::string::npos);
}

TEST_F(PlayScriptTest, TheFarmShowsItsFieldAndASecondVisitFindsItAgainWithItsSheep) {
    constexpr uint32_t kPasture = 0x7fae58, kPriceTag = 0xf7d048, kShed = 0x9c6a48;
    const auto shot = [this](const char* name) { return (dir / name).string(); };
    // Out to the capture-area selection and back for the second visit.
    int code = play(pastConsentScript() + "tap @startButton\n" +
                    tovinka::testing::openingTutorialScript() + "wait-for @captureButton 600\nwait 200\nscreenshot " +
                    shot("farm.png") +
                    "\ntap @captureButton\nwait-for @backButtonTapArea 600\nwait 30\ntap @backButtonTapArea\nwait-for @captureButton 600\n"
                    "wait 10\nscreenshot " + shot("again.png") + "\nquit\n");
    ASSERT_EQ(code, 0) << output;
    // Each visit builds a new field and the model shows the first pasture's level on it anew.
    EXPECT_EQ(count("firstAreaBack ************************************* AreaBack Level:1"), 2u) << output;
    EXPECT_EQ(count("firstAreaFront ************************************* AreaFront Level:1"), 2u);
    for (const char* name : {"farm.png", "again.png"}) {
        EXPECT_EQ(pixel(shot(name), 200, 440), kPasture) << name;
        EXPECT_EQ(pixel(shot(name), 300, 700), kPriceTag) << name;
        EXPECT_EQ(pixel(shot(name), 295, 312), kShed) << name;
    }
    // The save still holds the ten starter sheep, one row each.
    const std::string sheep = query("SELECT value FROM etc_data_tovinka WHERE key = 'fieldSheepDataList'");
    size_t rows = 0;
    std::istringstream lines(sheep);
    for (std::string line; std::getline(lines, line);) rows += !line.empty();
    EXPECT_EQ(rows, 10u) << sheep;
}

}  // namespace
