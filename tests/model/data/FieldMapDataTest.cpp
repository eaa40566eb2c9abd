/*
 * Guards the hand-laid field grid and the tables that refer to it by row and column. The first
 * tests check the raw grid: value counts, border, legal bit combinations. Others check that named
 * points lie on suitable cells and that the unlock table opens each area level by level. The last
 * test walks the grid as a sheep would, which ties the grid, unlock changes, feeding zones and
 * exits together. Cells made by createCells start from the base grid, so changes made to one copy
 * leave the next test's cells alone.
 */
#include "data/FieldMapData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "data/Master/Master.h"

namespace tovinka::data {
namespace {

using FMD = FieldMapData;
using Attributes = std::vector<std::vector<uint32_t>>;

// Reduces the cells to their attribute bits, so that two fields can be compared with one equality
// check.
Attributes attributesOf(const FMD::Cells& cells) {
    Attributes out(cells.size());
    for (size_t v = 0; v < cells.size(); ++v) {
        for (const Map& cell : cells[v]) out[v].push_back(cell.attributes);
    }
    return out;
}

TEST(FieldMapGridTest, CountsOfEveryValue) {
    std::map<uint32_t, int> counts;
    for (const auto& row : FMD::ALL_MAP_ATTRIBUTES) {
        for (uint32_t value : row) ++counts[value];
    }
    // An exact count per value catches a single mistyped cell anywhere in the grid. Any intended
    // edit of the grid moves at least two of these numbers, since one value loses a cell and
    // another gains it.
    const std::map<uint32_t, int> expected = {{FMD::W, 12931},
                                              {FMD::E, 837},
                                              {FMD::R | FMD::F, 505},
                                              {FMD::D | FMD::F, 227},
                                              {FMD::L | FMD::F, 194},
                                              {FMD::U | FMD::F, 140},
                                              {FMD::G, 25},
                                              {FMD::WT, 12},
                                              {FMD::L, 2},
                                              {FMD::R, 2}};
    EXPECT_EQ(counts, expected);
    int total = 0;
    for (const auto& [value, n] : counts) total += n;
    // 119 rows of 125 columns make 14875 cells.
    EXPECT_EQ(total, 14875);
}

// Code that steps to a neighbouring cell can do without bounds checks only because a walk stops at
// this ring; the exit search at the end of this file depends on it.
TEST(FieldMapGridTest, OuterRingIsWall) {
    for (int v = 0; v < FMD::MAP_ROWS; ++v) {
        EXPECT_EQ(FMD::ALL_MAP_ATTRIBUTES[v][0], FMD::W);
        EXPECT_EQ(FMD::ALL_MAP_ATTRIBUTES[v][FMD::MAP_COLUMNS - 1], FMD::W);
    }
    for (int h = 0; h < FMD::MAP_COLUMNS; ++h) {
        EXPECT_EQ(FMD::ALL_MAP_ATTRIBUTES[0][h], FMD::W);
        EXPECT_EQ(FMD::ALL_MAP_ATTRIBUTES[FMD::MAP_ROWS - 1][h], FMD::W);
    }
}

TEST(FieldMapGridTest, NoCellHasTwoDirectionsAndWallsHaveNothingElse) {
    for (const auto& row : FMD::ALL_MAP_ATTRIBUTES) {
        for (uint32_t value : row) {
            const uint32_t directions = value & (FMD::U | FMD::D | FMD::L | FMD::R);
            // Subtracting 1 from a number with a single bit set clears that bit and sets those
            // below it, so the AND is 0. With two bits set the higher one survives: 0b0110 &
            // 0b0101 is 0b0100.
            EXPECT_TRUE(directions == 0 || (directions & (directions - 1)) == 0) << value;
            if (value & FMD::W) {
                EXPECT_EQ(value, FMD::W);
            }
            // This holds in one direction only: F needs a direction, but the counts above include
            // four cells with a direction and no F.
            if (value & FMD::F) {
                EXPECT_NE(directions, 0u);
            }
        }
    }
}

TEST(FieldMapGridTest, Row13ReadsAsLaidOut) {
    // The run lengths add up to the 125 columns. The first 97 cells end with the run of 5, the
    // next two are E, and so the run of 23 starts at column 99, the cell that the next test looks
    // up.
    std::vector<std::pair<uint32_t, int>> runs = {
        {FMD::W, 35}, {FMD::E, 15}, {FMD::W, 25}, {FMD::U | FMD::F, 1},  {FMD::W, 6}, {FMD::E, 9},
        {FMD::WT, 1}, {FMD::W, 5},  {FMD::E, 2},  {FMD::R | FMD::F, 23}, {FMD::E, 1}, {FMD::W, 2}};
    std::vector<uint32_t> expected;
    for (const auto& [value, n] : runs) expected.insert(expected.end(), n, value);
    const auto& row = FMD::ALL_MAP_ATTRIBUTES[13];
    EXPECT_EQ(std::vector<uint32_t>(row.begin(), row.end()), expected);
}

TEST(FieldMapGridTest, CellsHaveTheirCentresAndValues) {
    const FMD::Cells cells = FMD::createCells();
    ASSERT_EQ(cells.size(), 119u);
    ASSERT_EQ(cells[0].size(), 125u);
    EXPECT_EQ(cells[0][0].point.x, 25);
    EXPECT_EQ(cells[0][0].point.y, 25);
    // A cell is 50 units wide and its point is the centre, so column 124 gives x = 6225 and row
    // 118 gives y = 5925. Note that x comes from the second index and y from the first.
    EXPECT_EQ(cells[118][124].point.x, 124 * 50 + 25);
    EXPECT_EQ(cells[118][124].point.y, 118 * 50 + 25);
    EXPECT_TRUE(cells[13][99].containsAll(FMD::R | FMD::F));
    EXPECT_EQ(cells[13][99].position.v, 13);
    EXPECT_EQ(cells[13][99].position.h, 99);
}

TEST(FieldMapPointsTest, SlotShapes) {
    // These counts fix the layout of the tables; code that picks a slot by number would reach a
    // different place if an entry were added or removed in the middle.
    EXPECT_EQ(FMD::FIRST_AREA_MAPS.slotCount(), 5u);
    EXPECT_EQ(FMD::TRAIN_AREA_MAPS.slotCount(), 8u);
    EXPECT_EQ(FMD::MINING_AREA_MAPS.slotCount(), 9u);
    EXPECT_EQ(FMD::BOAT_AREA_MAPS.slotCount(), 9u);
    EXPECT_EQ(FMD::AIRSHIP_AREA_MAPS.slotCount(), 9u);
    EXPECT_EQ(FMD::TRAIN_AREA_MAPS.vehicleSlots[0].size(), 4u);      // platforms
    EXPECT_EQ(FMD::TRAIN_AREA_MAPS.vehicleSlots[1][0].size(), 8u);   // home cells
    EXPECT_EQ(FMD::MINING_AREA_MAPS.vehicleSlots[3][2].size(), 3u);  // elevator 3
    EXPECT_EQ(FMD::BOAT_AREA_MAPS.vehicleSlots[1][0].size(), 5u);    // boat home points
    for (uint32_t no = 31; no <= 39; ++no) {
        ASSERT_NE(FMD::factoryMaps(no), nullptr);
        // Workshops 31 to 34 have two entries and 35 to 39 have four, so an index of 2 or 3 is
        // valid only for the later ones.
        EXPECT_EQ(FMD::factoryMaps(no)->size(), no <= 34 ? 2u : 4u);
    }
    EXPECT_EQ(FMD::factoryMaps(40), nullptr);
    EXPECT_EQ(FMD::areaMaps(6), nullptr);
    // A pasture that is not open (level -1 or 0) has no feeding zone.
    for (int32_t level : {-1, 0, 5}) EXPECT_FALSE(FMD::FIRST_AREA_MAPS.feedingZoneRange(level).has_value());
    const auto zone = FMD::TRAIN_AREA_MAPS.feedingZoneRange(1);
    ASSERT_TRUE(zone.has_value());
    // Both corners belong to the zone, so this one spans rows 6 to 9 and columns 35 to 49.
    EXPECT_TRUE(zone->topLeft.equal(Position(6, 35)));
    EXPECT_TRUE(zone->bottomRight.equal(Position(9, 49)));
}

TEST(FieldMapPointsTest, PointsLieOnTheRoadsAndZones) {
    // Points are stored as row, then column, the reverse of x, y order.
    const auto at = [](const FMD::Point& p) { return FMD::ALL_MAP_ATTRIBUTES[p[0]][p[1]]; };
    for (uint32_t area = 1; area <= 5; ++area) {
        const FMD::AreaMaps& maps = *FMD::areaMaps(area);
        for (const auto& exit : maps.exits) EXPECT_TRUE(at(exit) & FMD::F) << area;
        // Grass grows on open ground of the part of the pen that the level has opened.
        for (int level = 1; level <= 4; ++level) {
            // A fresh grid for each level keeps a failure tied to that level's own change. The
            // comparison asks for exactly E, so a grass point that the level still walls off fails
            // as well.
            FMD::Cells cells = FMD::createCells();
            FMD::applyUnlockChange(cells, area, level);
            for (const auto& grass : maps.levels[level - 1].grassPoints) {
                EXPECT_EQ(cells[grass[0]][grass[1]].attributes, FMD::E) << area << " " << level;
            }
        }
    }
    // The boat pasture's wool factory exit is a wall; the ball moves on to the next cell east.
    EXPECT_EQ(at(FMD::BOAT_AREA_MAPS.woolFactory[1]), FMD::W);
    EXPECT_EQ(at({87, 81}), FMD::R | FMD::F);
    for (const auto& cash : FMD::WOOL_CASH_MAPS) EXPECT_EQ(at(cash), FMD::R | FMD::F);
    for (const auto& hide : FMD::WOOL_HIDE_MAPS) EXPECT_EQ(at(hide), FMD::E);
}

TEST(UnlockMapTest, EntriesInOrderWithChainedRemoveLists) {
    ASSERT_EQ(FMD::UNLOCK_MAP.size(), 30u);
    std::map<std::pair<uint32_t, int32_t>, const FMD::UnlockChange*> byKey;
    // The index runs on through both loops, which pins the order of the table: five areas of four
    // levels, then the ten factory levels.
    size_t i = 0;
    for (uint32_t area = 1; area <= 5; ++area) {
        for (int32_t level = 1; level <= 4; ++level, ++i) {
            EXPECT_EQ(FMD::UNLOCK_MAP[i].areaNo, area);
            EXPECT_EQ(FMD::UNLOCK_MAP[i].level, level);
        }
    }
    for (int32_t level = 0; level <= 9; ++level, ++i) {
        EXPECT_EQ(FMD::UNLOCK_MAP[i].areaNo, Master::Master::FACTORY_AREA);
        EXPECT_EQ(FMD::UNLOCK_MAP[i].level, level);
    }
    // The order of the cells counts too, so two lists with the same cells in a different order are
    // not the same.
    const auto sameCells = [](const std::vector<FMD::UnlockCell>& a, const std::vector<FMD::UnlockCell>& b) {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k) {
            if (a[k].v != b[k].v || a[k].h != b[k].h || a[k].attribute != b[k].attribute) return false;
        }
        return true;
    };
    for (size_t k = 0; k < FMD::UNLOCK_MAP.size(); ++k) {
        const auto& change = FMD::UNLOCK_MAP[k];
        // Area 6 has two entries with nothing to remove, levels 0 and 1, because its levels start
        // at 0.
        const bool firstOfChain = change.areaNo == 6 ? change.level <= 1 : change.level == 1;
        if (firstOfChain) {
            EXPECT_TRUE(change.remove.empty());
        } else {
            // Each level takes away exactly the walls that the level before it put up. Editing one
            // add list therefore means editing the next remove list as well.
            EXPECT_TRUE(sameCells(change.remove, FMD::UNLOCK_MAP[k - 1].add))
                << change.areaNo << " " << change.level;
        }
        const bool lastOfChain = change.areaNo == 6 ? change.level == 9 : change.level == 4;
        EXPECT_EQ(change.add.empty(), lastOfChain);
        for (const auto& cell : change.add) {
            EXPECT_EQ(cell.attribute, FMD::W);
            // A closing wall may only go where the base grid has none; otherwise removing it later
            // would open a wall that belongs to the base grid.
            EXPECT_NE(FMD::ALL_MAP_ATTRIBUTES[cell.v][cell.h], FMD::W);
        }
    }
}

// Starting the field at a level must give the same cells as reaching that level step by step.
TEST(UnlockMapTest, StepByStepEqualsDirectForEveryAreaAndLevel) {
    struct Case {
        uint32_t area;
        int32_t first;
        int32_t last;
    };
    const std::vector<Case> cases = {{1, 1, 4}, {2, 1, 4}, {3, 1, 4}, {4, 1, 4}, {5, 1, 4}, {6, 0, 9}};
    for (const Case& c : cases) {
        // The stepped field is kept across the levels while the direct one is rebuilt each time.
        // Comparing all the bits, not just walls, also shows a removal that damages the road bits
        // beneath the wall.
        FMD::Cells stepped = FMD::createCells();
        for (int32_t level = c.first; level <= c.last; ++level) {
            ASSERT_TRUE(FMD::applyUnlockChange(stepped, c.area, level));
            FMD::Cells direct = FMD::createCells();
            FMD::applyUnlockChange(direct, c.area, level);
            EXPECT_EQ(attributesOf(stepped), attributesOf(direct)) << "area " << c.area << " level " << level;
            // Applying the same level again must change nothing.
            FMD::applyUnlockChange(direct, c.area, level);
            EXPECT_EQ(attributesOf(stepped), attributesOf(direct)) << "applied twice, area " << c.area;
        }
    }
}

TEST(UnlockMapTest, NamedCellsAtEachLevel) {
    // Asks whether one cell is closed at a level, starting from a fresh grid, so the checks below
    // can come in any order.
    const auto walledAt = [](uint32_t area, int32_t level, int v, int h) {
        FMD::Cells cells = FMD::createCells();
        FMD::applyUnlockChange(cells, area, level);
        return cells[v][h].contains(FMD::W);
    };
    EXPECT_TRUE(walledAt(3, 1, 52, 61));
    EXPECT_TRUE(walledAt(3, 2, 52, 61));
    EXPECT_FALSE(walledAt(3, 3, 52, 61));
    EXPECT_FALSE(walledAt(3, 4, 52, 61));
    for (int level = 1; level <= 4; ++level) {
        EXPECT_TRUE(walledAt(3, level, 52, 60));
        EXPECT_TRUE(walledAt(3, level, 52, 74));
    }
    EXPECT_TRUE(walledAt(6, 0, 14, 98));
    EXPECT_TRUE(walledAt(6, 1, 14, 98));
    EXPECT_FALSE(walledAt(6, 2, 14, 98));
    EXPECT_TRUE(walledAt(6, 2, 20, 98));
    FMD::Cells all = FMD::createCells();
    FMD::applyUnlockChange(all, 6, 9);
    // At the top factory level no walled cell is left in column 98 from row 7 through 103.
    for (int v = 7; v <= 103; ++v) EXPECT_FALSE(all[v][98].contains(FMD::W)) << v;
    EXPECT_TRUE(walledAt(2, 1, 12, 40));
    EXPECT_FALSE(walledAt(2, 1, 11, 40));

    FMD::Cells untouched = FMD::createCells();
    // A level or area without an entry returns false and leaves the cells as they were.
    EXPECT_FALSE(FMD::applyUnlockChange(untouched, 1, 0));
    EXPECT_FALSE(FMD::applyUnlockChange(untouched, 7, 1));
    EXPECT_EQ(attributesOf(untouched), attributesOf(FMD::createCells()));
}

// A sheep in the feeding zone that follows the one-way cells reaches exactly the first L exits.
TEST(UnlockMapTest, EachPastureLevelOpensExactlyItsExits) {
    for (uint32_t area = 1; area <= 5; ++area) {
        const FMD::AreaMaps& maps = *FMD::areaMaps(area);
        for (int32_t level = 1; level <= 4; ++level) {
            FMD::Cells cells = FMD::createCells();
            FMD::applyUnlockChange(cells, area, level);
            ASSERT_TRUE(maps.feedingZoneRange(level).has_value());
            const PositionRange zone = *maps.feedingZoneRange(level);
            std::vector<std::pair<int, int>> todo;
            std::set<std::pair<int, int>> seen;
            for (int v = zone.topLeft.v; v <= zone.bottomRight.v; ++v) {
                for (int h = zone.topLeft.h; h <= zone.bottomRight.h; ++h) {
                    // Only cells that are exactly E are starting points, so zone cells walled at
                    // this level are left out.
                    if (cells[v][h].attributes == FMD::E) todo.emplace_back(v, h);
                }
            }
            seen.insert(todo.begin(), todo.end());
            // A flood search: a cell with a direction bit leads to one neighbour, any other cell
            // to all four. It finds every cell that can be reached, not one route, so the order of
            // visits does not matter.
            while (!todo.empty()) {
                const auto [v, h] = todo.back();
                todo.pop_back();
                const uint32_t a = cells[v][h].attributes;
                std::vector<std::pair<int, int>> next;
                if (a & FMD::U)
                    next = {{v - 1, h}};
                else if (a & FMD::D)
                    next = {{v + 1, h}};
                else if (a & FMD::L)
                    next = {{v, h - 1}};
                else if (a & FMD::R)
                    next = {{v, h + 1}};
                else
                    next = {{v - 1, h}, {v + 1, h}, {v, h - 1}, {v, h + 1}};
                for (const auto& n : next) {
                    // The wall test comes first, so walled cells never enter the seen set.
                    // Inserting on discovery means a cell is queued once, which ends the search
                    // even where one-way roads form a loop.
                    if (cells[n.first][n.second].contains(FMD::W | FMD::WT) || !seen.insert(n).second)
                        continue;
                    todo.push_back(n);
                }
            }
            for (int32_t e = 0; e < 4; ++e) {
                const bool reached = seen.count({maps.exits[e][0], maps.exits[e][1]}) > 0;
                // At level 2, exits 0 and 1 must be reached and exits 2 and 3 must not, so both a
                // blocked road and a gap in a wall fail.
                EXPECT_EQ(reached, e < level) << "area " << area << " level " << level << " exit " << e;
            }
        }
    }
}

}  // namespace
}  // namespace tovinka::data
