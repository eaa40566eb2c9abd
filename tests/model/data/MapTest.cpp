/*
 * Covers the small types the field is built from: a cell with attribute bits and a list of objects
 * standing on it, plus positions, ranges and direction names. Most of the cell tests concern
 * keeping bits and objects in step, since several objects may share one bit and it may go only
 * with the last of them. Real FieldObject instances are used for this, created by a helper that
 * owns them together with a one-cell field. The remaining tests are plain value checks, apart from
 * a seeded statistical one.
 */
#include "data/Map.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/DIRECTION.h"
#include "data/FieldObject.h"
#include "data/Position.h"
#include "data/PositionRange.h"
#include "platform/random/Random.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

// Objects of a kind for a cell's slots; they need a field model as their owner.
class Objects {
public:
    // The returned reference stays valid as more objects are made, because the vector moves only
    // the owning pointers, not the objects. Tests declare Objects before the cell, so the cell is
    // destroyed first.
    FieldObject& make(uint32_t attribute) {
        made.push_back(std::make_unique<FieldObject>(*world.useGridOnce(), attribute));
        return *made.back();
    }

private:
    // The field is built on the first call and reused afterwards. This member stands before the
    // list of objects, so on destruction the objects go first and their field after them.
    struct World : testing::FieldWorld {
        FieldManager* useGridOnce() { return field ? field.get() : &useGrid({"."}); }
    } world;
    std::vector<std::unique_ptr<FieldObject>> made;
};

TEST(MapTest, ASharedBitStaysWhileAnObjectOfItsKindIsListed) {
    Objects objects;
    Map cell(3, 4, 225, 175);
    FieldObject &a = objects.make(FieldObject::WOOL), &b = objects.make(FieldObject::WOOL);
    EXPECT_TRUE(cell.add(FieldObject::WOOL, &a));
    EXPECT_FALSE(cell.add(FieldObject::WOOL, &b));  // bit already set, yet b is held
    EXPECT_EQ(cell.getObject(FieldObject::WOOL), &a);
    // True here means the object was found and taken off the list, not that the bit was cleared;
    // callers who need the latter must ask contains.
    EXPECT_TRUE(cell.remove(FieldObject::WOOL, &a));
    EXPECT_TRUE(cell.contains(FieldObject::WOOL)) << "b still stands here";
    EXPECT_EQ(cell.getObject(FieldObject::WOOL), &b);
    EXPECT_TRUE(cell.remove(FieldObject::WOOL, &b));
    EXPECT_FALSE(cell.contains(FieldObject::WOOL));
    EXPECT_EQ(cell.getObject(FieldObject::WOOL), nullptr);
}

TEST(MapTest, RemovingAnObjectThatIsNotListedChangesNothing) {
    Objects objects;
    Map cell(3, 4, 225, 175);
    // Both are sheep, so the kind alone would match; it is the pointer that decides.
    FieldObject &holder = objects.make(FieldObject::SHEEP), &stranger = objects.make(FieldObject::SHEEP);
    cell.add(FieldObject::SHEEP, &holder);
    EXPECT_FALSE(cell.remove(FieldObject::SHEEP, &stranger));
    EXPECT_TRUE(cell.contains(FieldObject::SHEEP));
    EXPECT_EQ(cell.getObject(FieldObject::SHEEP), &holder);
}

TEST(MapTest, RemovingBitsWithoutAnObjectKeepsThoseOfListedObjects) {
    Objects objects;
    Map cell(3, 4, 225, 175, FieldObject::WALL);
    FieldObject& sheep = objects.make(FieldObject::SHEEP);
    cell.add(FieldObject::SHEEP, &sheep);
    // The wall bit has no object behind it and goes, which makes the result true; the sheep bit is
    // left because a sheep is still listed.
    EXPECT_TRUE(cell.remove(FieldObject::WALL | FieldObject::SHEEP));
    EXPECT_EQ(cell.attributes, FieldObject::SHEEP);
}

TEST(MapTest, WallBitTwiceAndAbsentRemovalChangeNothing) {
    Map cell(0, 0, 25, 25, FieldObject::WALL);
    EXPECT_FALSE(cell.add(FieldObject::WALL));
    EXPECT_EQ(cell.attributes, FieldObject::WALL);
    EXPECT_FALSE(cell.remove(FieldObject::WATER));
    EXPECT_EQ(cell.attributes, FieldObject::WALL);
    // The two queries part ways on an empty mask: no bit of it is present, yet none is missing.
    EXPECT_FALSE(cell.contains(0));
    EXPECT_TRUE(cell.containsAll(0));
}

TEST(MapTest, ATileHoldsAnyNumberOfObjectsAndReusesEmptiedSlots) {
    Objects objects;
    Map cell(1, 1, 75, 75);
    std::vector<FieldObject*> wool;
    for (int i = 0; i < 120; ++i) {
        wool.push_back(&objects.make(FieldObject::WOOL));
        cell.add(FieldObject::WOOL, wool.back());
    }
    for (const FieldObject* token : wool) EXPECT_TRUE(cell.objects.holds(token));
    EXPECT_EQ(cell.objects.slotCount(), 120u);
    // The 51st and the last leave like any other.
    EXPECT_TRUE(cell.remove(FieldObject::WOOL, wool[50]));
    EXPECT_TRUE(cell.remove(FieldObject::WOOL, wool[119]));
    EXPECT_FALSE(cell.objects.holds(wool[50]));
    EXPECT_FALSE(cell.objects.holds(wool[119]));
    EXPECT_TRUE(cell.contains(FieldObject::WOOL));
    // Emptied slots are filled before the list grows again.
    FieldObject& late = objects.make(FieldObject::SHEEP);
    cell.add(FieldObject::SHEEP, &late);
    // Two slots are empty at this point, 50 and 119, and the lower one is taken.
    EXPECT_EQ(cell.objects.at(50), &late);
    EXPECT_EQ(cell.objects.slotCount(), 120u);
    EXPECT_EQ(cell.getObject(FieldObject::SHEEP), &late);
    // The slots walk in order, and a slot can be emptied through the walk.
    size_t held = 0;
    // The walk yields references to the slots and can meet empty ones, hence the null test before
    // counting.
    for (FieldObject*& slot : cell.objects) {
        if (slot == wool[118]) slot = nullptr;
        if (slot) ++held;
    }
    // Of 120 slots, 119 was emptied earlier and 118 in the loop; the remaining 118 hold 117 wool
    // and the one sheep in slot 50.
    EXPECT_EQ(held, 118u);
    EXPECT_FALSE(cell.objects.holds(wool[118]));
}

TEST(MapTest, EmptiedSlotIsFilledFirstAndLowestSlotWins) {
    Objects objects;
    Map cell(1, 1, 75, 75);
    FieldObject &a = objects.make(FieldObject::SHEEP), &b = objects.make(FieldObject::SHEEP),
                &c = objects.make(FieldObject::SHEEP);
    cell.add(FieldObject::SHEEP, &a);
    cell.add(FieldObject::SHEEP, &b);
    cell.remove(FieldObject::SHEEP, &a);
    cell.add(FieldObject::SHEEP, &c);
    EXPECT_EQ(cell.objects.at(0), &c);
    // With several objects of a kind, the lookup returns the one in the lowest slot, not the one
    // that came first: c sits in slot 0, ahead of the older b in slot 1.
    EXPECT_EQ(cell.getObject(FieldObject::SHEEP), &c);
}

TEST(MapTest, DirectionBitsOfAForcedRoad) {
    Map cell(5, 5, 275, 275, FieldObject::RIGHT_ONLY | FieldObject::FORCE);
    EXPECT_TRUE(cell.contains(FieldObject::RIGHT_ONLY));
    EXPECT_TRUE(cell.contains(FieldObject::FORCE));
    EXPECT_TRUE(cell.containsAll(FieldObject::RIGHT_ONLY | FieldObject::FORCE));
    EXPECT_FALSE(cell.contains(FieldObject::LEFT_ONLY));
}

TEST(MapTest, ArrivedCallsTheHookWithObjectAndCell) {
    Objects objects;
    Map cell(2, 3, 175, 125);
    FieldObject& object = objects.make(FieldObject::SHEEP);
    cell.arrived(&object);  // no hook: nothing happens
    std::pair<FieldObject*, Map*> seen{};
    cell.arrivedCallback = [&](FieldObject* o, Map* m) { seen = {o, m}; };
    cell.arrived(&object);
    EXPECT_EQ(seen.first, &object);
    EXPECT_EQ(seen.second, &cell);
    // Only row and column are compared; the centre coordinates differ here and do not matter.
    EXPECT_TRUE(cell.samePosition(Map(2, 3, 0, 0)));
    EXPECT_FALSE(cell.samePosition(Map(3, 2, 0, 0)));
}

TEST(PositionTest, NeighboursHaveNoBoundTest) {
    // A default position is row 0, column 0, and stepping off the grid gives negative values, so
    // callers must check the bounds before using the result as an index.
    const Position origin;
    EXPECT_TRUE(origin.up().equal(Position(-1, 0)));
    EXPECT_TRUE(origin.left().equal(Position(0, -1)));
    EXPECT_TRUE(Position(4, 7).down().right().equal(Position(5, 8)));
    EXPECT_FALSE(Position(1, 2).equal(Position(2, 1)));
}

TEST(PositionRangeTest, RandomCellsCoverTheRangeEvenly) {
    // The generator is a shared instance; the fixed seed makes the counts below the same on each
    // run.
    platform::Random::instance().seed(7);
    const PositionRange one(Position(3, 4), Position(3, 4));
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(one.randomPosInRange().equal(Position(3, 4)));

    const PositionRange range(Position(10, 20), Position(12, 23));
    std::map<std::pair<int, int>, int> hits;
    const int draws = 12000;
    for (int i = 0; i < draws; ++i) {
        const Position p = range.randomPosInRange();
        ASSERT_TRUE(range.isInRange(p));
        ++hits[{p.v, p.h}];
    }
    ASSERT_EQ(hits.size(), 12u);
    // The range has 3 × 4 = 12 cells with both corners included, so 12000 draws give about 1000
    // per cell, and the tolerance of 200 accepts 800 to 1200. Leaving out an edge would already
    // fail the check on the number of cells hit.
    for (const auto& [cell, n] : hits) EXPECT_NEAR(n, draws / 12, draws / 12 / 5);
    EXPECT_FALSE(range.isInRange(Position(13, 20)));
}

TEST(DirectionTest, ReverseAndOrder) {
    EXPECT_EQ(DIRECTION::reverse("up"), "down");
    EXPECT_EQ(DIRECTION::reverse("down"), "up");
    EXPECT_EQ(DIRECTION::reverse("left"), "right");
    EXPECT_EQ(DIRECTION::reverse("right"), "left");
    EXPECT_EQ(DIRECTION::reverse("none"), "none");
    EXPECT_EQ(DIRECTION::reverse(""), "none");
    // The order is part of the contract, as code that walks or indexes this array depends on it.
    EXPECT_EQ(DIRECTION::ALL_DIRECTIONS, (std::array<std::string_view, 4>{"up", "down", "left", "right"}));
}

}  // namespace
}  // namespace tovinka::data
