/*
 * Drives the mix room with scripted finger paths and checks the sheep ball's motion through
 * display-tree listings, log lines and saved rows. A visit seeds a save with six walking sheep,
 * plays the swipe script, inspects its listings, then plays the mix script on the same save. The
 * swipe must come first, since mixing resets the roll count and uses up the sheep that the swipe
 * left. The test makes two visits on separate saves and expects the same values and pictures from
 * both.
 */
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "support/OpeningTutorialScript.h"
#include "support/TitleScript.h"

namespace tovinka::testing {

namespace {

constexpr const char* PHONE = "--device android:13";
// A new game: through the opening tutorial to the farm.
const std::string FIRST_RUN =
    pastConsentScript() + "tap @startButton\n" + openingTutorialScript() +
    "wait-for @mixRoomButton 600\nwait 30\nquit\n";
const std::string TO_MIX_ROOM =
    pastConsentScript() + "tap @startButton\nwait-for @mixRoomButton 600\ntap @mixRoomButton\nwait 60\n";

// Circles over the floor and dips onto its bottom edge, which knocks out a tuft that rolls while the
// finger goes on; a release and the glide; after 100 frames a drag into the edge knocks out another; a
// return of the lowest kind; back to the farm.
std::string swipeScript(const std::filesystem::path& shots) {
    std::string s = std::string(TO_MIX_ROOM) + "press 0 320 720\n";
    // Ten steps make a turn, so 80 steps circle eight times around (320, 720), 130 wide and 80
    // high to each side. Step 0 is at (450, 720) and step 5 at (190, 720).
    for (int i = 0; i < 80; ++i) {
        const double a = 2 * M_PI * i / 10;
        s += "move 0 " + std::to_string(static_cast<int>(320 + 130 * std::cos(a))) + " " +
             std::to_string(static_cast<int>(720 + 80 * std::sin(a))) + "\nwait 1\n";
    }
    s += "move 0 320 905\nwait 2\nmove 0 320 760\nwait 3\n";
    // Dumped while the finger is still down, since the orbiting spices and the rolling tuft are
    // looked for mid-swipe.
    s += "screenshot " + (shots / "swipe.png").string() + "\ndump-tree " + (shots / "swipe.txt").string() + "\n";
    // The two listings are taken 5 frames apart after the release, so a ball that glides has
    // different bounds in them.
    s += "release 0 320 760\nwait 1\ndump-tree " + (shots / "glide1.txt").string() + "\nwait 5\ndump-tree " +
         (shots / "glide2.txt").string() + "\nwait 110\n";
    s += "press 0 320 720\nmove 0 330 730\nwait 2\nmove 0 320 905\nwait 3\n";
    // The listing comes before the release, while the finger still pushes the ball at the bottom
    // edge.
    s += "screenshot " + (shots / "edge.png").string() + "\ndump-tree " + (shots / "edge.txt").string() +
         "\nrelease 0 320 905\nwait 30\n";
    s += "tap @returnSheepButton\nwait-for @executeButton 100\nwait 10\ntap @row0/rightButton\nwait 2\n"
         "tap @executeButton\nwait 40\ntap @backButton\nwait 60\ntap-if @close_btn\nwait-for @captureButton 600\nwait 30\nquit\n";
    return s;
}

// The mix: the pull, the popups (a new kind's first, when the mix makes one), back to the farm.
std::string mixScript(const std::filesystem::path& shots) {
    // How many popups come depends on the result, so the script lists the tree at two moments and
    // closes with tap-if, which suits one popup as well as two.
    return std::string(TO_MIX_ROOM) + "tap @mixButton\nwait 15\ntap @yesButton\nwait 25\nscreenshot " +
           (shots / "pull.png").string() + "\nwait 200\ndump-tree " + (shots / "popup1.txt").string() +
           "\ntap-if @closeButton\nwait 80\ndump-tree " + (shots / "popup2.txt").string() +
           "\ntap-if @closeButton\nwait 60\ntap-if @close_btn\nwait-for @captureButton 600\nquit\n";
}

// The lines of a display-tree listing whose path ends with `name` and that are shown.
std::vector<std::string> shownRows(const std::string& listing, const std::string& name) {
    std::vector<std::string> out;
    std::stringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || line.find("\tvisible\t") == std::string::npos) continue;
        const std::string path = line.substr(0, tab);
        // Compares the end of the path. The leading slash in a name such as "/sheepBall" keeps out
        // longer names that merely end the same way, and "/sheepBallMovableArea" does not match
        // either.
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

// Stage bounds (x, y, width, height) of a listing row.
std::array<double, 4> boundsOf(const std::string& row) {
    std::stringstream cells(row);
    std::string path;
    std::string kind;
    // The path and the kind are read up to their tabs, so spaces in them do no harm. The four
    // numbers follow, and one that cannot be read stays 0.
    std::getline(cells, path, '\t');
    std::getline(cells, kind, '\t');
    std::array<double, 4> out{};
    for (double& v : out) cells >> v;
    return out;
}

size_t shownOfClass(const std::string& listing, const std::string& className) {
    size_t n = 0;
    std::stringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        // The tab before the name ties the match to the start of a cell, but a longer class name
        // with the same beginning counts too.
        if (line.find("\t" + className) != std::string::npos && line.find("\tvisible\t") != std::string::npos) ++n;
    }
    return n;
}

size_t rowsOf(const std::string& list) {
    size_t n = 0;
    // Counts line ends, so a last row without a newline would not count; the saved lists end every
    // row with one.
    for (char c : list) n += c == '\n' ? 1 : 0;
    return n;
}

}  // namespace

class MixMotionPlayTest : public PlayScriptTest {
protected:
    std::string saved(const std::string& key, const std::string& storage) {
        return query("SELECT value FROM etc_data_tovinka WHERE key = '" + key + "'", storage);
    }
    // Six sheep walking in the machine of a save whose mix tutorial is done.
    void seededSave(const std::string& storage) {
        ASSERT_TRUE(playSeed(FIRST_RUN, PHONE, storage)) << output;
        std::string rows;
        // Kinds 2 to 7, one sheep each, so every sheep can be told apart by its kind when the
        // result popup is checked.
        for (int no = 2; no <= 7; ++no) rows += std::to_string(no) + "\tfalse\tnone\tleft\t2\t90\t-1\t-1\t0\t0\t\n";
        query("UPDATE etc_data_tovinka SET type = 'AA', value = '" + rows + "' WHERE key = 'mixMachineSheepList'",
              storage);
        // With the tutorial marked as done, it cannot come between the scripted touches.
        query("UPDATE etc_data_tovinka SET value = 'true' WHERE key = 'isFinishedMixTutorial'", storage);
    }
    // Both visits on a seeded save; the saved values that the motion decides.
    std::string visit(const std::string& storage, const std::filesystem::path& shots) {
        seededSave(storage);
        // EXPECT is used throughout because a fatal ASSERT needs a function that returns void, and
        // this one returns text.
        EXPECT_EQ(play(swipeScript(shots), PHONE, storage), 0) << output;
        EXPECT_EQ(count("MixRoomScene: the first ball from a walker of kind"), 1u) << output;
        EXPECT_GE(count("merged into the ball of"), 1u) << output;
        EXPECT_GE(count("MixRoomScene: a spice merged into the ball"), 1u) << output;
        EXPECT_GE(count("MixRoomScene: a tuft knocked out"), 2u) << output;
        EXPECT_EQ(count("the ball went wholly out"), 0u) << output;
        const std::string midSwipe = read(shots / "swipe.txt");
        EXPECT_GE(shownOfClass(midSwipe, "scenes::MixRoom::SpiceObject"), 1u) << "spices orbit mid-swipe";
        EXPECT_GE(shownOfClass(midSwipe, "scenes::MixRoom::WoolObject"), 1u) << "a tuft rolls mid-swipe";
        const auto glideFrom = shownRows(read(shots / "glide1.txt"), "/sheepBall");
        const auto glideTo = shownRows(read(shots / "glide2.txt"), "/sheepBall");
        // The size checks stand first so that the rows are indexed only when each listing shows
        // exactly one ball.
        EXPECT_TRUE(glideFrom.size() == 1 && glideTo.size() == 1 && boundsOf(glideFrom[0]) != boundsOf(glideTo[0]))
            << "released, the ball glides on";
        const std::string atEdge = read(shots / "edge.txt");
        const auto ballRow = shownRows(atEdge, "/sheepBall");
        std::stringstream lines(atEdge);
        // Stays all zero when the listing has no such area, and then no centre can pass the check
        // below.
        std::array<double, 4> area{};
        for (std::string line; std::getline(lines, line);) {
            if (line.find("/sheepBallMovableArea\t") != std::string::npos) area = boundsOf(line);
        }
        if (ballRow.size() == 1) {
            const auto ball = boundsOf(ballRow[0]);
            // Only the centre has to lie inside the area. A ball at (300, 850) of 60 by 60 is
            // tested at (330, 880).
            const double cx = ball[0] + ball[2] / 2;
            const double cy = ball[1] + ball[3] / 2;
            EXPECT_TRUE(cx > area[0] && cx < area[0] + area[2] && cy > area[1] && cy < area[1] + area[3])
                << "the ball stays inside its area at the edge: " << ballRow[0];
        } else {
            ADD_FAILURE() << "no ball at the edge";
        }
        // Read before the mix is played, because that sets the roll count back to 0 and empties
        // the lists of what the swipe decided.
        const std::string ball = saved("mixBallSheepList", storage);
        const std::string machine = saved("mixMachineSheepList", storage);
        const std::string rolls = saved("mixRollCount", storage);
        EXPECT_EQ(rowsOf(ball) + rowsOf(machine), 5u) << "six seeded, one returned: none lost or doubled\n"
                                                      << ball << "|" << machine;
        EXPECT_GT(std::stoi(rolls), 0);
        // The first walker alone makes one row, so a second row proves a merge.
        EXPECT_GT(rowsOf(ball), 1u) << "the circling merged walkers";
        EXPECT_EQ(play(mixScript(shots), PHONE, storage), 0) << output;
        EXPECT_NE(output.find("MixRoomScene: mixed 5 sheep"), std::string::npos) << output;
        EXPECT_EQ(saved("mixRollCount", storage), "0");
        // The result popup lists the five kinds that went in, one sheep each.
        std::vector<std::string> counts;
        // The list of kinds stands in the first listing, or in the second when a new kind's popup
        // came before it. Both are searched, and the exact count of five below would show a list
        // met twice.
        for (const char* listing : {"popup1.txt", "popup2.txt"}) {
            for (const auto& row : shownRows(read(shots / listing), "/countText")) {
                // Keeps the rest of the row from "text=" on, so the text has to be the row's last
                // cell.
                if (row.find("binder/") != std::string::npos) counts.push_back(row.substr(row.find("text=")));
            }
        }
        EXPECT_EQ(counts, std::vector<std::string>(5, "text=\"1\""));
        return ball + "|" + machine + "|" + rolls;
    }
};

TEST_F(MixMotionPlayTest, CirclingMergesAndCountsRollsAndTheMixPullsEverySheepIn) {
    const std::string first = visit("first", dir);
    std::string shots;
    for (const char* shot : {"swipe.png", "edge.png", "pull.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
        // Joined in the order swipe, edge, pull, which the comparison at the end repeats.
        shots += read(dir / shot);
    }
    const auto again = dir / "again";
    // The second visit gets a folder of its own, made before the script writes there, so the first
    // pictures stay as they are.
    std::filesystem::create_directories(again);
    EXPECT_EQ(visit("second", again), first) << "the same seed gives the same saved values";
    EXPECT_EQ(read(again / "swipe.png") + read(again / "edge.png") + read(again / "pull.png"), shots);
}

}  // namespace tovinka::testing
