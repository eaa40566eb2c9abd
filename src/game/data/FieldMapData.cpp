/*
 * Holds the coordinates of pastures, vehicles and workshops as constant tables, and builds and
 * edits the live cells of the field. Points are written row first, then column. The lookups by
 * number return pointers to static tables, which the caller must not free. createCells makes the
 * grid in its starting state, and applyUnlockChange then alters attribute bits in that grid for
 * one area and level; the tables stay as they are.
 */
#include "data/FieldMapData.h"

#include "data/Master/Master.h"

namespace tovinka::data {

std::optional<PositionRange> FieldMapData::AreaMaps::feedingZoneRange(int32_t level) const {
    // Levels count from 1 and the array from 0: level 2 of the first pasture reads levels[1], the
    // zone from (6, 82) to (13, 90). The check must come before the cast, which would turn level 0
    // into a huge index.
    if (level < 1 || level > static_cast<int32_t>(levels.size())) return std::nullopt;
    const LevelMap& zone = levels[static_cast<size_t>(level - 1)];
    return PositionRange(Position(zone.topLeft[0], zone.topLeft[1]),
                         Position(zone.bottomRight[0], zone.bottomRight[1]));
}

// clang-format off
const FieldMapData::AreaMaps FieldMapData::FIRST_AREA_MAPS = {
    {{{{6, 82}, {9, 90}, {{9, 88}, {6, 83}}},
      {{6, 82}, {13, 90}, {{9, 82}, {12, 89}, {12, 84}}},
      {{6, 82}, {17, 90}, {{9, 82}, {16, 89}, {12, 84}, {17, 83}}},
      {{6, 82}, {20, 90}, {{9, 82}, {19, 89}, {12, 84}, {17, 83}, {20, 85}, {15, 89}}}}},
    {{{7, 78}, {11, 78}, {15, 78}, {19, 78}}},
    {{{3, 84}, {3, 86}, {3, 88}}},
    {{{3, 97}, {3, 103}}},
    {7, 99},
    {},
};

// Platform i lies in the row of exit i and on the same side of the zone: exit (8, 50) goes with
// waiting cell (8, 60), exit (8, 34) with (8, 24). Keep both lists in the same order. The columns
// of slot 6 skip 29 and 24, so a seat's cell has to be looked up, not computed. The drop cell in
// slot 7 equals the wool distribution point, (30, 97).
const FieldMapData::AreaMaps FieldMapData::TRAIN_AREA_MAPS = {
    {{{{6, 35}, {9, 49}, {{7, 37}, {9, 45}}},
      {{6, 35}, {11, 49}, {{10, 37}, {9, 46}, {13, 41}}},
      {{6, 35}, {15, 49}, {{12, 37}, {9, 46}, {15, 41}, {18, 45}}},
      {{6, 35}, {20, 49}, {{12, 37}, {9, 46}, {15, 41}, {18, 45}, {13, 47}}}}},
    {{{8, 50}, {8, 34}, {17, 50}, {17, 34}}},
    {{{1, 40}, {1, 42}, {1, 44}}},
    {{{1, 52}, {1, 58}}},
    {30, 97},
    {
        // Slot 5: platforms, each [hide cell, gate cell, waiting cell].
        {{{8, 62}, {8, 61}, {8, 60}}, {{8, 22}, {8, 23}, {8, 24}},
         {{17, 62}, {17, 61}, {17, 60}}, {{17, 22}, {17, 23}, {17, 24}}},
        // Slot 6: where the trains set their sheep down, seat j of list i on cell j of list i.
        {{{2, 31}, {2, 30}, {2, 28}, {2, 27}, {2, 26}, {2, 25}, {2, 23}, {2, 22}},
         {{3, 31}, {3, 30}, {3, 28}, {3, 27}, {3, 26}, {3, 25}, {3, 23}, {3, 22}}},
        // Slot 7: the electric wool train's pick-up and drop cells.
        {{{1, 66}, {30, 97}}},
    },
};

// At level 3 the top left corner moves from column 66 to 59, so this zone also grows to the left
// and no corner can be taken as fixed. An elevator's middle cell is listed last but lies between
// the other two: entry (55, 84), middle (55, 85), hide cell (55, 86).
const FieldMapData::AreaMaps FieldMapData::MINING_AREA_MAPS = {
    {{{{44, 66}, {50, 75}, {{46, 69}, {48, 73}}},
      {{44, 66}, {53, 75}, {{46, 69}, {48, 73}, {51, 70}}},
      {{44, 59}, {53, 75}, {{46, 69}, {48, 73}, {51, 70}, {51, 65}, {48, 66}}},
      {{44, 59}, {53, 75}, {{46, 65}, {48, 73}, {51, 70}, {50, 64}, {47, 61}, {46, 71}}}}},
    {{{49, 76}, {54, 68}, {54, 66}, {49, 58}}},
    {{{40, 65}, {40, 67}, {40, 69}}},
    {{{40, 73}, {40, 79}}},
    {34, 97},
    {
        // Slot 5: the trampoline's jump and landing cells.
        {{{34, 86}, {34, 96}}},
        // Slot 6: the ferris wheel's output cell.
        {{{40, 56}}},
        // Slot 7: tunnels, each [entry, exit].
        {{{50, 91}, {50, 83}}, {{61, 81}, {61, 90}}, {{62, 53}, {62, 44}}, {{50, 45}, {50, 53}}},
        // Slot 8: elevators, each [entry cell, hide cell, middle cell].
        {{{55, 84}, {55, 86}, {55, 85}}, {{60, 73}, {60, 75}, {60, 74}},
         {{60, 61}, {60, 59}, {60, 60}}, {{55, 50}, {55, 48}, {55, 49}}},
    },
};

// Landings follow the order of the exits, left, right, right, left, and each waiting cell is one
// column nearer the zone than its boarding cell. Exits 3 and 4 are in row 104, which the zone
// reaches only from level 3 on, when its last row goes from 102 to 107.
const FieldMapData::AreaMaps FieldMapData::BOAT_AREA_MAPS = {
    {{{{98, 53}, {102, 60}, {{102, 56}, {99, 59}}},
      {{98, 53}, {102, 69}, {{99, 59}, {100, 62}, {99, 65}, {100, 67}}},
      {{98, 53}, {107, 69}, {{99, 59}, {101, 62}, {104, 64}, {100, 67}, {105, 66}}},
      {{98, 53}, {107, 69}, {{101, 62}, {104, 64}, {100, 67}, {105, 66}, {105, 58}}}}},
    {{{102, 52}, {102, 70}, {104, 70}, {104, 52}}},
    {{{87, 52}, {87, 54}, {87, 56}}},
    {{{87, 74}, {87, 80}}},
    {87, 96},
    {
        // Slot 5: landings, each [boarding cell, waiting cell].
        {{{98, 46}, {98, 47}}, {{98, 76}, {98, 75}}, {{108, 76}, {108, 75}}, {{108, 46}, {108, 47}}},
        // Slot 6: where a boat sets its sheep down, seat i on cell i.
        {{{86, 44}, {87, 43}, {88, 43}, {88, 44}, {87, 44}}},
        // Slot 7: the boat exit cell, on which nothing acts.
        {{{87, 47}}},
        // Slot 8: the bridge's start and end.
        {{{87, 59}, {87, 66}}},
    },
};

// A single cell still sits inside a group inside a slot: the landing cell of slot 8 is
// vehicleSlots[3][0][0]. The boarding cell of airship n is entry n − 1 of the one group in slot 7.
const FieldMapData::AreaMaps FieldMapData::AIRSHIP_AREA_MAPS = {
    {{{{61, 6}, {68, 15}, {{64, 6}, {62, 10}}},
      {{61, 6}, {71, 15}, {{64, 6}, {67, 11}, {69, 14}}},
      {{61, 6}, {71, 24}, {{64, 8}, {67, 11}, {69, 14}, {67, 19}}},
      {{61, 6}, {71, 24}, {{64, 7}, {67, 11}, {69, 14}, {67, 18}, {63, 24}}}}},
    {{{68, 7}, {71, 11}, {71, 19}, {68, 23}}},
    {{{55, 13}, {55, 15}, {55, 17}}},
    {{{55, 23}, {55, 29}}},
    {53, 99},
    {
        // Slot 5: the wool airship's boarding cell.
        {{{55, 34}}},
        // Slot 6: the wool airship's drop cell.
        {{{53, 109}}},
        // Slot 7: the boarding cells of airships 1 to 4.
        {{{72, 2}, {81, 7}, {81, 23}, {72, 28}}},
        // Slot 8: the landing cell of every airship.
        {{{55, 4}}},
    },
};

const std::vector<FieldMapData::Point> FieldMapData::SOCKS_FACTORY_MAPS = {{13, 101}, {13, 107}};
const std::vector<FieldMapData::Point> FieldMapData::GLOVES_FACTORY_MAPS = {{19, 101}, {19, 107}};
const std::vector<FieldMapData::Point> FieldMapData::MUFFLER_FACTORY_MAPS = {{25, 101}, {25, 107}};
const std::vector<FieldMapData::Point> FieldMapData::SWEATER_FACTORY_MAPS = {{31, 101}, {31, 107}};
// From here on a table has four points, while the four tables above have two, so check the size
// before reading index 2 or 3.
const std::vector<FieldMapData::Point> FieldMapData::HAT_FACTORY_MAPS = {{37, 101}, {37, 107}, {45, 103}, {45, 109}};
const std::vector<FieldMapData::Point> FieldMapData::CARDIGAN_FACTORY_MAPS = {{61, 101}, {61, 107}, {69, 103}, {69, 109}};
const std::vector<FieldMapData::Point> FieldMapData::TIE_FACTORY_MAPS = {{75, 101}, {75, 107}, {83, 103}, {83, 109}};
const std::vector<FieldMapData::Point> FieldMapData::BAG_FACTORY_MAPS = {{89, 101}, {89, 107}, {97, 103}, {97, 109}};
const std::vector<FieldMapData::Point> FieldMapData::COAT_FACTORY_MAPS = {{103, 101}, {103, 107}, {111, 103}, {111, 109}};

// Entry i belongs to workshop 31 + i. A two-step workshop uses the row of its second pair: the hat
// workshop, entry 4, has row 45 and not 37.
const std::array<FieldMapData::Point, 9> FieldMapData::WOOL_CASH_MAPS = {{
    {13, 110}, {19, 110}, {25, 110}, {31, 110}, {45, 112}, {69, 112}, {83, 112}, {97, 112}, {111, 112}}};
// The rows repeat those of WOOL_CASH_MAPS entry by entry, so a lane moved in one table must move
// in the other.
const std::array<FieldMapData::Point, 9> FieldMapData::WOOL_HIDE_MAPS = {{
    {13, 122}, {19, 122}, {25, 122}, {31, 122}, {45, 122}, {69, 122}, {83, 122}, {97, 122}, {111, 122}}};
// clang-format on

const FieldMapData::AreaMaps* FieldMapData::areaMaps(uint32_t areaNo) {
    using Master::Master;
    switch (areaNo) {
        case Master::FIRST_AREA:
            return &FIRST_AREA_MAPS;
        case Master::TRAIN_AREA:
            return &TRAIN_AREA_MAPS;
        case Master::MINING_AREA:
            return &MINING_AREA_MAPS;
        case Master::BOAT_AREA:
            return &BOAT_AREA_MAPS;
        case Master::AIRSHIP_AREA:
            return &AIRSHIP_AREA_MAPS;
        default:
            return nullptr;
    }
}

const std::vector<FieldMapData::Point>* FieldMapData::factoryMaps(uint32_t factoryNo) {
    using Master::Master;
    switch (factoryNo) {
        case Master::SOCKS_FACTORY:
            return &SOCKS_FACTORY_MAPS;
        case Master::GLOVES_FACTORY:
            return &GLOVES_FACTORY_MAPS;
        case Master::MUFFLER_FACTORY:
            return &MUFFLER_FACTORY_MAPS;
        case Master::SWEATER_FACTORY:
            return &SWEATER_FACTORY_MAPS;
        case Master::HAT_FACTORY:
            return &HAT_FACTORY_MAPS;
        case Master::CARDIGAN_FACTORY:
            return &CARDIGAN_FACTORY_MAPS;
        case Master::TIE_FACTORY:
            return &TIE_FACTORY_MAPS;
        case Master::BAG_FACTORY:
            return &BAG_FACTORY_MAPS;
        case Master::COAT_FACTORY:
            return &COAT_FACTORY_MAPS;
        default:
            return nullptr;
    }
}

FieldMapData::Cells FieldMapData::createCells() {
    Cells cells(MAP_ROWS);
    for (int32_t v = 0; v < MAP_ROWS; ++v) {
        // Reserving the whole row keeps the cells already built from being moved as it fills. Once
        // Map pointers into the grid are held, no row may be resized, or they would dangle.
        cells[v].reserve(MAP_COLUMNS);
        for (int32_t h = 0; h < MAP_COLUMNS; ++h) {
            // Columns give x and rows give y: cell (2, 3) has its centre at x = 3 * 50 + 25 = 175
            // and y = 2 * 50 + 25 = 125.
            cells[v].emplace_back(v, h, h * CELL_SIZE + CELL_SIZE / 2, v * CELL_SIZE + CELL_SIZE / 2,
                                  ALL_MAP_ATTRIBUTES[v][h]);
        }
    }
    return cells;
}

bool FieldMapData::applyUnlockChange(Cells& cells, uint32_t areaNo, int32_t level) {
    for (const auto& change : UNLOCK_MAP) {
        // The listed coordinates index straight into cells, so it has to be the full grid from
        // createCells. An entry with two empty lists still counts as a match, so true does not
        // prove that a cell changed.
        if (change.areaNo != areaNo || change.level != level) continue;
        // Removals first: many cells are in both lists and must end walled.
        for (const auto& cell : change.remove) cells[cell.v][cell.h].remove(cell.attribute);
        for (const auto& cell : change.add) cells[cell.v][cell.h].add(cell.attribute);
        return true;
    }
    return false;
}

}  // namespace tovinka::data
