/*
 * Checks the tables that AnimationDataMaster builds by comparing sampled entries with values
 * written out by hand. The fixture builds the picture store from the sheep data, then the
 * animation tables from both. A set is a row of layers and each layer points to a list of entries,
 * so a place is named by layer first and entry second. The large table test checks the layer
 * count, then the lengths, then the samples through expectEntry. The later tests cover walk sets,
 * blank endings, lists shared between getters, and the null layer left by a key that has no
 * pictures.
 */
#include <functional>
#include <optional>
#include <vector>

#include "SpritesFixture.h"
#include "data/AnimationDataMaster.h"
#include "lib/BitmapDataMaster.h"

namespace tovinka::testing {
namespace {

using data::AnimationData;
using data::AnimationDataMaster;
using data::AnimationLayerSet;

// GoogleTest makes a new fixture object for each test, so no test sees tables built or changed by
// another.
class AnimationDataMasterTest : public SpritesFixture {
protected:
    // The base SetUp runs first because both constructors below dereference sheep, which comes
    // from the base fixture.
    void SetUp() override {
        SpritesFixture::SetUp();
        bitmaps = std::make_unique<lib::BitmapDataMaster>(*sheep);
        // The tables are built from the picture store, so bitmaps must be filled before this line.
        master = std::make_unique<AnimationDataMaster>(*bitmaps, *sheep);
    }
    // Declared before master so that it is destroyed after it: members are destroyed in reverse
    // order, and master was built from a reference to this object.
    std::unique_ptr<lib::BitmapDataMaster> bitmaps;
    std::unique_ptr<AnimationDataMaster> master;
};

// What one entry must hold; no picture means an empty entry.
struct Expected {
    // Index of the layer within the set, counted from 0.
    size_t layer;
    size_t entry;
    // An empty optional asks for a blank entry. In the tables below a {} in this place gives that,
    // while a string asks for a picture of exactly that name.
    std::optional<std::string> picture;
    // Values left out of a table row keep these defaults and are still checked: {0, 7,
    // "IMG_E_TRAIN_1"} demands position 0, 0, scale 1 and rotation 0. The one scale value is
    // compared with both axes.
    double x = 0, y = 0, scale = 1, rotation = 0;
};

// Compares one entry with its expectation. The ASSERT lines leave this function alone, not the
// calling test, so a bad sample is reported and the caller carries on with the next one.
void expectEntry(const AnimationLayerSet& set, const Expected& e) {
    SCOPED_TRACE("layer " + std::to_string(e.layer) + " entry " + std::to_string(e.entry));
    // The checks go from the outside in: layer index, layer pointer, entry index. Each must hold
    // before the next expression may use it.
    ASSERT_LT(e.layer, set.size());
    ASSERT_NE(set[e.layer], nullptr);
    ASSERT_LT(e.entry, set[e.layer]->size());
    const AnimationData& d = (*set[e.layer])[e.entry];
    // A blank entry is judged by its null picture alone; whatever position or rotation it carries
    // is not compared.
    if (!e.picture) {
        EXPECT_EQ(d.bitmapData, nullptr);
        return;
    }
    ASSERT_NE(d.bitmapData, nullptr);
    EXPECT_EQ(d.bitmapData->linkage(), *e.picture);
    // This comparison accepts values within four units in the last place, which allows for
    // rounding in computed positions. It still tells 52.35 from 52.355, the x values expected at
    // entries 8 and 9 of layer 2 in growEffect.
    EXPECT_DOUBLE_EQ(d.x, e.x);
    EXPECT_DOUBLE_EQ(d.y, e.y);
    EXPECT_DOUBLE_EQ(d.scaleX, e.scale);
    EXPECT_DOUBLE_EQ(d.scaleY, e.scale);
    EXPECT_DOUBLE_EQ(d.rotation, e.rotation);
    // There is no alpha column in the tables: a sampled entry with a picture must be fully opaque.
    EXPECT_DOUBLE_EQ(d.alpha, 1);
}

// Wraps a bare list as layer 0 of a one-layer set, so that getters returning a list can go through
// the same table check as those returning a set.
AnimationLayerSet single(const data::AnimationFrameListPtr& list) {
    return AnimationLayerSet{list};
}

// One row per getter. The samples are chosen entries, not whole lists, so a change to an unsampled
// entry passes here as long as the list keeps its length.
TEST_F(AnimationDataMasterTest, EveryTableHasItsLayersEntriesAndPictures) {
    const std::string wool = "IMG_SHEEP_2_WOOL";  // the standard sheep's picture number is 2
    struct Table {
        const char* name;
        // Held as a function so that the getter runs inside the loop, where the trace already
        // names the table. It returns the set by value, so the result does not depend on a
        // temporary returned by the getter.
        std::function<AnimationLayerSet()> set;
        // One length per layer, so the size of this vector is also the expected number of layers:
        // {24, 1} means two layers, the first with 24 entries and the second with one.
        std::vector<size_t> lengths;
        std::vector<Expected> entries;
    };
    const AnimationDataMaster& m = *master;
    // A row such as {1, 3, wool, 0, 7} reads as layer 1, entry 3, the wool picture at x 0 and y 7.
    // Its neighbour {1, 4, wool, 0, 8} pins the entry at which y moves on by one. Many samples sit
    // on such borders: in growEffect, layer 0 still shows a star at entry 13 and is blank at 14.
    // When a table changes, the samples on both sides of a border need to move together.
    const std::vector<Table> tables = {
        {"woolStay",
         [&] { return *m.woolStay("standard"); },
         {8, 8, 8},
         {{0, 0, "IMG_WOOL_STAY_1", 0, -17},
          {1, 3, wool, 0, 7},
          {1, 4, wool, 0, 8},
          {2, 7, "IMG_WOOL_STAY_2", 0, 23}}},
        {"woolWalk",
         [&] { return *m.woolWalk("standard"); },
         {8, 8, 8},
         {{0, 4, "IMG_WOOL_WALK_2", 0, -17},
          {2, 0, "IMG_WOOL_STAY_1", 0, 23},
          {2, 7, "IMG_WOOL_WALK_2", 0, 23}}},
        {"woolHide",
         [&] { return *m.woolHide("standard"); },
         {13, 13, 13, 13, 13, 13},
         {{0, 1, {}},
          {0, 2, "IMG_POP_WOOL_1", -36.4, -3.75, 1, 18.2},
          {0, 11, "IMG_POP_WOOL_3", -49, -6.5, 1, 18.2},
          {1, 6, "IMG_POP_WOOL_2", -31, -37},
          {2, 8, "IMG_WOOL_WALK_2", 6, -14, 0.9, 5},
          {3, 0, wool, 0, 6},
          {3, 10, wool, 12, 11.5, 0.85, 5},
          {4, 3, "IMG_WOOL_WALK_2", 0, 21.65, 1, 5},
          {5, 2, {}},
          {5, 3, "IMG_POP_WOOL_1", 4, 7},
          {5, 11, "IMG_POP_WOOL_3", -13, 10},
          {0, 12, {}},
          {2, 12, {}},
          {5, 12, {}}}},
        {"woolBallStay",
         [&] { return *m.woolBallStay("white"); },
         {24, 1},
         {{0, 0, "IMG_WOOL_STAY_1", 0, -17},
          {0, 12, "IMG_WOOL_STAY_2", 0, -17},
          {0, 23, "IMG_WOOL_STAY_3", 0, -17},
          {1, 0, "IMG_WOOL_BALL_WHITE_SHOW_4", 0, 20}}},
        {"woolBallWalk",
         [&] { return *m.woolBallWalk("red"); },
         {16, 21},
         {{0, 0, "IMG_WOOL_STAY_1", -3, -17, 1, -10},
          {0, 8, "IMG_WOOL_STAY_1", 3, -17, 1, 10},
          {0, 15, "IMG_WOOL_WALK_2", 0, -17},
          {1, 0, "IMG_WOOL_BALL_RED_SHOW_4", 0, 20, 1, 0},
          {1, 16, "IMG_WOOL_BALL_RED_SHOW_4", 0, 20, 1, 272},
          {1, 18, "IMG_WOOL_BALL_RED_SHOW_4", 0, 20, 1, 308},
          {1, 20, "IMG_WOOL_BALL_RED_SHOW_4", 0, 20, 1, 343}}},
        {"woolBallWalkVerticalDown",
         [&] { return *m.woolBallWalkVerticalDown("sky"); },
         {16, 15},
         {{1, 0, "IMG_WOOL_BALL_SKY_WALK_V_2", 0, 20},
          {1, 7, "IMG_WOOL_BALL_SKY_WALK_V_4", 0, 20},
          {1, 14, "IMG_WOOL_BALL_SKY_WALK_V_6", 0, 20}}},
        {"woolBallWalkVerticalUp",
         [&] { return *m.woolBallWalkVerticalUp("sky"); },
         {16, 15},
         {{1, 0, "IMG_WOOL_BALL_SKY_WALK_V_6", 0, 20}, {1, 14, "IMG_WOOL_BALL_SKY_WALK_V_2", 0, 20}}},
        {"woolBallShow",
         [&] { return *m.woolBallShow("green"); },
         {21, 21},
         {{0, 11, {}},
          {0, 12, "IMG_WOOL_STAY_1", 0, 4},
          {0, 20, "IMG_WOOL_STAY_1", 0, -17},
          {1, 0, "IMG_WOOL_BALL_GREEN_SHOW_1", -33, 0},
          {1, 6, "IMG_WOOL_BALL_GREEN_SHOW_3", -10, -6},
          {1, 20, "IMG_WOOL_BALL_GREEN_SHOW_4", 0, 20}}},
        {"woolBallHide",
         [&] { return *m.woolBallHide("pink"); },
         {20, 20, 20},
         {{0, 6, "IMG_WOOL_WALK_2", 22, -17},
          {1, 2, "IMG_WOOL_BALL_PINK_SHOW_4", 7.3, 20, 1, 34},
          {1, 7, {}},
          {2, 6, {}},
          {2, 7, "IMG_WOOL_BALL_PINK_HIDE_1", 22, 3},
          {2, 14, "IMG_WOOL_BALL_PINK_HIDE_4", 22, 3},
          {0, 19, {}},
          {1, 19, {}},
          {2, 15, {}}}},
        {"woolSocksWalk",
         [&] { return *m.woolSocksWalk(); },
         {8},
         {{0, 0, "IMG_WOOL_SOCKS_WALK_1"}, {0, 7, "IMG_WOOL_SOCKS_WALK_2"}}},
        {"woolSweaterWalk", [&] { return *m.woolSweaterWalk(); }, {8}, {{0, 4, "IMG_WOOL_SWEATER_WALK_2"}}},
        {"woolCoatWalkV", [&] { return *m.woolCoatWalkV(); }, {8}, {{0, 3, "IMG_WOOL_COAT_WALK_V_1_1"}}},
        {"woolBagWalk2", [&] { return *m.woolBagWalk2(); }, {8}, {{0, 5, "IMG_WOOL_BAG_WALK_2_2"}}},
        {"woolHatHide",
         [&] { return *m.woolHatHide(); },
         {26},
         {{0, 0, "IMG_WOOL_HAT_WALK_1_1"},
          {0, 12, "IMG_WOOL_HAT_SHOW_1_1", 0, 5},
          {0, 14, "IMG_WOOL_HAT_SHOW_1_0", 0, 10},
          {0, 15, "IMG_WOOL_HAT_SHOW_1_0", 5, 13},
          {0, 24, "IMG_WOOL_HAT_SHOW_1_0", 50, 13},
          {0, 25, {}}}},
        {"woolCardiganHide",
         [&] { return *m.woolCardiganHide(); },
         {13},
         {{0, 0, "IMG_WOOL_CARDIGAN_WALK_1_1"},
          {0, 5, "IMG_WOOL_CARDIGAN_SHOW_1_3", 7.9},
          {0, 11, "IMG_WOOL_CARDIGAN_SHOW_1_0", 26.05},
          {0, 12, {}}}},
        {"woolBagHide",
         [&] { return *m.woolBagHide(); },
         {13},
         {{0, 0, "IMG_WOOL_BAG_WALK_1_1", 0, 1}, {0, 7, "IMG_WOOL_BAG_SHOW_1_2", 9, 6}, {0, 12, {}}}},
        {"woolCoatHide",
         [&] { return *m.woolCoatHide(); },
         {13},
         {{0, 1, "IMG_WOOL_COAT_WALK_1_1"}, {0, 9, "IMG_WOOL_COAT_SHOW_1_1", 15, -2}, {0, 12, {}}}},
        {"woolTieHide",
         [&] { return *m.woolTieHide(); },
         {11},
         {{0, 0, "IMG_WOOL_TIE_SHOW_1_4", 3, -8},
          {0, 6, "IMG_WOOL_TIE_SHOW_1_1", 20, -3, 1, -3},
          {0, 9, "IMG_WOOL_TIE_SHOW_1_0", 35, 10},
          {0, 10, {}}}},
        {"grass",
         [&] { return single(m.grass()); },
         {10},
         {{0, 0, "IMG_GRASS_1", -21, -20}, {0, 4, "IMG_GRASS_3", -21, -20}, {0, 9, "IMG_GRASS_4", -21, -20}}},
        {"bleatEffect1",
         [&] { return *m.bleatEffect1(); },
         {13},
         {{0, 0, "IMG_BLEAT_1_EFFECT_1", -48, -14},
          {0, 3, "IMG_BLEAT_1_EFFECT_4", -48, -24},
          {0, 11, "IMG_BLEAT_1_EFFECT_5", -48, -28},
          {0, 12, {}}}},
        {"bleatEffect3", [&] { return *m.bleatEffect3(); }, {13}, {{0, 2, "IMG_BLEAT_3_EFFECT_3", -48, -21}}},
        {"landOnEffect",
         [&] { return *m.landOnEffect(); },
         {13, 13},
         {{0, 0, "IMG_LAND_ON_EFFECT_1", -56, 0},
          {1, 8, "IMG_LAND_ON_EFFECT_4", 56, 0},
          {1, 12, "IMG_LAND_ON_EFFECT_6", 56, 0}}},
        {"growEffect",
         [&] { return *m.growEffect(); },
         {22, 22, 22, 22, 22, 22, 22, 22, 22, 22},
         {{0, 0, "IMG_GROW_EFFECT_STAR_B_2", -13.15, -26.55, 1, 55.7},
          {0, 13, "IMG_GROW_EFFECT_STAR_S_2", -39.9, -6.65, 1, -124.3},
          {0, 14, {}},
          {1, 6, "IMG_GROW_EFFECT_STAR_S_1", -42, 15, 1, -90},
          {2, 8, "IMG_GROW_EFFECT_STAR_S_1", 52.35, -12.4, 1, 120},
          {2, 9, "IMG_GROW_EFFECT_STAR_S_1", 52.355, -12.4, 1, 120},
          {2, 12, "IMG_GROW_EFFECT_STAR_S_2", 52, 9, 1, 180},
          {3, 0, "IMG_GROW_EFFECT_LINE_Y_1", -8, -16},
          {3, 15, "IMG_GROW_EFFECT_LINE_Y_1", -8, -66},
          {3, 16, {}},
          {5, 1, {}},
          {5, 2, "IMG_GROW_EFFECT_LINE_W_1", 21, -3},
          {5, 9, "IMG_GROW_EFFECT_LINE_W_4", 21, -25},
          {9, 4, {}},
          {9, 20, "IMG_GROW_EFFECT_LINE_W_1", -15, -58},
          {9, 21, {}}}},
        {"rainbowStoneDisappear",
         [&] { return single(m.rainbowStoneDisappear()); },
         {34},
         {{0, 0, "IMG_RAINBOW_STONE", -13, -13},
          {0, 1, "IMG_RAINBOW_STONE", -13, -21.4},
          {0, 20, "IMG_RAINBOW_STONE", -13, -52.65},
          {0, 26, "IMG_RAINBOW_STONE", -13, -52.3},
          {0, 32, "IMG_RAINBOW_STONE", -13, -79.3},
          {0, 33, {}}}},
        {"rainbowStoneMinimum",
         [&] { return single(m.rainbowStoneMinimum()); },
         {8},
         {{0, 0, "IMG_RAINOW_STONE_MIN_1", -18, -18}, {0, 7, "IMG_RAINOW_STONE_MIN_2", -18, -18}}},
        {"eTrainRun", [&] { return single(m.eTrainRun()); }, {8}, {{0, 7, "IMG_E_TRAIN_1"}}},
        {"eTrainOpen",
         [&] { return single(m.eTrainOpen()); },
         {12},
         {{0, 0, "IMG_E_TRAIN_1"}, {0, 5, "IMG_E_TRAIN_2"}, {0, 11, "IMG_E_TRAIN_4"}}},
        {"eTrainClose",
         [&] { return single(m.eTrainClose()); },
         {12},
         {{0, 0, "IMG_E_TRAIN_4"}, {0, 6, "IMG_E_TRAIN_2"}, {0, 11, "IMG_E_TRAIN_1"}}},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.name);
        // The copy keeps the layer pointers alive for all the checks on this table.
        const AnimationLayerSet set = table.set();
        // A wrong layer count ends the whole test, because the loop below uses one index for both
        // the set and the lengths.
        ASSERT_EQ(set.size(), table.lengths.size());
        for (size_t layer = 0; layer < set.size(); ++layer) {
            ASSERT_NE(set[layer], nullptr) << "layer " << layer;
            // A wrong length does not stop the test. The samples are still tried, as expectEntry
            // checks the entry index itself.
            EXPECT_EQ(set[layer]->size(), table.lengths[layer]) << "layer " << layer;
        }
        for (const Expected& e : table.entries) expectEntry(set, e);
    }
}

// Each walk set listed must have a single layer of eight entries that starts with a picture. The
// lengths of the vanishing sets are checked in the table test above.
TEST_F(AnimationDataMasterTest, EveryProductSetHasEightOrItsVanishingLength) {
    const AnimationDataMaster& m = *master;
    // Taking the address compiles only because these getters return references. The list holds
    // pointers to the stored set pointers, hence the double dereference below.
    for (const auto* set :
         {&m.woolGlovesWalk(), &m.woolMufflerWalk(), &m.woolHatWalk(), &m.woolCardiganWalk(),
          &m.woolTieWalk(), &m.woolBagWalk(), &m.woolCoatWalk(), &m.woolHatWalkV(), &m.woolCardiganWalkV(),
          &m.woolTieWalkV(), &m.woolBagWalkV(), &m.woolHatWalk2(), &m.woolCardiganWalk2(), &m.woolTieWalk2(),
          &m.woolCoatWalk2()}) {
        // Stops before at(0) would throw on a set without layers.
        ASSERT_EQ((*set)->size(), 1u);
        EXPECT_EQ((*set)->at(0)->size(), 8u);
        // The prefix is nine characters long, matching the substr length. The name is read
        // directly through the picture pointer, so entry 0 must not be blank.
        EXPECT_EQ((*set)->at(0)->at(0).bitmapData->linkage().substr(0, 9), "IMG_WOOL_");
    }
}

// The layers of a set that show a picture in one entry.
std::vector<size_t> drawnLayers(const AnimationLayerSet& set, size_t entry) {
    // Layers are visited in ascending order, so callers can compare the result with an ordered
    // list such as {0, 1}. No layer may be null, and entry must lie inside each layer, since
    // neither is checked here.
    std::vector<size_t> layers;
    for (size_t layer = 0; layer < set.size(); ++layer) {
        if ((*set[layer])[entry].bitmapData) layers.push_back(layer);
    }
    return layers;
}

TEST_F(AnimationDataMasterTest, VanishingSetsEndBlankAndTheGrowBurstBuildsUp) {
    const AnimationDataMaster& m = *master;
    // Copies of the sets go into the list, so the pointers returned by the getters need not
    // outlive this statement.
    for (const auto& set : {*m.woolHide("standard"), *m.woolBallHide("white"), *m.woolHatHide(),
                            *m.woolCardiganHide(), *m.woolTieHide(), *m.woolBagHide(), *m.woolCoatHide()}) {
        // The last index is taken from layer 0 and used for all layers, which works because the
        // layers of each set here are equally long. For woolBallHide that is 20 entries, so entry
        // 19 must be blank throughout.
        EXPECT_TRUE(drawnLayers(set, set[0]->size() - 1).empty());
    }
    const auto show = *m.woolBallShow("white");
    // The appearing set ends the other way round: at its last entry, 20, both the sheep layer and
    // the ball layer still show a picture.
    EXPECT_EQ(drawnLayers(show, 20), (std::vector<size_t>{0, 1}));

    const auto grow = *m.growEffect();
    // The burst opens with four of its ten layers drawn. Entries 1 to 4 must stay below ten, entry
    // 5 is the first with all ten, and entry 21, the last, has none.
    EXPECT_EQ(drawnLayers(grow, 0), (std::vector<size_t>{0, 1, 2, 3}));
    for (size_t entry = 1; entry < 5; ++entry) EXPECT_LT(drawnLayers(grow, entry).size(), 10u) << entry;
    EXPECT_EQ(drawnLayers(grow, 5).size(), 10u);
    EXPECT_TRUE(drawnLayers(grow, 21).empty());
}

// Compares pointers, not contents: separate calls give separate sets, but the lists inside them
// are the same objects. Changing a list through one set would therefore show in the others.
TEST_F(AnimationDataMasterTest, GetterSetsShareTheStoredLists) {
    auto a = master->woolStay("standard");
    auto b = master->woolStay("standard");
    EXPECT_NE(a, b);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*a)[i], (*b)[i]);
    // Sharing goes beyond a single getter. Standing and walking use the same wool list in layer 1,
    // and the sideways and upward ball walks use the same list in layer 0.
    EXPECT_EQ((*master->woolWalk("standard"))[1], (*a)[1]);
    EXPECT_EQ((*master->woolBallWalk("white"))[0], (*master->woolBallWalkVerticalUp("white"))[0]);
    // The wool picture is the standard set's own, not a copy.
    EXPECT_EQ((*(*a)[1])[0].bitmapData, bitmaps->sheepImages.at("standard")->sheepWool);
    // Kinds 118 and 119 are both "twin": one pair of lists, from picture 118.
    EXPECT_EQ((*(*master->woolStay("twin"))[1])[0].bitmapData->linkage(), "IMG_SHEEP_118_WOOL");
}

// A key without pictures still yields a set, with null in the layer that depends on the key.
// Callers must test that layer before using it.
TEST_F(AnimationDataMasterTest, UnknownKeysLeaveANullSlot) {
    // The bonus sheep is a known variety, but its frame set has no wool picture, so the wool layer
    // is null just as for an unknown name.
    EXPECT_EQ((*master->woolStay("bonus"))[1], nullptr);
    EXPECT_EQ((*master->woolHide("no-such-variety"))[3], nullptr);
    // Colour keys are matched by case: "WHITE" finds nothing although "white" works in the tests
    // above.
    EXPECT_EQ((*master->woolBallStay("WHITE"))[1], nullptr);
    EXPECT_NE((*master->woolBallStay("yellow"))[1], nullptr);
    EXPECT_EQ((*master->woolBallHide("teal"))[2], nullptr);
}

}  // namespace
}  // namespace tovinka::testing
