#pragma once

#include <cstdint>
#include <string_view>

#include "data/Master/KeyedTable.h"

namespace tovinka::data::Master {

// Money to unlock or rank up a facility ("UnlockPrice.csv") and rainbow stones to grade it up
// ("GradeUp.csv").
class PriceMaster {
public:
    static constexpr int32_t MAX_RANK = 100;
    static constexpr int32_t MAX_GRADE = 5;

    PriceMaster(std::string_view unlockPriceText, std::string_view gradeUpText);

    // The money of that facility and level; for the capture areas (99) the level is the area's number.
    double unlockPrice(uint32_t facilityNo, int32_t level) const;
    // 0 above rank 100, else unlockPrice.
    double rankUpPrice(uint32_t facilityNo, int32_t level) const;
    // The stones to reach that grade from the one below; -1 above grade 5.
    double gradeUpStone(uint32_t facilityNo, int32_t grade) const;

private:
    KeyedTable unlock_;
    KeyedTable gradeUp_;
};

}  // namespace tovinka::data::Master
