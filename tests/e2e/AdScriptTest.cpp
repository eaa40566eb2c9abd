/*
 * Plays scripted visits to the mix room in separate game processes and checks how the scene-change
 * ad shows up afterwards. play() writes the script into a run directory, starts the binary there
 * and loads its console output, native-call journal and log into the fixture, where the tests
 * search them. The checks cover call order, a screenshot, ids that must stay out of the text,
 * repeatable journals and scripted ad outcomes. A later play() replaces the loaded texts, so a
 * test that compares runs has to copy them first.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

using tovinka::testing::pastConsentScript;

namespace {

namespace fs = std::filesystem;

// Taps through a first visit's tutorial until it has closed.
std::string tutorialTaps() {
    std::string taps = "wait-for @textPop 600\n";
    for (int i = 0; i < 18; ++i) taps += "wait 30\ntap-if @textPop\n";
    return taps;
}

// From the title to the farm, into the mix room (its tutorial tapped through) and back: the way back
// to the farm is due an interstitial. The screenshot falls inside the video.
const std::string kToMixRoomAndBack =
    "wait 20\n" + pastConsentScript() +
    "tap @startButton\n" +
    tovinka::testing::openingTutorialScript() +
    "wait-for @mixRoomButton 600\n"
    "wait 30\n"
    "tap @mixRoomButton\n" +
    tutorialTaps() +
    "wait-for @backButton 600\n"
    "wait 30\n"
    "tap @backButton\n"
    "wait 70\n"
    "screenshot card.png\n"
    "wait 30\n"
    "tap-if @close_btn\n"
    "wait-for @mixRoomButton 900\n"
    "wait 10\n"
    "quit\n";

// A file that cannot be opened gives an empty string, the same as an empty file, so a test that
// needs content has to check for it.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whole headless runs of the game with the simulated ad SDK.
class AdScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time apart; anything left
        // under the same name is deleted first.
        dir = fs::temp_directory_path() / ("tovinka-ads-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the command's exit code, or -1 when it did not exit normally. A run name used again
    // keeps its storage, so that game starts from the earlier save; a new name starts with an
    // empty directory.
    int play(const std::string& script, const std::string& options, const std::string& run = "run") {
        fs::create_directories(dir / run);
        std::ofstream(dir / run / "script.txt") << script;
        // The game runs inside its run directory, which makes the relative storage and script
        // paths land there. Error output joins out.txt, so error messages can be searched too.
        const std::string command = "cd " + (dir / run).string() + " && " + TOVINKA_BINARY_DIR +
                                    "/tovinka --headless --verbose --seed 11 --storage storage --script script.txt " +
                                    options + " > out.txt 2>&1";
        const int status = std::system(command.c_str());
        output = readAll(dir / run / "out.txt");
        journal = readAll(dir / run / "storage" / "logs" / "native-calls.log");
        log = readAll(dir / run / "storage" / "logs" / "tovinka.log");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Moves on by one byte after a match, so overlapping matches count too: "aa" occurs twice in
    // "aaa".
    size_t countOf(const std::string& text) const {
        size_t n = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
        return n;
    }

    // Index of the first journal line at or after `from` that contains the text, or npos.
    size_t journalLine(const std::string& text, size_t from = 0) const {
        // Passing npos as from finds nothing, since no line index reaches it, so in a chain of
        // searches one missing line makes the later ones fail as well.
        std::istringstream in(journal);
        std::string line;
        for (size_t i = 0; std::getline(in, line); ++i) {
            if (i >= from && line.find(text) != std::string::npos) return i;
        }
        return std::string::npos;
    }

    // The unit ids the build was configured with.
    static std::vector<std::string> unitIds() {
        const std::string header = readAll(fs::path(TOVINKA_BINARY_DIR) / "generated" / "AdUnitSettings.h");
        const std::regex id("\"([0-9a-f]{16})\"");
        std::vector<std::string> ids;
        // The iterators refer to header and id, so both must be named objects that live through
        // the loop.
        for (auto it = std::sregex_iterator(header.begin(), header.end(), id); it != std::sregex_iterator(); ++it) {
            ids.push_back((*it)[1]);
        }
        return ids;
    }

    fs::path dir;
    std::string output, journal, log;
};

TEST_F(AdScriptTest, AnAndroidRunPlaysTheSceneChangeInterstitialAndJournalsItInOrder) {
    ASSERT_EQ(play(kToMixRoomAndBack, "--device android:13 --ad finished"), 0) << output;
    EXPECT_NE(output.find("[MyAnalytics] sendEvent() @ Event: IS-SceneChange"), std::string::npos) << output;
    EXPECT_NE(output.find("MixRoomScene._start()"), std::string::npos);

    // The card covers the whole screen in the screenshot.
    cairo_surface_t* shot = cairo_image_surface_create_from_png((dir / "run" / "card.png").c_str());
    // Cairo returns an error surface instead of null when loading fails, so the status is tested
    // before the pixels are read.
    ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(shot);
    const auto* pixels = cairo_image_surface_get_data(shot);
    const int stride = cairo_image_surface_get_stride(shot);
    const int height = cairo_image_surface_get_height(shot);
    for (int y : {height / 10, height / 2 + height / 5, height - 5}) {
        // Stride counts bytes and a pixel takes 4, so 20 * 4 is column 20. The 32-bit value holds
        // red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
        const uint32_t pixel = *reinterpret_cast<const uint32_t*>(pixels + y * stride + 20 * 4);
        // The card's slate colour, about (31, 36, 46).
        EXPECT_NEAR((pixel >> 16) & 0xFF, 31, 3) << "row " << y;
        EXPECT_NEAR((pixel >> 8) & 0xFF, 36, 3) << "row " << y;
        EXPECT_NEAR(pixel & 0xFF, 46, 3) << "row " << y;
    }
    cairo_surface_destroy(shot);

    // Each later search starts at the line the one before it found, so finding all seven proves
    // their order.
    const size_t start = journalLine("KSVMaxInitializeSdk(false)");
    const size_t ready = journalLine("status:didInitializeSdk", start);
    const size_t init = journalLine("KSVMaxInitInterstitialAd(\"<interstitial unit>\")", ready);
    const size_t show = journalLine("KSVMaxShowInterstitialAd()", init);
    const size_t display = journalLine("status:didDisplay(AdUnitID:<interstitial unit>", show);
    const size_t hide = journalLine("status:didHide(AdUnitID:<interstitial unit>", display);
    const size_t nextLoad = journalLine("KSVMaxLoadInterstitialAd()", hide);
    for (size_t at : {start, ready, init, show, display, hide, nextLoad}) {
        EXPECT_NE(at, std::string::npos) << journal;
    }
    EXPECT_EQ(journalLine("KSVMax"), start) << "the ad SDK starts before any other of its calls";
}

TEST_F(AdScriptTest, NoUnitIdOrAdvertisingIdReachesTheLogOrTheJournal) {
    ASSERT_EQ(play(kToMixRoomAndBack, "--device ios:17.2 --ad clicked"), 0) << output;
    const auto ids = unitIds();
    // Without a fixed count an empty list would let the loop below pass with nothing checked.
    ASSERT_EQ(ids.size(), 8u);
    for (const auto& id : ids) {
        EXPECT_EQ(output.find(id), std::string::npos) << id;
        EXPECT_EQ(log.find(id), std::string::npos) << id;
        EXPECT_EQ(journal.find(id), std::string::npos) << id;
    }
    // The placeholder in the journal shows that ad calls were recorded, so the missing ids are not
    // due to an empty file.
    EXPECT_NE(journal.find("<MRec unit>"), std::string::npos);
}

TEST_F(AdScriptTest, TheHostProfileCallsNothingAndTheSameSeedGivesTheSameJournal) {
    ASSERT_EQ(play(kToMixRoomAndBack, "--ad finished"), 0) << output;
    EXPECT_TRUE(journal.empty()) << journal;
    EXPECT_EQ(output.find("IS-SceneChange"), std::string::npos);

    // Separate run names give both games an empty save; sharing one would let the first game's
    // progress change the second.
    ASSERT_EQ(play(kToMixRoomAndBack, "--device android:13 --ad finished", "first"), 0) << output;
    const std::string first = journal;
    ASSERT_EQ(play(kToMixRoomAndBack, "--device android:13 --ad finished", "second"), 0) << output;
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(journal, first);
}

TEST_F(AdScriptTest, ScriptedOutcomesReachTheFacade) {
    const struct {
        const char* word;
        bool played;
        const char* result;
    } cases[] = {
        {"finished", true, "playInterstitial() @ event: SceneChange, result: finished"},
        {"failed", true, "playInterstitial() @ event: SceneChange, result: failed"},
        {"none", false, nullptr},
    };
    for (const auto& c : cases) {
        // The word comes from the script itself, before the way back to the farm.
        std::string script = kToMixRoomAndBack;
        // Puts the outcome right before the tap that leaves the mix room, giving for example "wait
        // 30", "ad failed", "tap @backButton".
        script.insert(script.find("tap @backButton"), std::string("ad ") + c.word + "\n");
        ASSERT_EQ(play(script, "--device android:13", c.word), 0) << output;
        EXPECT_EQ(output.find("VIDEO AD START") != std::string::npos, c.played) << c.word;
        if (c.result) {
            EXPECT_NE(output.find(c.result), std::string::npos) << c.word;
        }
        EXPECT_EQ(output.find("Event: IS-SceneChange") != std::string::npos, std::string(c.word) == "finished")
            << c.word;
        if (std::string(c.word) == "failed") {
            // The static overlay stands in: the start hook runs for the video and for the overlay, the
            // end hook once, when the overlay closes.
            EXPECT_EQ(countOf("インステ開始。 区分: SceneChange"), 2u) << output;
            // This text contains the one counted above, so its single line is also one of those
            // two; the other is a line without the 静止 prefix.
            EXPECT_EQ(countOf("静止インステ開始。 区分: SceneChange"), 1u);
            EXPECT_EQ(countOf("インステ終了。 区分: SceneChange"), 1u);
        }
    }
}

TEST_F(AdScriptTest, AnUnknownAdWordIsAClearErrorAndTheHelpListsTheWords) {
    EXPECT_EQ(play("quit\n", "--help"), 0);
    for (const char* word : {"finished", "stopped", "clicked", "failed", "hang", "none", "load-fail", "load-hang"}) {
        EXPECT_NE(output.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(play("quit\n", "--device android:13 --ad maybe"), 2);
    EXPECT_NE(output.find("unknown ad word \"maybe\""), std::string::npos) << output;
    EXPECT_EQ(play("ad perhaps\nquit\n", "--device android:13"), 2);
    EXPECT_NE(output.find("script.txt:1"), std::string::npos) << output;
}

}  // namespace
