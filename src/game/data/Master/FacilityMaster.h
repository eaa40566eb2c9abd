#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Master/KeyedTable.h"

namespace tovinka::data::Master {

// Names and codes of the pastures and workshops, the sheep capacity of each pasture level, and the
// sales rates of workshops and landmarks from "FactoryRate.csv".
class FacilityMaster {
public:
    struct FacilityRow {
        uint32_t no;
        std::string name;
        std::string code;
        std::string productCode;
        uint32_t maxLevel;
    };

    // The five pastures and the nine workshops.
    static const std::vector<FacilityRow> table;
    // Per pasture 1 to 5, the capacity that levels 1 to 4 add.
    static const std::array<std::array<double, 4>, 5> capacityTable;

    explicit FacilityMaster(std::string_view factoryRateText);

    // Cells of `table`; the empty text or 0 (and a log line) for a number it does not hold.
    const std::string& name(uint32_t facilityNo) const;
    const std::string& code(uint32_t facilityNo) const;
    const std::string& productCode(uint32_t factoryNo) const;
    uint32_t maxLevel(uint32_t facilityNo) const;
    // The highest level of the factory district.
    uint32_t maxFactoryAreaLevel() const { return 9; }
    // Workshops (up to 39): v × 3^(grade − 1); landmarks: v × 2^(grade − 1) + 1, without the + 1 when
    // increaseOnly. v is the file's value of that facility and level; grades of 0 and 1 multiply by 1.
    double rate(uint32_t facilityNo, int32_t facilityLevel, int32_t facilityGrade,
                bool increaseOnly = false) const;
    // The capacity that pasture level 1 to 4 adds; 0 for any other pasture or level.
    double additionalCapacity(uint32_t areaNo, int32_t level) const;

private:
    const FacilityRow* find(uint32_t facilityNo, const char* what) const;

    KeyedTable rates_;
};

}  // namespace tovinka::data::Master
