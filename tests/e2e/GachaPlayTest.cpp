/*
 * Pulls capsules through tap scripts and checks the draws in the log against the rows left in the
 * save. A test first calls seedSave, which plays a new game to the farm and overwrites chosen
 * rows, then runs its own script on that save. Scripts are put together from kToFarm and
 * kOpenMachine, and the row builders supply the pasture and landmark tables. Since the save
 * outlives a run, later scripts in a test start from the stock and tickets the earlier ones left.
 */
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {

namespace {

// Fits only a save whose opening tutorial is done; a new game needs kFirstToFarm, or the tutorial
// would stand before the gacha button.
const std::string kToFarm = pastConsentScript() + "tap @startButton\nwait-for @gachaButton 600\n";
// A new game's first visit steps through the opening tutorial first.
const std::string kFirstToFarm =
    pastConsentScript() + "tap @startButton\n" + openingTutorialScript() + "wait-for @gachaButton 600\n";
const std::string kOpenMachine = "tap @gachaButton\nwait-for @wumbButton 300\nwait 20\n";

// The first pasture at its level, the others at theirs.
std::string areaRows(int firstLevel, int othersLevel = -1) {
    // areaRows(2) gives pasture 1 the level 2 and pastures 2 to 5 the default -1. Each row ends in
    // a tab before its newline.
    std::string rows = "1\t" + std::to_string(firstLevel) + "\t\n";
    for (int no = 2; no <= 5; ++no) rows += std::to_string(no) + "\t" + std::to_string(othersLevel) + "\t\n";
    return rows;
}
// Landmarks 51 up to ownedUpTo owned, at grade 1.
std::string landmarkRows(int ownedUpTo) {
    std::string rows;
    // Twenty rows whatever is owned: landmarkRows(69) marks 51 to 69 with 1 and leaves 70 at 0.
    for (int no = 51; no <= 70; ++no) rows += std::to_string(no) + "\t" + (no <= ownedUpTo ? "1" : "0") + "\t1\t\n";
    return rows;
}

}  // namespace

// Capsule pulls as a player, from saves shaped by a first run: the save database is read after each run.
class GachaPlayTest : public PlayScriptTest {
protected:
    std::string saved(const std::string& key, const std::string& storage = "storage") {
        return query("SELECT value FROM etc_data_tovinka WHERE key = '" + key + "'", storage);
    }
    void setSaved(const std::string& key, const std::string& value, const std::string& storage = "storage") {
        // An UPDATE adds no row, so a key that the first run did not write stays absent and the
        // read-back below fails. The value stands between single quotes in the SQL and must hold
        // none itself.
        query("UPDATE etc_data_tovinka SET value = '" + value + "' WHERE key = '" + key + "'", storage);
        ASSERT_EQ(saved(key, storage), value) << key;
    }
    // A first run to the farm writes the save (played once per build); the values given then replace its rows.
    void seedSave(const std::vector<std::pair<std::string, std::string>>& values, const std::string& storage = "storage") {
        ASSERT_TRUE(playSeed(kFirstToFarm + "wait 10\nquit\n", "", storage)) << output;
        for (const auto& [key, value] : values) setSaved(key, value, storage);
    }
    std::vector<std::string> drawLines() const {
        std::vector<std::string> lines;
        std::stringstream in(output);
        for (std::string line; std::getline(in, line);) {
            // Cutting at the tag drops whatever the log puts before it, such as a frame number, so
            // that draws of different runs can be compared as text.
            if (line.find("GachaDraw: ") != std::string::npos) lines.push_back(line.substr(line.find("GachaDraw: ")));
        }
        return lines;
    }
    // An absent value reads as -1, which keeps std::stoi from throwing on empty text and upsets
    // the sums it enters.
    static int number(const std::string& text) { return text.empty() ? -1 : std::stoi(text); }
};

TEST_F(GachaPlayTest, NormalPullsUntilEmptyTheCountdownAndTheRefill) {
    seedSave({});
    const std::string shots = dir.string();
    // The wumb button is tapped four times for a stock of three, so the last tap meets an empty
    // machine and the log must still show three draws.
    const std::string script = kToFarm + kOpenMachine + "screenshot " + shots + "/locked.png\n" +
                               "tap-if @goldButton\nwait 5\n"
                               "tap @wumbButton\nwait 36\nscreenshot " + shots + "/capsule.png\nwait 30\n"
                               "tap @wumbButton\nwait 60\ntap @wumbButton\nwait 70\n"
                               "tap @wumbButton\nwait 10\nscreenshot " + shots + "/empty.png\n"
                               "tap @closeButton\nwait 40\nquit\n";
    ASSERT_EQ(play(script), 0) << output;
    EXPECT_EQ(drawLines().size(), 3u) << output;
    EXPECT_EQ(count("GachaDraw: golden"), 0u) << "the locked golden tab took no tap";
    EXPECT_EQ(saved("normalGachaStock"), "0");
    EXPECT_EQ(saved("totalNormalGachaCount"), "3");
    EXPECT_NE(saved("lastNormalGachaEmptyAt"), "2000-01-01 00:00:00") << "the refill is stamped";
    // One stone (one pasture), one net or one ticket per pull; the golden misses untouched.
    const int gained = number(saved("rainbowStone")) + number(saved("toamiStock")) - 3 + number(saved("gachaTicket"));
    EXPECT_EQ(gained, 3);
    EXPECT_EQ(saved("goldGachaNoHitCount"), "5");
    // The empty tab is grey where the full one was blue.
    EXPECT_NE(pixel(dir / "locked.png", 80, 800), pixel(dir / "empty.png", 80, 800));

    // Past the refill while the machine shows: the tab turns back to "ok" at once.
    const std::string refill = kToFarm + kOpenMachine + "screenshot " + shots + "/waiting.png\nadvance-clock 301\n" +
                               "suspend\nwait 5\nresume\nwait 40\nscreenshot " + shots + "/refilled.png\n" +
                               "tap @wumbButton\nwait 70\ntap @closeButton\nwait 40\nquit\n";
    ASSERT_EQ(play(refill), 0) << output;
    // The refill brings the stock to 3 and the one pull leaves 2, while the total goes on from 3
    // to 4.
    EXPECT_EQ(saved("normalGachaStock"), "2") << "refilled to three, then one pull";
    EXPECT_EQ(saved("totalNormalGachaCount"), "4");
    // The same point of the tab is compared across both runs: refilled it matches the full tab,
    // and before the refill it matches the empty one, so the empty state came back from the save.
    EXPECT_EQ(pixel(dir / "refilled.png", 80, 800), pixel(dir / "locked.png", 80, 800));
    EXPECT_EQ(pixel(dir / "waiting.png", 80, 800), pixel(dir / "empty.png", 80, 800));
}

TEST_F(GachaPlayTest, GoldenPullsANewLandmarkItsShareTheListAndTheTicketVideo) {
    // One ticket pays for just one golden pull, so the later tap on the wumb button finds none and
    // leads to the video.
    seedSave({{"isFinishedGachaTutorial", "true"}, {"areaLevelData", areaRows(2)}, {"gachaTicket", "1"}});
    const std::string shots = dir.string();
    // The farm is visited twice: the machine is closed after the share and opened again for the
    // landmark list. The ad result is set just before the reward tap that needs it.
    const std::string script = kToFarm + kOpenMachine + "tap @goldButton\nwait 5\nscreenshot " + shots +
                               "/golden.png\ntap @wumbButton\nwait 120\nscreenshot " + shots + "/new-landmark.png\n" +
                               "tap @shareButton\nwait 30\ntap @closeButton\nwait 30\n"
                               "tap @closeButton\nwait 60\ntap-if @close_btn\nwait 10\nwait-for @gachaButton 300\n" + kOpenMachine +
                               "tap @decorationButton\nwait 30\nscreenshot " + shots + "/list.png\n"
                               "tap @closeButton\nwait 30\n"
                               "tap @wumbButton\nwait 30\nad finished\ntap @rewardButton\nwait 400\n"
                               "tap @closeButton\nwait 30\ntap @closeButton\nwait 40\nquit\n";
    ASSERT_EQ(play(script, "--device android:13"), 0) << output;
    EXPECT_EQ(count("GachaDraw: golden"), 1u) << output;
    EXPECT_EQ(count("gives decoration_new x0 landmark 51"), 1u) << output;
    EXPECT_EQ(count("new landmark 51 shown on the field"), 1u) << output;
    // The pastures' landmark parts are refreshed once more than the two farm visits attach them.
    EXPECT_EQ(count("firstAreaBack.updateDeco()"), count("GameScene._start()") + 1) << output;
    // The expected text comes to landmarkRows(51): landmark 51 owned at grade 1, and 52 to 70
    // still not owned.
    EXPECT_EQ(saved("decorationLevelData"), "51\t1\t1\t\n" + landmarkRows(51).substr(landmarkRows(51).find("52")));
    // The pull hit, so the count of misses, 5 in a new save, starts again from 0.
    EXPECT_EQ(saved("goldGachaNoHitCount"), "0");
    EXPECT_EQ(saved("totalGoldGachaCount"), "1");
    EXPECT_EQ(saved("gachaTicket"), "3") << "the spent ticket, then the video's three";
    EXPECT_EQ(saved("totalGoldGachaRewardCount"), "1");
    EXPECT_EQ(count("Event: RV-GachaTicketGet"), 1u) << output;
    EXPECT_EQ(count("SharePop.didAppear"), 1u);
    for (const char* shot : {"golden.png", "new-landmark.png", "list.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
    }
}

TEST_F(GachaPlayTest, ADuplicateOnceAllAreOwnedAndNoVideoWithoutAnAd) {
    // Money starts at 0 so that the saved amount at the end is the payout plus the farm's earnings
    // and nothing older.
    seedSave({{"isFinishedGachaTutorial", "true"},
              {"areaLevelData", areaRows(4, 4)},
              {"decorationLevelData", landmarkRows(69)},
              {"gachaTicket", "1"},
              {"money", "0"}});
    const std::string script = kToFarm + kOpenMachine + "tap @goldButton\nwait 5\ntap @wumbButton\nwait 110\n" +
                               "tap @closeButton\nwait 30\n"
                               "tap @wumbButton\nwait 30\ntap @rewardButton\nwait 60\n"
                               "tap @closeButton\nwait 30\ntap @closeButton\nwait 40\nquit\n";
    ASSERT_EQ(play(script, "--device android:13"), 0) << output;
    EXPECT_EQ(count("gives decoration_duplicate x0 landmark 69"), 1u) << output;
    EXPECT_EQ(saved("decorationLevelData"), landmarkRows(69));
    const size_t at = output.find("it pays ");
    ASSERT_NE(at, std::string::npos) << output;
    // The searched text is 8 characters long, so the number starts at at + 8, and std::stod stops
    // at the first character that is not part of it.
    const double paid = std::stod(output.substr(at + 8));
    // The margin of 0.01 allows for the rounding of the logged figure.
    EXPECT_GE(std::stod(saved("money")), paid - 0.01) << "the peak sales times five, and what the farm earned";
    EXPECT_EQ(saved("gachaTicket"), "0") << "no video, no tickets";
    EXPECT_EQ(count("RewardErrorPop.didAppear"), 1u) << output;
    EXPECT_EQ(saved("totalGoldGachaRewardCount"), "0");
}

TEST_F(GachaPlayTest, TheSameSeedGivesTheSameDrawsSavesAndPictures) {
    // SHOT holds the place of the run's name, so the two runs write a.png and b.png and neither
    // overwrites the other.
    const std::string script = kToFarm + kOpenMachine + "tap @wumbButton\nwait 60\ntap @wumbButton\nwait 40\n" +
                               "screenshot " + dir.string() + "/SHOT.png\nwait 30\ntap @closeButton\nwait 40\nquit\n";
    std::vector<std::vector<std::string>> draws;
    std::vector<std::string> saves;
    for (const std::string run : {"a", "b"}) {
        // Each from a first run of its own: the whole way from a new game repeats.
        ASSERT_EQ(play(kFirstToFarm + "wait 10\nquit\n", "", run), 0) << output;
        std::string s = script;
        s.replace(s.find("SHOT"), 4, run);
        ASSERT_EQ(play(s, "", run), 0) << output;
        // Collected inside the loop because output holds only the latest run.
        draws.push_back(drawLines());
        saves.push_back(saved("rainbowStone", run) + "/" + saved("toamiStock", run) + "/" + saved("gachaTicket", run) +
                        "/" + saved("normalGachaStock", run));
    }
    // Two taps must give two draws; otherwise two empty lists would pass as equal.
    ASSERT_EQ(draws[0].size(), 2u);
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_EQ(saves[0], saves[1]);
    EXPECT_EQ(read(dir / "a.png"), read(dir / "b.png"));
}

}  // namespace tovinka::testing
