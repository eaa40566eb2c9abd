/*
 * Exercises the popup that moves sheep between two columns in its three modes: out to the cage,
 * out of an overfull farm, and from the mix machine back to the farm. A test first places sheep
 * and a capacity, then initializes the popup, which tabulates them into one row per kind; moves
 * change that table and refresh the rows, arrows, board and execute button. Execute hands the
 * table to a callback, and the farm itself stays as it was. Some tests call the row callbacks
 * directly, others go through taps and frames on the stage.
 */
#include <gtest/gtest.h>

#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "game/sheeppops/SheepPopsFixture.h"
#include "platform/core/Log.h"
#include "scenes/Common/SheepListPop/Spacer.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListContent.h"
#include "scenes/Common/SheepMoveListPop/ScrollContainer.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"
#include "scenes/PictureBook/PictureBookPop.h"

namespace tovinka::testing {
namespace {

using scenes::Common::SheepMoveListPop::SheepMoveListContent;
using scenes::Common::SheepMoveListPop::SheepMoveListPop;
using Table = SheepMoveListPop::Table;

// The mode decides which lists are tabulated and which direction fills the farm: left in the cage
// and over modes, right in the mix mode.
constexpr const char* CAGE = SheepMoveListPop::MODE_MOVE_CAGE;
constexpr const char* OVER = SheepMoveListPop::MODE_CAPACITY_OVER;
constexpr const char* MIX = SheepMoveListPop::MODE_MIX_RETURN;
constexpr uint32_t GREY = SheepMoveListPop::TEXT_COLOR;
constexpr uint32_t RED = SheepMoveListPop::FULL_COLOR;

// Where the sheep are: on the field, in the three arrival queues, in the mix machine and its ball.
struct Flock {
    // The order of these fields matters, as the tests fill a Flock by position: field, captured,
    // fresh, mixed, machine, ball. The first four count towards the farm's total; the last two are
    // the source of the mix mode and do not.
    std::vector<uint32_t> field;
    std::vector<uint32_t> captured;
    std::vector<uint32_t> fresh;
    std::vector<uint32_t> mixed;
    std::vector<uint32_t> machine;
    std::vector<uint32_t> ball;
};

class SheepMoveListPopTest : public SheepPopsFixture {
protected:
    void SetUp() override {
        SheepPopsFixture::SetUp();
        // The popup is built only after the base fixture has set up, and without an initializeFor…
        // call, so each test can place its sheep first.
        pop = std::make_shared<SheepMoveListPop>();
        // Kept as a replaceable hook: the held-arrow test clears it to step the rows itself and
        // puts it back afterwards.
        popLoop = [this] { pop->playLoop(); };
    }
    void TearDown() override {
        // The popup goes before the base fixture takes down what was set up ahead of it.
        pop->dispose();
        SheepPopsFixture::TearDown();
    }
    data::FieldManager& field() { return *main->gameManager->fieldManager; }
    // Sets the whole starting position, replacing what an earlier case left behind. Call it before
    // initializing the popup, which builds its table from these lists. It returns void because the
    // ASSERT inside needs that; such a failure leaves only this helper, not the calling test.
    void place(const Flock& flock, uint32_t capacity) {
        while (!field().allSheep.empty()) field().removeSheep(*field().allSheep.back());
        // Sheep of the field must be of a kind that addSheep accepts. Records of unknown kinds can
        // therefore only be tried through the queues below.
        for (uint32_t no : flock.field) ASSERT_NE(field().addSheep(no, true), nullptr) << no;
        const auto records = [](const std::vector<uint32_t>& nos) {
            std::vector<data::SheepData> out;
            for (uint32_t no : nos) out.emplace_back(no, true);
            return out;
        };
        pro().sheepLists().replace(SheepLists::Place::Waiting, records(flock.captured));
        // These two arrival queues take bare kind numbers, while the other lists take full sheep
        // records.
        pro().sheepLists().replace(SheepLists::Arrival::NewKind, flock.fresh);
        pro().sheepLists().replace(SheepLists::Arrival::MixedKind, flock.mixed);
        pro().sheepLists().replace(SheepLists::Place::MixMachine, records(flock.machine));
        pro().sheepLists().replace(SheepLists::Place::MixBall, records(flock.ball));
        pro().facilities().setSheepCapacity(capacity);
    }
    void open(const std::string& mode) {
        // The parameter is a std::string so that these comparisons look at the text and not at the
        // pointers. An unknown mode would initialize nothing.
        if (mode == CAGE) pop->initializeForCage();
        if (mode == OVER) pop->initializeForCapacityOver();
        if (mode == MIX) pop->initializeForMix();
    }
    // n moves of one kind, right or left, as the rows ask for them.
    void move(uint32_t kind, bool right, int n = 1) {
        // A count of 0 moves nothing, which the tables below use for cases without a move.
        for (int i = 0; i < n; ++i) {
            if (right) pop->tapRightButtonCallback(kind);
            else pop->tapLeftButtonCallback(kind);
        }
    }
    std::shared_ptr<platform::MovieClip> part(const std::string& name) {
        return pop->getChildAs<platform::MovieClip>(name);
    }
    // The board has two levels: the outer clip carries the init, show and hide labels, and the
    // inner one holds the texts.
    std::shared_ptr<platform::MovieClip> board() { return part("sheepCountBoard")->getChildAs<platform::MovieClip>("mc"); }
    // Gives a borrowed pointer, null when the child is not a text field.
    platform::TextField* boardText(const char* name) {
        return dynamic_cast<platform::TextField*>(board()->getChildByName(name).get());
    }
    uint32_t boardColor() { return boardText("countText")->defaultTextFormat().color; }
    std::shared_ptr<SheepMoveListContent> row(uint32_t kind) {
        // A row's level holds its kind number. Null means that the kind has no row.
        for (const auto& r : pop->rows()) {
            if (r->level == kind) return r;
        }
        return nullptr;
    }
    // Both signs must agree: an arrow that looks enabled but takes no input, or the reverse,
    // counts as off.
    static bool on(const std::shared_ptr<platform::MovieClip>& button) {
        return button->currentLabel() == "enable" && button->mouseEnabled();
    }

    std::shared_ptr<SheepMoveListPop> pop;
};

TEST_F(SheepMoveListPopTest, EachModeTabulatesItsSourcesOneRowPerKindInKindOrder) {
    // Kind 4 sits in the field, the captured queue and the mixed queue, which makes its count of 3
    // in the farm modes. In the mix mode kind 2 gets 1 from the machine and 1 from the ball.
    const Flock flock{{9, 4, 9}, {4, 12}, {7}, {30, 4}, {5, 2}, {2, 8}};
    place(flock, 40);
    struct Case {
        const char* mode;
        Table rows;
        // A table row reads kind, left count, right count, net moved left, net moved right. Here
        // it is compared before any move, so the last three are 0.
        const char* frame;
    };
    const std::vector<Case> cases = {
        {CAGE, {{4, 3, 0, 0, 0}, {7, 1, 0, 0, 0}, {9, 2, 0, 0, 0}, {12, 1, 0, 0, 0}, {30, 1, 0, 0, 0}}, "list"},
        {OVER, {{4, 3, 0, 0, 0}, {7, 1, 0, 0, 0}, {9, 2, 0, 0, 0}, {12, 1, 0, 0, 0}, {30, 1, 0, 0, 0}}, "list"},
        {MIX, {{2, 2, 0, 0, 0}, {5, 1, 0, 0, 0}, {8, 1, 0, 0, 0}}, "return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The same popup is initialized again for each mode, so rows or a background left over
        // from the mode before would show up here.
        open(c.mode);
        EXPECT_EQ(pop->mode, c.mode);
        EXPECT_EQ(pop->sheepNoList, c.rows);
        EXPECT_EQ(part("outerFrame")->currentLabel(), c.frame);
        ASSERT_EQ(pop->rows().size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(pop->rows()[i]->level, c.rows[i][0]);
            EXPECT_EQ(textOf(pop->rows()[i].get(), "countTextL"), std::to_string(c.rows[i][1]));
            EXPECT_EQ(pop->rows()[i]->getChildAs<platform::MovieClip>("background")->currentLabel(),
                      c.mode == std::string(MIX) ? "mix" : "cage");
        }
        // The background that the mode chose is the popup's lowest child, the other one is out.
        EXPECT_EQ(pop->bgLayer(), part(c.mode == std::string(MIX) ? "whiteBackground" : "blurBackground"));
        // Index 0 is drawn first, beneath everything else in the popup.
        EXPECT_EQ(pop->getChildAt(0), pop->bgLayer());
        EXPECT_EQ(part(c.mode == std::string(MIX) ? "blurBackground" : "whiteBackground"), nullptr);
    }
}

TEST_F(SheepMoveListPopTest, RecordsOfUnknownKindsGetNoRowAndALogLine) {
    // Kinds run from 1 to 130, so 0 and 131 lie just outside at either end.
    place({{3}, {0}, {131}, {}, {}, {}}, 10);
    platform::Log::clearHistory();
    pop->initializeForCage();
    EXPECT_EQ(pop->sheepNoList, (Table{{3, 1, 0, 0, 0}}));
    EXPECT_TRUE(platform::Log::contains("SheepMoveListPop: no kind 0; the sheep gets no row"));
    EXPECT_TRUE(platform::Log::contains("SheepMoveListPop: no kind 131; the sheep gets no row"));
}

TEST_F(SheepMoveListPopTest, MovesAdjustTheMovedCountsSymmetricallyAndEveryMoveRefreshes) {
    place({{6, 6, 6}, {}, {}, {}, {}, {}}, 10);
    pop->initializeForCage();
    struct Step {
        bool right;
        std::vector<uint32_t> row;
        uint32_t changeTotal;
    };
    // Each step starts from the table the previous one left, so their order matters. The steps
    // with no sheep left to move must leave the row alone but still refresh the texts.
    const std::vector<Step> steps = {
        {true, {6, 2, 1, 0, 1}, 1}, {true, {6, 1, 2, 0, 2}, 2}, {false, {6, 2, 1, 0, 1}, 1},
        {false, {6, 3, 0, 0, 0}, 0}, {false, {6, 3, 0, 0, 0}, 0},  // nothing on the right: no change
        {true, {6, 2, 1, 0, 1}, 1}, {true, {6, 1, 2, 0, 2}, 2},  {true, {6, 0, 3, 0, 3}, 3},
        {true, {6, 0, 3, 0, 3}, 3},  // nothing left on the left
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // A stale row text shows whether the move refreshed the list.
        dynamic_cast<platform::TextField*>(pop->rows()[0]->getChildByName("countTextR").get())->setText("x");
        move(6, steps[i].right);
        EXPECT_EQ(pop->sheepNoList[0], steps[i].row);
        EXPECT_EQ(pop->changeTotal, steps[i].changeTotal);
        EXPECT_EQ(textOf(pop->rows()[0].get(), "countTextR"), std::to_string(steps[i].row[2]));
        // Three sheep stood on the farm, so the board shows 3 less the net number moved out.
        EXPECT_EQ(boardText("countText")->text(), std::to_string(3 - steps[i].row[4]));
    }
    // Moving back from the right column beyond what went out counts as moved left.
    pop->sheepNoList[0] = {6, 0, 2, 0, 0};
    move(6, false);
    // With no move to the right to take back, the move is booked in the fourth number; the next
    // move to the right cancels it again instead of adding to the fifth.
    EXPECT_EQ(pop->sheepNoList[0], (std::vector<uint32_t>{6, 1, 1, 1, 0}));
    move(6, true);
    EXPECT_EQ(pop->sheepNoList[0], (std::vector<uint32_t>{6, 0, 2, 0, 0}));
}

// The farm's count, the capacity and the moves made; what the board, execute and the buttons say.
TEST_F(SheepMoveListPopTest, TotalsExecuteAndColoursPerModeBelowAtAndAboveCapacity) {
    struct Case {
        const char* what;
        const char* mode;
        Flock flock;
        uint32_t capacity;
        int right;  // moves to the right of kind 5 (negative: to the left)
        // The farm modes subtract what was moved out of the farm; the mix mode adds what was moved
        // in. In "over by 3" the farm holds 2 + 1 + 1 + 2 = 6 sheep, so two out leave 4.
        uint32_t total;
        // How far the total lies above the capacity, 0 when it does not: 6 sheep for 3 places give
        // 3.
        uint32_t remaining;
        // Full already at the capacity, not only above it.
        bool full;
        // Cage and mix need at least one sheep moved, while over needs only that the farm fits.
        // That is why the over case with 1 sheep for 1 place may execute untouched.
        bool execute;
        // Cage and mix turn red as soon as the farm is full. Over turns red only above the
        // capacity, since landing exactly on it is already enough to execute there.
        uint32_t color;
    };
    const std::vector<Case> cases = {
        {"cage below capacity, nothing moved", CAGE, {{5, 5}, {}, {}, {}, {}, {}}, 4, 0, 2, 0, false, false, GREY},
        {"cage below capacity, one out", CAGE, {{5, 5}, {}, {}, {}, {}, {}}, 4, 1, 1, 0, false, true, GREY},
        {"cage at capacity, nothing moved", CAGE, {{5, 5}, {}, {}, {}, {}, {}}, 2, 0, 2, 0, true, false, RED},
        {"cage at capacity, one out", CAGE, {{5, 5}, {}, {}, {}, {}, {}}, 2, 1, 1, 0, false, true, GREY},
        {"cage at capacity, one out and back", CAGE, {{5, 5}, {}, {}, {}, {}, {}}, 2, 0, 2, 0, true, false, RED},
        {"over by 3", OVER, {{5, 5}, {5}, {5}, {5, 5}, {}, {}}, 3, 0, 6, 3, true, false, RED},
        {"over by 3, two out", OVER, {{5, 5}, {5}, {5}, {5, 5}, {}, {}}, 3, 2, 4, 1, true, false, RED},
        {"over by 3, three out", OVER, {{5, 5}, {5}, {5}, {5, 5}, {}, {}}, 3, 3, 3, 0, true, true, GREY},
        {"over by 3, four out", OVER, {{5, 5}, {5}, {5}, {5, 5}, {}, {}}, 3, 4, 2, 0, false, true, GREY},
        {"over, nothing to move yet allowed", OVER, {{5}, {}, {}, {}, {}, {}}, 1, 0, 1, 0, true, true, GREY},
        {"mix with two places left", MIX, {{1}, {}, {}, {}, {5, 5}, {5}}, 3, 2, 3, 0, true, true, RED},
        {"mix with room", MIX, {{1}, {}, {}, {}, {5, 5}, {5}}, 9, 2, 3, 0, false, true, GREY},
        {"mix with a full farm", MIX, {{1}, {}, {}, {}, {5}, {}}, 1, 0, 1, 0, true, false, RED},
        {"mix above capacity", MIX, {{1, 1}, {}, {}, {}, {5}, {}}, 1, 0, 2, 1, true, false, RED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.flock, c.capacity);
        open(c.mode);
        // The label drives the test here: only a case whose text contains "and back" makes this
        // round trip, so rewording it would drop the moves without a failure. They leave a net
        // change of 0, and execute has to be off again.
        if (std::string(c.what).find("and back") != std::string::npos) {
            move(5, true);
            move(5, false);
        }
        move(5, c.right > 0, c.right > 0 ? c.right : -c.right);
        EXPECT_EQ(pop->totalCount(), c.total);
        EXPECT_EQ(pop->capacityCount(), c.capacity);
        EXPECT_EQ(pop->remainingMoveCount(), c.remaining);
        EXPECT_EQ(pop->isCapacityFull, c.full);
        EXPECT_EQ(pop->canExecute(), c.execute);
        EXPECT_EQ(boardText("countText")->text(), std::to_string(c.total));
        EXPECT_EQ(boardText("capacityText")->text(), std::to_string(c.capacity));
        for (const char* name : {"countText", "separateText", "capacityText"}) {
            EXPECT_EQ(boardText(name)->defaultTextFormat().color, c.color) << name;
        }
        const std::string face = c.mode == std::string(MIX) ? "return_" : "move_";
        EXPECT_EQ(part("executeButton")->currentLabel(), face + (c.execute ? "enable" : "disable"));
        const bool over = c.mode == std::string(OVER);
        // Adding the popup's own x turns the button's local position into one that does not depend
        // on where the popup stands. The button takes 320 when it is alone and 443.5 when cancel
        // is shown beside it.
        EXPECT_DOUBLE_EQ(pop->x() + part("executeButton")->x(), over ? 320 : 443.5);
        EXPECT_EQ(part("cancelButton")->visible(), !over);
        EXPECT_EQ(part("capacityOverLabel")->visible(), over);
        // The label with the number still to go exists for the over mode and follows the board's
        // colour.
        if (over) {
            auto* label = dynamic_cast<platform::TextField*>(part("capacityOverLabel")->getChildByName("countText").get());
            EXPECT_EQ(label->text(), std::to_string(c.remaining));
            EXPECT_EQ(label->defaultTextFormat().color, c.color);
        }
    }
}

TEST_F(SheepMoveListPopTest, TheFarmRaisingButtonTurnsOffOnceTheFarmWouldBeFullTheOtherOnlyWhenItsSourceIsEmpty) {
    struct Case {
        const char* what;
        const char* mode;
        Flock flock;
        uint32_t capacity;
        int right;
        bool rightOn;
        bool leftOn;
    };
    const std::vector<Case> cases = {
        {"cage: nothing chosen", CAGE, {{5, 5}, {}, {}, {}, {}, {}}, 5, 0, true, false},
        {"cage: one chosen, room", CAGE, {{5, 5}, {}, {}, {}, {}, {}}, 5, 1, true, true},
        {"cage: one chosen at capacity", CAGE, {{5, 5}, {}, {}, {}, {}, {}}, 1, 1, true, false},
        {"cage: all chosen", CAGE, {{5, 5}, {}, {}, {}, {}, {}}, 5, 2, false, true},
        {"over: out by one, still over", OVER, {{5, 5, 5}, {}, {}, {}, {}, {}}, 1, 1, true, false},
        {"over: within capacity", OVER, {{5, 5, 5}, {}, {}, {}, {}, {}}, 1, 3, false, true},
        {"mix: room for one", MIX, {{}, {}, {}, {}, {5, 5}, {}}, 1, 0, true, false},
        {"mix: full after one", MIX, {{}, {}, {}, {}, {5, 5}, {}}, 1, 1, false, true},
        {"mix: a full farm", MIX, {{1}, {}, {}, {}, {5}, {}}, 1, 0, false, false},
        {"mix: over capacity", MIX, {{1, 1}, {}, {}, {}, {5}, {}}, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.flock, c.capacity);
        open(c.mode);
        move(5, true, c.right);
        ASSERT_NE(row(5), nullptr);
        // In the cage and over modes the left arrow raises the farm, so it needs a sheep on the
        // right and a free place. In the mix mode the right arrow does: with 1 place and 1 sheep
        // moved in, it is off although another 5 still waits on the left.
        EXPECT_EQ(on(row(5)->right()), c.rightOn);
        EXPECT_EQ(on(row(5)->left()), c.leftOn);
    }
}

TEST_F(SheepMoveListPopTest, AHeldArrowMovesAtThePressOnTheSixthFrameThenEverySecondUntilItEnds) {
    struct Case {
        const char* what;
        std::function<void(SheepMoveListContent&)> end;
    };
    const auto release = [this](SheepMoveListContent& r) {
        const auto at = where(*r.right());
        stage->pointerUp(0, at.x, at.y);
    };
    // Moves the pointer away from the arrow without lifting it, so the hold has to end on leaving
    // the button alone.
    const auto slideOff = [this](SheepMoveListContent&) { stage->pointerMove(0, 5, 5); };
    const auto closing = [this](SheepMoveListContent&) { pop->close(); };
    const std::vector<Case> cases = {{"release", release}, {"slide-off", slideOff}, {"closing", closing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 30 sheep are far more than the moves made here, so the repeat cannot stop for want of
        // sheep, and 40 places keep the capacity out of it.
        place({{}, std::vector<uint32_t>(30, 5), {}, {}, {}, {}}, 40);
        pop->initializeForCage();
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
        untilShown();
        // Otherwise the frame below could advance the hold as well and shift the count of frames.
        popLoop = nullptr;  // the test runs the rows' frames itself
        auto r = row(5);
        const auto at = where(*r->right());
        stage->pointerDown(0, at.x, at.y);
        frame();
        EXPECT_EQ(r->tapButton, SheepMoveListContent::BUTTON_RIGHT);
        EXPECT_EQ(pop->sheepNoList[0][2], 1u) << "the press moves one";
        std::vector<int> movedOn;
        uint32_t before = 1;
        for (int f = 1; f <= 10; ++f) {
            pop->list()->playLoop();
            // Notes the frames on which the right column changed. Frame 1 is the first list step
            // after the press, so the press itself does not appear in the result.
            if (pop->sheepNoList[0][2] != before) movedOn.push_back(f);
            before = pop->sheepNoList[0][2];
        }
        EXPECT_EQ(movedOn, (std::vector<int>{6, 8, 10}));
        // Four sheep have moved by now: one at the press and one each on frames 6, 8 and 10.
        c.end(*r);
        frame();
        EXPECT_EQ(r->tapButton, SheepMoveListContent::BUTTON_NONE);
        EXPECT_EQ(r->tapHold, 0u);
        for (int f = 0; f < 10; ++f) pop->list()->playLoop();
        EXPECT_EQ(pop->sheepNoList[0][2], before) << "no move after the hold ended";
        // The slide-off and closing cases still have the pointer down, and the next case presses
        // the same pointer again.
        stage->pointerUp(0, 5, 5);
        // The popup needs its frames back to play its closing to the end before the next case
        // shows it again.
        popLoop = [this] { pop->playLoop(); };
        pop->close();
        untilGone();
    }
}

TEST_F(SheepMoveListPopTest, AHeldFarmRaisingArrowStopsWhenARefreshTurnsItOff) {
    place({{}, {}, {}, {}, {5, 5, 5, 5}, {}}, 2);
    pop->initializeForMix();
    auto r = row(5);
    // Sets the hold by hand and calls the callback for its first move, which stands in for a press
    // without showing the popup.
    r->tapButton = SheepMoveListContent::BUTTON_RIGHT;
    pop->tapRightButtonCallback(5);
    EXPECT_EQ(r->tapButton, SheepMoveListContent::BUTTON_RIGHT) << "one place is still left";
    // Six frames bring exactly one repeat. It takes the second and last place, since 0 sheep stood
    // on the farm and the capacity is 2.
    for (int f = 0; f < 6; ++f) pop->list()->playLoop();
    EXPECT_EQ(pop->sheepNoList[0], (std::vector<uint32_t>{5, 2, 2, 0, 2}));
    EXPECT_EQ(r->tapButton, SheepMoveListContent::BUTTON_NONE) << "the farm is full: the refresh ended the hold";
    EXPECT_EQ(r->tapHold, 0u);
    for (int f = 0; f < 10; ++f) pop->list()->playLoop();
    EXPECT_EQ(pop->sheepNoList[0][2], 2u);
    EXPECT_EQ(boardColor(), RED);
    // A full farm stops further moves in but not the execution of those already made.
    EXPECT_TRUE(pop->canExecute());
}

TEST_F(SheepMoveListPopTest, OverCapacityAHeldArrowOutRepeatsWhileTheArrowBackIsOff) {
    place({{}, {5, 5, 5, 5, 5, 5}, {}, {}, {}, {}}, 2);
    pop->initializeForCapacityOver();
    auto r = row(5);
    // Switching the back arrow off must not end a hold on the other one: a refresh ends only the
    // hold of an arrow that it turns off.
    r->tapButton = SheepMoveListContent::BUTTON_RIGHT;
    pop->tapRightButtonCallback(5);
    EXPECT_FALSE(on(r->left())) << "still over capacity: nothing may come back";
    EXPECT_EQ(r->tapButton, SheepMoveListContent::BUTTON_RIGHT);
    // One move at the press and repeats on frames 6, 8 and 10 make 4 out, which leaves 2 of the 6
    // sheep for 2 places.
    for (int f = 0; f < 10; ++f) pop->list()->playLoop();
    EXPECT_EQ(pop->sheepNoList[0], (std::vector<uint32_t>{5, 2, 4, 0, 4}));
    EXPECT_EQ(pop->remainingMoveCount(), 0u);
    // The arrow out still has sheep to move, so nothing has ended its hold; it is ended here
    // before the other direction is tried.
    r->endHold();
    // A held arrow back stops where the farm reaches its capacity again.
    move(5, true);
    EXPECT_TRUE(on(r->left()));
    r->tapButton = SheepMoveListContent::BUTTON_LEFT;
    // This one move fills the farm again, so the hold ends at once, before any repeat.
    pop->tapLeftButtonCallback(5);
    EXPECT_FALSE(on(r->left()));
    EXPECT_EQ(r->tapButton, SheepMoveListContent::BUTTON_NONE);
}

TEST_F(SheepMoveListPopTest, ExecuteIsIgnoredUntilAllowedThenHandsOverEveryRowAndCloses) {
    place({{3, 5, 5}, {}, {}, {}, {}, {}}, 10);
    pop->initializeForCage();
    std::vector<Table> handed;
    // Copies the table, so the check below sees what was handed over at that moment.
    pop->tapMoveButtonCallback = [&handed](const Table& t) { handed.push_back(t); };
    show(pop);
    quiet();
    // Nothing has been moved yet: the tap must neither call back nor close nor play the sound.
    tapOn(part("executeButton"));
    EXPECT_TRUE(handed.empty());
    EXPECT_FALSE(pop->shouldClose());
    EXPECT_FALSE(sePlaying("IN_CAGE"));
    tapOn(row(5)->right());
    tapOn(part("executeButton"));
    ASSERT_EQ(handed.size(), 1u);
    // The row of kind 3 is handed over too although it did not change, so a receiver has to read
    // the moved counts and not take a row's presence as a move.
    EXPECT_EQ(handed[0], (Table{{3, 1, 0, 0, 0}, {5, 1, 1, 0, 1}}));
    EXPECT_TRUE(pop->isExecuted);
    EXPECT_TRUE(sePlaying("IN_CAGE"));
    EXPECT_EQ(part("sheepCountBoard")->currentLabel(), "hide");
    EXPECT_TRUE(pop->shouldClose());
    tapOn(part("executeButton"));
    EXPECT_EQ(handed.size(), 1u) << "a closing popup takes no second execute";
    untilGone();
    // The callback here only records, so the field still holds all 3 sheep and the cage is empty.
    EXPECT_EQ(field().allSheep.size(), 3u) << "the popup itself moves nothing";
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::Cage));
}

TEST_F(SheepMoveListPopTest, CancelClosesUnexecutedAndIsHiddenInOverUnlessTheRowsCannotHelp) {
    place({{3}, {}, {}, {}, {}, {}}, 10);
    pop->initializeForCage();
    // Set beforehand to show that cancel clears the flag and does not merely leave it false.
    pop->isExecuted = true;
    show(pop);
    quiet();
    tapOn(part("cancelButton"));
    EXPECT_TRUE(sePlaying("CANCEL"));
    EXPECT_FALSE(pop->isExecuted);
    EXPECT_EQ(part("sheepCountBoard")->currentLabel(), "hide");
    untilGone();
    // Over capacity with every sheep movable: no way out but execute.
    place({{3, 3}, {}, {}, {}, {}, {}}, 1);
    pop->initializeForCapacityOver();
    EXPECT_FALSE(pop->isTrapped);
    show(pop);
    // The hidden button must not react: the tap leaves the popup open, and it is initialized again
    // below while still shown.
    tapOn(part("cancelButton"));
    EXPECT_FALSE(pop->shouldClose());
    // Sheep without rows keep the farm over capacity whatever moves: cancel lets the player leave.
    place({{3}, {0, 0, 0}, {}, {}, {}, {}}, 1);
    platform::Log::clearHistory();
    // The farm counts 4 sheep but only the one of kind 3 has a row. Moving it leaves 3 for 1
    // place, so execute could never be allowed.
    pop->initializeForCapacityOver();
    EXPECT_TRUE(pop->isTrapped);
    EXPECT_TRUE(platform::Log::contains("cannot bring the farm within its capacity"));
    EXPECT_TRUE(part("cancelButton")->visible());
    // With cancel back beside it, execute stands where it does in the other modes.
    EXPECT_DOUBLE_EQ(pop->x() + part("executeButton")->x(), 443.5);
    tapOn(part("cancelButton"));
    EXPECT_TRUE(pop->shouldClose());
    untilGone();
}

TEST_F(SheepMoveListPopTest, MixedArrivalsGetRowsInCageAndOverSoTheFarmCanGetWithinCapacity) {
    place({{2}, {}, {}, {9, 9, 2}, {}, {}}, 1);
    pop->initializeForCapacityOver();
    EXPECT_EQ(pop->sheepNoList, (Table{{2, 2, 0, 0, 0}, {9, 2, 0, 0, 0}}));
    // The farm holds 1 + 3 = 4 sheep for 1 place. Without rows for the mixed arrivals only the one
    // on the field could move, and 3 would remain.
    EXPECT_EQ(pop->remainingMoveCount(), 3u);
    move(9, true, 2);
    move(2, true, 1);
    EXPECT_TRUE(pop->canExecute());
    EXPECT_EQ(pop->totalCount(), 1);
}

TEST_F(SheepMoveListPopTest, RowsStandAtXThreeFromYTwentyFiveEightPointsApart) {
    place({{1, 2, 3, 4}, {}, {}, {}, {}, {}}, 10);
    pop->initializeForCage();
    // The first row starts where the top spacer ends.
    double y = scenes::Common::SheepListPop::Spacer::HEIGHT;
    for (const auto& r : pop->rows()) {
        EXPECT_DOUBLE_EQ(r->x(), 3);
        EXPECT_DOUBLE_EQ(r->y(), y);
        y += r->height() + 8;
    }
    // The gap of 8 lies only between rows, so the one added after the last row is taken off again.
    EXPECT_DOUBLE_EQ(pop->list()->bottomSpacer()->y(), y - 8);
    place({{}, {}, {}, {}, {}, {}}, 10);
    pop->initializeForCage();
    EXPECT_TRUE(pop->rows().empty());
    // Without rows the bottom spacer follows the top one directly.
    EXPECT_DOUBLE_EQ(pop->list()->bottomSpacer()->y(), 25);
    EXPECT_FALSE(pop->canExecute()) << "an empty table never executes in the cage mode";
}

TEST_F(SheepMoveListPopTest, TheLayoutOffsetMovesTheTopRowsUpAndTheLabelByHalf) {
    auto plain = pop;
    // The offset is taken up when a popup is built: the one from SetUp keeps its places, and only
    // the one built next is shifted.
    main->adjY = 40;
    auto adjusted = std::make_shared<SheepMoveListPop>();
    for (const char* name : {"pictureBookButton", "sheepCountBoard"}) {
        EXPECT_DOUBLE_EQ(adjusted->getChildByName(name)->y(), plain->getChildByName(name)->y() - 40) << name;
    }
    EXPECT_DOUBLE_EQ(adjusted->getChildByName("capacityOverLabel")->y(),
                     plain->getChildByName("capacityOverLabel")->y() - 20);
    // TearDown disposes only the fixture's own popup, so this second one is disposed here.
    adjusted->dispose();
}

TEST_F(SheepMoveListPopTest, TheBoardAndTheBookButtonAppearWithThePopupAndTheBookOpensOnTop) {
    place({{3}, {}, {}, {}, {}, {}}, 10);
    pop->initializeForCage();
    provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    // A single step catches the popup while it is still appearing, before the book button and the
    // board come in.
    step();
    EXPECT_FALSE(part("pictureBookButton")->visible());
    EXPECT_EQ(part("sheepCountBoard")->currentLabel(), "init");
    untilShown();
    EXPECT_TRUE(part("pictureBookButton")->visible());
    EXPECT_EQ(part("sheepCountBoard")->currentLabel(), "show");
    // Nothing has been moved, so the left arrow has no sheep to bring back and must stay off.
    EXPECT_FALSE(on(row(3)->left())) << "appearing does not turn a disabled arrow on";
    tapOn(part("pictureBookButton"));
    ASSERT_NE(pop->pictureBook(), nullptr);
    // The book is shown through the popup's own presenter, so the wait below has to watch that one
    // and not the provider.
    EXPECT_EQ(pop->presenter().currentPopup(), pop->pictureBook());
    untilShown(pop->presenter());
    EXPECT_EQ(textOf(pop->pictureBook().get(), "pageText"), "1/12");
}

}  // namespace
}  // namespace tovinka::testing
