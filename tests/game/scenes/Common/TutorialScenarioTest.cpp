/*
 * Reads whole scenarios at one tap per phase and compares the screen, phase by phase, with a table
 * of expected rows. readThrough() steps, waits and taps, while observe() turns the screen into a
 * row and appends the line's text to `lines`, which is cleared after each run so that the tally
 * stays per scenario. The exchange flag is set before a popup opens, because the expansion
 * scenario takes a shorter path when it is finished. A second test follows the gifts: which frame
 * grants them, and that repeated taps grant them once.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/scenes/Common/TutorialFixture.h"
#include "scenes/Common/TutorialScenarios.h"

namespace tovinka::testing {
namespace {

// One row per phase, read once its line is out: "<phase> <N|L> <picture> <size> <speakers>", where N is
// a normal line, L a large one, "-" no picture; the receipt's phase reads "<phase> receipt".
struct ScenarioCase {
    const char* name;
    uint32_t no;
    // Whether the exchange tutorial is marked finished before the run; in EXPANSION_1 this skips
    // phases 5 and 6.
    bool exchangeSeen;
    std::vector<std::string> phases;
    // The phase whose step closes the popup. It shows no line and so has no row: OP has 19 rows
    // and closes at 20. With a skip the two drift apart, as in the last case, with 7 rows and
    // closing phase 11.
    uint32_t closingPhase;
};

std::vector<ScenarioCase> scenarioCases() {
    return {
        {"OP", TutorialPop::OP, false,
         {"1 L op_1 default A", "2 N op_1 default A", "3 N op_2 default A", "4 N op_2 default A",
          "5 N op_2 default A", "6 N op_3 default A", "7 N op_3 default A", "8 N op_4 default A",
          "9 N op_5 default A", "10 N op_6 default A", "11 N op_7 default A", "12 N op_8 default A",
          "13 N op_9 default A", "14 N op_10 default A", "15 N op_11 default A", "16 N op_12 default A",
          "17 N op_12 default A", "18 N op_12 default A", "19 receipt"},
         20},
        {"CAPTURE_1", TutorialPop::CAPTURE_1, false,
         {"1 N - - A", "2 N - - A", "3 N capture_1 default A", "4 N capture_2 default A", "5 N capture_3 default A",
          "6 N capture_4 default A", "7 N capture_5 large A", "8 N capture_6 large A", "9 N capture_7 large A"},
         10},
        {"CAPTURE_2", TutorialPop::CAPTURE_2, false, {"1 N - - A"}, 2},
        {"CAPTURE_3", TutorialPop::CAPTURE_3, false,
         {"1 N - - A", "2 N - - A", "3 N - - A", "4 N - - A", "5 N - - A", "6 N - - A"}, 7},
        {"MIX", TutorialPop::MIX, false,
         {"1 N - - A", "2 N mix_1 large A", "3 N mix_1 large A", "4 N mix_2 large A", "5 N mix_2 large A",
          "6 N mix_3 large A", "7 N mix_3 large A"},
         8},
        {"RAINBOW_STONE", TutorialPop::RAINBOW_STONE, false,
         {"1 N - - A", "2 N rainbow_stone_1 default A", "3 N rainbow_stone_2 default A",
          "4 N rainbow_stone_2 default A"},
         5},
        {"GACHA", TutorialPop::GACHA, false,
         {"1 N gacha_1 default A", "2 N gacha_1 default A", "3 N gacha_1 default A", "4 N gacha_1 default A",
          "5 receipt"},
         6},
        {"FEVER", TutorialPop::FEVER, false,
         {"1 N - - A", "2 N - - A", "3 N fever_1 large A", "4 N fever_3 large A", "5 N fever_3 large A",
          "6 N - - A", "7 N fever_4 large A", "8 N fever_4 large A"},
         9},
        {"RAINBOW_STONE_AUTO", TutorialPop::RAINBOW_STONE_AUTO, false,
         {"1 N - - C", "2 N - - AC", "3 N rainbow_stone_auto_1 default AC", "4 N rainbow_stone_auto_1 default AC"},
         5},
        {"EXCHANGE", TutorialPop::EXCHANGE, false,
         {"1 N - - A", "2 N expansion1_2 default A", "3 N expansion1_3 default A"}, 4},
        {"EXPANSION_1 before the exchange tutorial", TutorialPop::EXPANSION_1, false,
         {"1 N - - A", "2 N - - A", "3 N expansion1_1 default A", "4 L - - A", "5 N expansion1_2 default A",
          "6 N expansion1_3 default A", "7 L - - A", "8 N expansion1_4 default A", "9 N expansion1_4 default A",
          "10 N expansion1_4 default A"},
         11},
        {"EXPANSION_1 after the exchange tutorial", TutorialPop::EXPANSION_1, true,
         // Phase 4's step makes phase 7 current without running it.
         {"1 N - - A", "2 N - - A", "3 N expansion1_1 default A", "7 L - - A", "8 N expansion1_4 default A",
          "9 N expansion1_4 default A", "10 N expansion1_4 default A"},
         11},
    };
}

class TutorialScenarioTest : public TutorialFixture {
protected:
    // What the phase shows once its line is out; the line's text goes to `lines`.
    std::string observe() {
        const std::string phase = std::to_string(pop->shownPhase());
        // Has to come first: by now the bubble has cleared both texts, so the check for exactly
        // one filled field would fail. The receipt adds nothing to `lines`.
        if (receiptShown()) return phase + " receipt";
        const bool large = !largeText().empty();
        EXPECT_NE(large, !normalText().empty()) << "phase " << phase << ": exactly one text field holds the line";
        lines.push_back(large ? largeText() : normalText());
        return phase + (large ? " L " : " N ") + picture() + " " + pictureSize() + " " + speakers();
    }
    // Reads the scenario to its end with one tap per phase, each once the line is out.
    std::vector<std::string> readThrough(uint32_t& closingPhase) {
        std::vector<std::string> seen;
        // Each pass plays one phase and the longest scenario closes at phase 20, so the limit of
        // 40 only stops a scenario that doesn't end.
        for (int guard = 0; guard < 40 && disappeared == 0; ++guard) {
            step();
            // Tested before untilReady(), since a closing popup brings out no further line and the
            // wait would end as a stall. The 20 extra frames let it leave the screen and be
            // counted in `disappeared`.
            if (pop->shouldClose()) {
                closingPhase = pop->shownPhase();
                step(20);
                break;
            }
            if (untilReady() < 0) break;
            seen.push_back(observe());
            if (receiptShown()) {
                tapReceipt();
            } else {
                tapBubble();
            }
        }
        return seen;
    }

    std::vector<std::string> lines;
};

TEST_F(TutorialScenarioTest, EveryScenarioPlaysItsPhasesToItsEnd) {
    std::map<std::string, int> lineUses;
    for (const ScenarioCase& c : scenarioCases()) {
        SCOPED_TRACE(c.name);
        // Written for every case, not just the last, so that no run depends on the flag left by
        // the one before.
        pro().progress().setFinished(Tutorial::Exchange, c.exchangeSeen);
        disappeared = 0;
        open(c.no);
        uint32_t closingPhase = 0;
        EXPECT_EQ(readThrough(closingPhase), c.phases);
        EXPECT_EQ(closingPhase, c.closingPhase) << "the phase count";
        EXPECT_EQ(disappeared, 1);
        EXPECT_FALSE(provider->isShowingPopup());
        if (c.exchangeSeen) {
            // The shorter path keeps the first of the two large lines and loses the second,
            // although the phase reported is 7. That is why the row alone can't tell the two apart
            // and the texts are counted.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "And there's more!"), 1);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "And there's even more!"), 0);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), scenes::Common::TutorialScenarios::EXCHANGE_UNLOCKED_LINE), 0);
        } else {
            // The second expansion run stays out of the tally, as it repeats lines of the first
            // and would spoil the count of shared ones.
            for (const std::string& l : lines) ++lineUses[l];
        }
        lines.clear();
    }
    // Counted without the second expansion run: 74 lines, of which two are shared.
    int total = 0;
    std::vector<std::string> shared;
    for (const auto& [line, uses] : lineUses) {
        total += uses;
        if (uses > 1) shared.push_back(line);
        const auto units = g_utf8_strlen(line.c_str(), -1);
        EXPECT_GE(units, 10) << line;
        EXPECT_LE(units, 81) << line;
        // An equality of two conditions: the parachute net line must contain a line break and no
        // other line may.
        EXPECT_EQ(line.find('\n') != std::string::npos, line.rfind("A parachute net can catch", 0) == 0) << line;
    }
    EXPECT_FALSE(platform::Log::contains("TutorialPop: no ")) << "every part and frame the scenarios use is in the art";
    // Receipts hold no line, so OP gives 18 and GACHA 4. In table order: 18 + 9 + 1 + 6 + 7 + 4 +
    // 4 + 8 + 4 + 3 + 10 = 74.
    EXPECT_EQ(total, 74);
    EXPECT_EQ(shared.size(), 2u);
    for (const std::string& line : shared) EXPECT_EQ(lineUses[line], 2) << line;
}

TEST_F(TutorialScenarioTest, GiftsComeOnceInThePhaseAfterTheReceiptsButton) {
    struct Case {
        uint32_t no;
        uint32_t receiptPhase;
        double money;
        uint32_t tickets;
    };
    for (const Case& c : {Case{TutorialPop::OP, 19, 500, 0}, Case{TutorialPop::GACHA, 5, 0, 3}}) {
        SCOPED_TRACE(c.no);
        // Read afresh for each case, because the 500 granted by OP is still there when GACHA
        // starts.
        const double money = pro().money();
        const auto tickets = pro().goldGachaStock();
        disappeared = 0;
        open(c.no);
        for (uint32_t p = 1; p < c.receiptPhase; ++p) {
            step();
            untilReady();
            tapBubble();
        }
        step();
        ASSERT_EQ(pop->shownPhase(), c.receiptPhase);
        // untilReady() returns the steps it took, so 40 is the guard counted from the step that
        // ran the receipt's phase.
        EXPECT_EQ(untilReady(), 40) << "the receipt comes in 10 frames, its button 30 frames later";
        // The first tap asks for the next phase; the other two arrive before it has run and are
        // dropped with a log entry, which for OP names phase 20. The gift belongs to that phase's
        // step, so the balance is still unchanged here.
        for (int i = 0; i < 3; ++i) tapReceipt();
        EXPECT_DOUBLE_EQ(pro().money(), money) << "nothing before the next frame";
        EXPECT_TRUE(platform::Log::contains("before phase " + std::to_string(c.receiptPhase + 1) + " ran; dropped"));
        step();
        EXPECT_DOUBLE_EQ(pro().money(), money + c.money);
        EXPECT_EQ(pro().goldGachaStock(), tickets + c.tickets);
        EXPECT_TRUE(pop->shouldClose());
        // Taps on a popup that is already closing must not run the granting phase again.
        tapReceipt();
        tapBubble();
        step(30);
        EXPECT_DOUBLE_EQ(pro().money(), money + c.money) << "once";
        EXPECT_EQ(pro().goldGachaStock(), tickets + c.tickets);
        EXPECT_EQ(disappeared, 1);
    }
}

}  // namespace
}  // namespace tovinka::testing
