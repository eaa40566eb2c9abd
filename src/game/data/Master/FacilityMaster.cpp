/*
 * Serves names, codes and level limits of pastures and workshops, the capacity steps of pastures,
 * and sales rates. Names and capacities come from static tables, and rates from a KeyedTable built
 * once in the constructor. The two sources are separate: rate never consults `table`, so it also
 * takes landmark numbers, which the name getters don't know. Unknown numbers are logged and give a
 * neutral result, except in rate, where they end as NaN.
 */
#include "data/Master/FacilityMaster.h"

#include "data/Master/Master.h"
#include "data/Master/MasterTable.h"
#include "platform/core/Log.h"
#include "utilities/Utils.h"

namespace tovinka::data::Master {

namespace {

const std::string kNoText;

}  // namespace

// Numbers jump from 5 to 31, so find compares them instead of indexing. Pastures carry the product
// code "none", which differs from the empty text returned for an unknown number.
const std::vector<FacilityMaster::FacilityRow> FacilityMaster::table = {
    {1, "Plain Pastures", "first_area", "none", 4},
    {2, "Trolley Train Pastures", "train_area", "none", 4},
    {3, "Rocky Mine Pastures", "mining_area", "none", 4},
    {4, "Ferryboat Pastures", "boat_area", "none", 4},
    {5, "Airship Pastures", "airship_area", "none", 4},
    {31, "Sock Workshop", "socks_factory", "socks", 99},
    {32, "Glove Workshop", "gloves_factory", "gloves", 99},
    {33, "Scarf Workshop", "muffler_factory", "muffler", 99},
    {34, "Sweater Workshop", "sweater_factory", "sweater", 99},
    {35, "Beanie Workshop", "hat_factory", "hat", 99},
    {36, "Cardigan Workshop", "cardigan_factory", "cardigan", 99},
    {37, "Necktie Workshop", "tie_factory", "tie", 99},
    {38, "Shoulder Bag Workshop", "bag_factory", "bag", 99},
    {39, "Coat Workshop", "coat_factory", "coat", 99},
};

// These are steps, not totals: a pasture at level 3 has gained 20 + 10 + 10 = 40. The four columns
// match the maxLevel of 4 in the pasture rows, so raising that limit also needs a wider table and
// a new bound in additionalCapacity.
const std::array<std::array<double, 4>, 5> FacilityMaster::capacityTable = {{
    {20, 10, 10, 10},
    {20, 10, 10, 10},
    {20, 10, 10, 10},
    {20, 10, 10, 10},
    {20, 10, 10, 10},
}};

// The MasterTable is a temporary. That works because KeyedTable copies the cells it needs and
// keeps no reference to it.
FacilityMaster::FacilityMaster(std::string_view factoryRateText)
    : rates_(MasterTable("FactoryRate.csv", factoryRateText, 1)) {}

const FacilityMaster::FacilityRow* FacilityMaster::find(uint32_t facilityNo, const char* what) const {
    for (const auto& row : table) {
        if (row.no == facilityNo) return &row;
    }
    platform::Log::write(std::string("FacilityMaster.") + what + ": no facility " +
                         std::to_string(facilityNo));
    return nullptr;
}

const std::string& FacilityMaster::name(uint32_t facilityNo) const {
    const FacilityRow* row = find(facilityNo, "name");
    return row ? row->name : kNoText;
}

const std::string& FacilityMaster::code(uint32_t facilityNo) const {
    const FacilityRow* row = find(facilityNo, "code");
    return row ? row->code : kNoText;
}

const std::string& FacilityMaster::productCode(uint32_t factoryNo) const {
    const FacilityRow* row = find(factoryNo, "productCode");
    return row ? row->productCode : kNoText;
}

uint32_t FacilityMaster::maxLevel(uint32_t facilityNo) const {
    const FacilityRow* row = find(facilityNo, "maxLevel");
    return row ? row->maxLevel : 0;
}

double FacilityMaster::rate(uint32_t facilityNo, int32_t facilityLevel, int32_t facilityGrade,
                            bool increaseOnly) const {
    // A missing column is only logged here. The calculation goes on with the NaN from
    // rates_.value, and the NaN survives the multiplication and the + 1.
    if (!rates_.hasFacility(facilityNo)) {
        platform::Log::write("FacilityMaster.rate: facility " + std::to_string(facilityNo) +
                             " has no column");
    }
    const double v = rates_.value(facilityNo, facilityLevel);
    // With v = 2 and grade 3, a workshop gives 2 × 9 = 18. Numbers up to 39 leave here, so
    // increaseOnly has no effect on them.
    if (facilityNo <= Master::COAT_FACTORY) return v * utilities::Utils::pow(3, facilityGrade - 1);
    // For a landmark with v = 0.5 and grade 3 the bonus is 0.5 × 4 = 2, returned as 3, or as 2
    // with increaseOnly.
    const double bonus = v * utilities::Utils::pow(2, facilityGrade - 1);
    return increaseOnly ? bonus : bonus + 1;
}

double FacilityMaster::additionalCapacity(uint32_t areaNo, int32_t level) const {
    // Both arguments are checked before 1 is subtracted, since std::array's operator[] checks no
    // bounds. Area 2 at level 1 reads capacityTable[1][0], which is 20.
    if (areaNo < Master::FIRST_AREA || areaNo > Master::AIRSHIP_AREA || level < 1 || level > 4) {
        platform::Log::write("FacilityMaster.additionalCapacity: no step for area " + std::to_string(areaNo) +
                             " level " + std::to_string(level));
        return 0;
    }
    return capacityTable[areaNo - 1][level - 1];
}

}  // namespace tovinka::data::Master
