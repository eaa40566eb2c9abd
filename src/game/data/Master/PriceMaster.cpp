/*
 * Looks up prices in two tables read at construction, cutting off ranks and grades above the top
 * before any lookup and logging a facility for which the table has no column.
 */
#include "data/Master/PriceMaster.h"

#include "data/Master/MasterTable.h"
#include "platform/core/Log.h"

namespace tovinka::data::Master {

namespace {

// Only logs: the callers look the value up all the same, so the result for an unknown facility is
// whatever the table gives.
void logUnknown(const KeyedTable& table, const char* what, uint32_t facilityNo) {
    if (!table.hasFacility(facilityNo)) {
        platform::Log::write(std::string("PriceMaster.") + what + ": facility " + std::to_string(facilityNo) +
                             " has no column");
    }
}

}  // namespace

PriceMaster::PriceMaster(std::string_view unlockPriceText, std::string_view gradeUpText)
    : unlock_(MasterTable("UnlockPrice.csv", unlockPriceText, 1)),
      gradeUp_(MasterTable("GradeUp.csv", gradeUpText, 1)) {}

double PriceMaster::unlockPrice(uint32_t facilityNo, int32_t level) const {
    logUnknown(unlock_, "unlockPrice", facilityNo);
    return unlock_.value(facilityNo, level);
}

double PriceMaster::rankUpPrice(uint32_t facilityNo, int32_t level) const {
    // Tested first, so rank 101 gives 0 without a lookup or a log line, while rank 100 still goes
    // to the table.
    if (level > MAX_RANK) return 0;
    return unlockPrice(facilityNo, level);
}

double PriceMaster::gradeUpStone(uint32_t facilityNo, int32_t grade) const {
    if (grade > MAX_GRADE) return -1;
    logUnknown(gradeUp_, "gradeUpStone", facilityNo);
    return gradeUp_.value(facilityNo, grade);
}

}  // namespace tovinka::data::Master
