#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/FieldObject.h"
#include "data/Map.h"
#include "data/PositionRange.h"

namespace tovinka::data {

// The static farm map: the tile grid with its starting attribute bits, the point tables of the
// pastures and workshops, and the walls that pasture and workshop levels open and close.
class FieldMapData {
public:
    static constexpr int32_t MAP_ROWS = 119;
    static constexpr int32_t MAP_COLUMNS = 125;
    static constexpr int32_t CELL_SIZE = 50;

    // The letters in which the grid is written.
    static constexpr uint32_t E = FieldObject::EMPTY;
    static constexpr uint32_t W = FieldObject::WALL;
    static constexpr uint32_t U = FieldObject::UP_ONLY;
    static constexpr uint32_t D = FieldObject::DOWN_ONLY;
    static constexpr uint32_t L = FieldObject::LEFT_ONLY;
    static constexpr uint32_t R = FieldObject::RIGHT_ONLY;
    static constexpr uint32_t G = FieldObject::GROWN_ONLY;
    static constexpr uint32_t F = FieldObject::FORCE;
    static constexpr uint32_t WT = FieldObject::WATER;
    static constexpr uint32_t S = FieldObject::STAY;

    using Grid = std::array<std::array<uint32_t, MAP_COLUMNS>, MAP_ROWS>;
    // Entry [v][h] is the starting value of cell (v, h).
    static const Grid ALL_MAP_ATTRIBUTES;

    // A cell [v, h].
    using Point = std::array<int32_t, 2>;
    using PointGroup = std::vector<Point>;
    // A vehicle slot of a pasture table: one group for a single point or a flat list, one group per
    // tuple for a list of tuples (platforms, tunnels, elevators, landings).
    using VehicleSlot = std::vector<PointGroup>;

    // The feeding zone's corners and the grass cells of one pasture level.
    struct LevelMap {
        Point topLeft;
        Point bottomRight;
        std::vector<Point> grassPoints;
    };

    // Slots 0 to 4 of every pasture table, then its vehicles' slots from slot 5 on.
    struct AreaMaps {
        std::array<LevelMap, 4> levels;         // slot 0: entry L − 1 for level L
        std::array<Point, 4> exits;             // slot 1: the first L in use at level L
        std::array<Point, 3> shearingShed;      // slot 2: entry, exit, wool output
        std::array<Point, 2> woolFactory;       // slot 3: entry, exit
        Point woolDistributePoint;              // slot 4
        std::vector<VehicleSlot> vehicleSlots;  // vehicleSlots[i] is slot 5 + i

        size_t slotCount() const { return 5 + vehicleSlots.size(); }
        // The feeding zone of level 1 to 4; none for a pasture that is not open (or any other level).
        std::optional<PositionRange> feedingZoneRange(int32_t level) const;
    };

    static const AreaMaps FIRST_AREA_MAPS;
    static const AreaMaps TRAIN_AREA_MAPS;
    static const AreaMaps MINING_AREA_MAPS;
    static const AreaMaps BOAT_AREA_MAPS;
    static const AreaMaps AIRSHIP_AREA_MAPS;

    // [entry, exit], and for the two-step workshops [entry, exit, second entry, second exit].
    static const std::vector<Point> SOCKS_FACTORY_MAPS;
    static const std::vector<Point> GLOVES_FACTORY_MAPS;
    static const std::vector<Point> MUFFLER_FACTORY_MAPS;
    static const std::vector<Point> SWEATER_FACTORY_MAPS;
    static const std::vector<Point> HAT_FACTORY_MAPS;
    static const std::vector<Point> CARDIGAN_FACTORY_MAPS;
    static const std::vector<Point> TIE_FACTORY_MAPS;
    static const std::vector<Point> BAG_FACTORY_MAPS;
    static const std::vector<Point> COAT_FACTORY_MAPS;
    // One cell per workshop lane, in workshop order 31 to 39.
    static const std::array<Point, 9> WOOL_CASH_MAPS;
    static const std::array<Point, 9> WOOL_HIDE_MAPS;

    struct UnlockCell {
        int32_t v;
        int32_t h;
        uint32_t attribute;
    };
    // The walls one level removes (those of the level below) and adds (its own).
    struct UnlockChange {
        uint32_t areaNo;
        int32_t level;
        std::vector<UnlockCell> remove;
        std::vector<UnlockCell> add;
    };
    // Pastures 1 to 5 at levels 1 to 4, then the factory district (6) at 0 to 9 open workshops.
    static const std::vector<UnlockChange> UNLOCK_MAP;

    // The table of pasture 1 to 5; null for any other number.
    static const AreaMaps* areaMaps(uint32_t areaNo);
    // The table of workshop 31 to 39; null for any other number.
    static const std::vector<Point>* factoryMaps(uint32_t factoryNo);

    // The cells of the field, [v][h], each with its centre and its value from ALL_MAP_ATTRIBUTES.
    using Cells = std::vector<std::vector<Map>>;
    static Cells createCells();
    // Applies the first UNLOCK_MAP entry of (areaNo, level): its removals, then its additions. False,
    // and nothing changes, when no entry matches.
    static bool applyUnlockChange(Cells& cells, uint32_t areaNo, int32_t level);
};

}  // namespace tovinka::data
