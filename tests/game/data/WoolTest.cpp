/*
 * These tests drive single tokens over small hand-drawn grids and check where they go, frame by
 * frame. The first update picks a direction and arms a step, the twelfth after it arrives, and the
 * arrival arms the next step at once; hence the recurring 13, 25 and 12 frames. Arrival hooks on a
 * tile can take over with a jump, a bridge crossing or a removal. The remaining tests cover saved
 * records and the token pool.
 */
#include "data/Wool.h"

#include <gtest/gtest.h>

#include "ProductionFixture.h"
#include "data/DIRECTION.h"
#include "support/FakeFieldViews.h"

namespace tovinka::testing {
namespace {

using data::Wool;
using Cell = std::pair<int32_t, int32_t>;

class WoolTest : public ProductionFixture {
protected:
    // Calls the token's own playLoop and not the field's, so nothing else on the grid moves
    // meanwhile.
    static void run(Wool& token, int frames) {
        for (int i = 0; i < frames; ++i) token.playLoop();
    }
};

TEST_F(WoolTest, ANewTokenWalksRightAtTwelveFramesPerTile) {
    loadGrid({"#######", "#.....#", "#######"});
    Wool& token = tokenAt(1, 1);
    EXPECT_EQ(token.direction, data::DIRECTION::RIGHT);
    EXPECT_EQ(token.pose, Wool::POSE_WALK);
    EXPECT_EQ(token.factoryNo, 0u);
    EXPECT_EQ(token.processedFactoryNo, -1);
    EXPECT_EQ(token.moveFrame, 12u);
    run(token, 1);  // decides and arms the step
    EXPECT_EQ(at(token), Cell(1, 1));
    run(token, 11);
    EXPECT_EQ(at(token), Cell(1, 1));
    // A tile is 50 wide, so column 1 has its centre at 75. After 11 of 12 frames the token is
    // drawn at about 120.8, but its tile changes only on arrival.
    EXPECT_DOUBLE_EQ(token.x, 75 + 11 * 50.0 / 12);
    run(token, 1);  // arrives and arms the next step in the same update
    EXPECT_EQ(at(token), Cell(1, 2));
    EXPECT_DOUBLE_EQ(token.x, 125);
    run(token, 12);
    EXPECT_EQ(at(token), Cell(1, 3));
}

// From (2, 2) facing right with a wall ahead; the way it came (left) is open.
TEST_F(WoolTest, ABlockedTokenNeverTurnsBackAndKeepsItsHeadingOnASideStep) {
    struct Case {
        const char* name;
        std::vector<std::string> grid;
        Cell after13;
        Cell after25;
        std::string_view pose;
    };
    const std::vector<Case> cases = {
        {"up open: steps up still facing right, then right",
         {"#####", "#...#", "#..##", "#####"},
         {1, 2},
         {1, 3},
         Wool::POSE_WALK},
        {"only the way back open: stays",
         {"#####", "#####", "#..##", "#####"},
         {2, 2},
         {2, 2},
         Wool::POSE_STAY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadGrid(c.grid);
        Wool& token = tokenAt(2, 2);
        // One deciding frame and 12 moving frames. In the first case the token is then one tile
        // up, and its heading is still right, which is what leads it to (1, 3) after 12 more.
        run(token, 13);
        EXPECT_EQ(at(token), c.after13);
        EXPECT_EQ(token.direction, data::DIRECTION::RIGHT);
        EXPECT_EQ(token.pose, c.pose);
        run(token, 12);
        EXPECT_EQ(at(token), c.after25);
    }
}

TEST_F(WoolTest, ATokenBoxedInStaysAndTriesAgainEveryFrame) {
    loadGrid({"#####", "#.#.#", "#####"});
    Wool& token = tokenAt(1, 1);
    run(token, 1);
    EXPECT_EQ(token.pose, Wool::POSE_STAY);
    // Nothing tells the token that the wall has gone. It looks again on its next frame, arms the
    // step there, and arrives 12 frames later.
    tile(1, 2).remove(data::FieldObject::WALL);
    run(token, 1);
    EXPECT_EQ(token.pose, Wool::POSE_WALK);
    run(token, 12);
    EXPECT_EQ(at(token), Cell(1, 2));
}

TEST_F(WoolTest, AForcedTileIntoAWallHoldsTheTokenUntilTheWallGoes) {
    loadGrid({"######", "#.v..#", "#.#..#", "#....#", "######"});
    // The tile to the right, (1, 3), is open, but the forced direction is down into a wall, so the
    // token waits instead of going round.
    Wool& token = tokenAt(1, 2);
    run(token, 5);
    EXPECT_EQ(at(token), Cell(1, 2));
    EXPECT_EQ(token.pose, Wool::POSE_STAY);
    EXPECT_EQ(token.direction, data::DIRECTION::DOWN);
    tile(2, 2).remove(data::FieldObject::WALL);
    run(token, 13);
    EXPECT_EQ(at(token), Cell(2, 2));
}

TEST_F(WoolTest, HeadingForATargetRowsComeFirstAndMarksAgainstTheMoveBlockIt) {
    struct Case {
        const char* name;
        std::vector<std::string> grid;
        std::string_view firstMove;
        Cell after13;
    };
    const std::vector<Case> cases = {
        {"down first", {"######", "#....#", "#....#", "#....#", "######"}, data::DIRECTION::DOWN, {2, 1}},
        {"below marked up: right",
         {"######", "#....#", "#u...#", "#....#", "######"},
         data::DIRECTION::RIGHT,
         {1, 2}},
        {"below a wall: right",
         {"######", "#....#", "##...#", "#....#", "######"},
         data::DIRECTION::RIGHT,
         {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadGrid(c.grid);
        Wool& token = tokenAt(1, 1);
        // The target lies two rows down and two columns right, so both moves bring the token
        // closer. The row is tried first; a wall or an up mark on the tile below makes it take the
        // column instead.
        token.setTargetMap(&tile(3, 3));
        run(token, 1);
        EXPECT_EQ(token.direction, c.firstMove);
        run(token, 12);
        EXPECT_EQ(at(token), c.after13);
    }
}

TEST_F(WoolTest, AReachedTargetIsDroppedAndTheTokenWalksOn) {
    loadGrid({"#######", "#.....#", "#######"});
    Wool& token = tokenAt(1, 1);
    token.setTargetMap(&tile(1, 3));
    // Deciding takes 1 frame and two tiles take 24, so the token has just arrived at (1, 3).
    // Reaching the target clears it, and the walk goes on without a new call.
    run(token, 25);
    EXPECT_EQ(at(token), Cell(1, 3));
    EXPECT_EQ(token.targetMap, nullptr);
    run(token, 12);
    EXPECT_EQ(at(token), Cell(1, 4));
}

// A jump tile (forced right into a wall) whose arrival hook starts the jump to the landing tile.
class TrampolineTest : public WoolTest {
protected:
    void SetUp() override {
        WoolTest::SetUp();
        // The wall at column 3 holds a token on the forced tile, so it can get past only by the
        // jump or the bridge. Columns 4 to 13 are open for landing and for one more step.
        loadGrid({"################", "#.>#..........##", "################"});
    }
};

TEST_F(TrampolineTest, TheJumpStandsOneFrameThenFollowsTheThirtyEightOffsetsAndLands) {
    // The hook runs inside the token's own update on arrival. The cast holds because tokens are
    // the only objects these tests send across the tile.
    tile(1, 2).arrivedCallback = [this](data::FieldObject* object, data::Map*) {
        static_cast<Wool*>(object)->jumpTrampoline(&tile(1, 12));
    };
    Wool& token = tokenAt(1, 1);
    auto view = std::make_unique<FakeWoolView>();
    // The token takes ownership of the view, so this pointer is good only while the token keeps
    // it.
    FakeWoolView* seen = view.get();
    token.setView(std::move(view));
    run(token, 13);  // arrives on the jump tile
    ASSERT_EQ(at(token), Cell(1, 2));
    EXPECT_EQ(token.pose, Wool::POSE_STAY);
    EXPECT_TRUE(token.isJumping());
    for (size_t k = 0; k < Wool::TRAMPOLINE_PATH.size(); ++k) {
        SCOPED_TRACE(k);
        run(token, 1);
        // Offsets count from the centre of the jump tile: column 2 lies at 2 * 50 + 25 = 125 and
        // row 1 at 75.
        EXPECT_DOUBLE_EQ(seen->x, 125 + Wool::TRAMPOLINE_PATH[k].x);
        EXPECT_DOUBLE_EQ(seen->y, 75 + Wool::TRAMPOLINE_PATH[k].y);
        // The last offset is left out because on that frame the token lands, changes tile and
        // already picks its next step.
        if (k + 1 < Wool::TRAMPOLINE_PATH.size()) {
            EXPECT_EQ(token.pose, Wool::POSE_STOP);
            EXPECT_EQ(at(token), Cell(1, 2)) << "the token stays on the jump tile until it lands";
        }
    }
    EXPECT_FALSE(token.isJumping());
    EXPECT_EQ(at(token), Cell(1, 12));
    EXPECT_EQ(token.pose, Wool::POSE_WALK) << "it picks its next step on its landing frame";
    // An armed step moves the registration ahead of the token: it still counts as standing on (1,
    // 12), but the tile that holds it is (1, 13).
    EXPECT_TRUE(tile(1, 13).objects.holds(&token)) << "its next step is armed";
    EXPECT_FALSE(tile(1, 12).objects.holds(&token));
    EXPECT_FALSE(tile(1, 2).objects.holds(&token));
    run(token, 12);
    EXPECT_EQ(at(token), Cell(1, 13));
}

TEST_F(TrampolineTest, TheBridgeTakesSixtySixFramesInWalkActionAndEndsSevenTilesOn) {
    tile(1, 2).arrivedCallback = [this](data::FieldObject* object, data::Map*) {
        static_cast<Wool*>(object)->crossBridge(&tile(1, 9));
    };
    Wool& token = tokenAt(1, 1);
    auto view = std::make_unique<FakeWoolView>();
    FakeWoolView* seen = view.get();
    token.setView(std::move(view));
    run(token, 13);
    EXPECT_TRUE(token.isCrossingBridge());
    run(token, 1);
    EXPECT_EQ(token.pose, Wool::POSE_WALK_ACT);
    EXPECT_EQ(seen->pose, Wool::POSE_WALK_ACT);
    // With the frame before it this makes 65 of the 66 offsets, so the token still belongs to the
    // tile where the bridge starts. The next frame applies the last offset and lands it.
    run(token, 64);
    EXPECT_DOUBLE_EQ(seen->x, 125 + 340);
    EXPECT_EQ(at(token), Cell(1, 2));
    run(token, 1);
    EXPECT_DOUBLE_EQ(seen->x, 125 + 344);
    EXPECT_EQ(at(token), Cell(1, 9));
    EXPECT_EQ(token.pose, Wool::POSE_WALK);
}

TEST_F(WoolTest, TheOffsetTablesEndWhereTheirLandingTilesLie) {
    EXPECT_DOUBLE_EQ(Wool::TRAMPOLINE_PATH[11].y, 10);
    EXPECT_DOUBLE_EQ(Wool::TRAMPOLINE_PATH[24].y, -74);
    // From column 2 to column 12 is ten tiles, or 500. The bridge spans seven tiles, or 350, and
    // its last offset of 344 stops 6 short of the landing centre.
    EXPECT_NEAR(Wool::TRAMPOLINE_PATH.back().x, 500, 3);
    EXPECT_DOUBLE_EQ(Wool::BRIDGE_PATH[28].y, -45);
    EXPECT_DOUBLE_EQ(Wool::BRIDGE_PATH[53].x, 296);
    EXPECT_DOUBLE_EQ(Wool::BRIDGE_PATH.back().x, 344);
    for (size_t k = 53; k < Wool::BRIDGE_PATH.size(); ++k) EXPECT_DOUBLE_EQ(Wool::BRIDGE_PATH[k].y, 0);
}

TEST_F(WoolTest, ARestoredTokenKeepsItsSavedHeadingAndRecordRoundTrips) {
    loadGrid({"#####", "#...#", "#...#", "#...#", "#####"});
    Wool& token = field_->getReusableWool();
    token.initFromWoolData(data::WoolData(false, 7, "socks", true, "stay", "down", 1, 2, 3, 3, 0));
    // Restoring the record and registering on the tile are separate steps; the record must come
    // first because it sets the tile.
    token.addToMap();
    EXPECT_EQ(token.pose, Wool::POSE_STAY);
    EXPECT_EQ(token.processedFactoryNo, -1) << "a restored product is unprocessed again";
    EXPECT_EQ(data::WoolData::fromArray(token.toWoolDataArray()),
              data::WoolData(false, 7, "socks", true, "stay", "down", 1, 2, 3, 3, 0));
    // With the saved target gone, only the heading decides. The tile to the right is open as well,
    // so ending on (2, 2) shows that the token went on downwards.
    token.setTargetMap(nullptr);
    token.direction = data::DIRECTION::DOWN;
    run(token, 13);
    EXPECT_EQ(at(token), Cell(2, 2));
}

TEST_F(WoolTest, EverySavedPoseWordComesBackInTheRecordAndAnUnknownOneWalks) {
    loadGrid({"#####", "#...#", "#####"});
    struct Case {
        const char* saved;
        const char* recorded;
    };
    for (const Case c : {Case{"none", "none"}, Case{"stop", "stop"}, Case{"stay", "stay"},
                         Case{"walk", "walk"}, Case{"walkAction", "walkAction"}, Case{"show", "show"},
                         Case{"hide", "hide"}, Case{"eat", "walk"}, Case{"", "walk"}}) {
        Wool& token = field_->getReusableWool();
        // The record is read back without addToMap, so the pose survives without the token being
        // registered on a tile. Words that are no token pose, such as "eat" or an empty one, fall
        // back to walk.
        token.initFromWoolData(data::WoolData(false, 2, "wool", true, c.saved, "up", 1, 1, -1, -1, 0));
        EXPECT_EQ(data::WoolData::fromArray(token.toWoolDataArray()).pose, c.recorded) << c.saved;
    }
}

TEST_F(WoolTest, TokensShareATileAndAPooledOneStandsStill) {
    loadGrid({"#######", "#.....#", "#######"});
    Wool& first = tokenAt(1, 1);
    Wool& second = tokenAt(1, 1);
    EXPECT_NE(&first, &second);
    run(first, 1);
    run(second, 1);
    EXPECT_TRUE(tile(1, 2).objects.holds(&first));
    EXPECT_TRUE(tile(1, 2).objects.holds(&second));
    // The token has a step armed towards (1, 2), so it is taken off the map before it is parked.
    // Its own tile stays (1, 1), and 30 further frames do not move it.
    first.removeFromMap();
    first.unused();
    EXPECT_TRUE(first.isReusable);
    EXPECT_EQ(first.pose, Wool::POSE_NONE);
    run(first, 30);
    EXPECT_EQ(at(first), Cell(1, 1));
    EXPECT_EQ(&field_->getReusableWool(), &first) << "the pool hands the parked token out again";
}

TEST_F(WoolTest, HiddenTokensStandWhereTheyWereTakenIn) {
    loadGrid({"#######", "#.....#", "#######"});
    // The hook takes the token off the map in the middle of its arrival. The update must not arm
    // another step after that, or (1, 3) would hold a hidden token; the last loop checks every
    // open tile for this.
    tile(1, 2).arrivedCallback = [](data::FieldObject* object, data::Map*) {
        auto* token = static_cast<Wool*>(object);
        token->removeFromMap();
        token->hide();
    };
    Wool& token = tokenAt(1, 1);
    run(token, 13);
    EXPECT_EQ(at(token), Cell(1, 2));
    run(token, 30);
    EXPECT_EQ(token.pose, Wool::POSE_HIDE);
    EXPECT_EQ(at(token), Cell(1, 2));
    for (int32_t h = 1; h <= 5; ++h) EXPECT_FALSE(tile(1, h).objects.holds(&token)) << h;
}

}  // namespace
}  // namespace tovinka::testing
