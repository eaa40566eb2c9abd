/*
 * Converts a sheep record to a positional list and back, with one list index for each field. The
 * two functions share no table, so the order written by one must match the indexes read by the
 * other.
 */
#include "data/SheepData.h"

#include "data/SaveRow.h"

namespace tovinka::data {

SheepData::SheepData(uint32_t no, bool isGrown, std::string state, std::string direction, uint32_t posV,
                     uint32_t posH, int32_t targetV, int32_t targetH, uint32_t areaNo, uint32_t locationNo,
                     bool isInField)
    : no(no),
      isGrown(isGrown),
      pose(std::move(state)),
      direction(std::move(direction)),
      posV(posV),
      posH(posH),
      tgtV(targetV),
      tgtH(targetH),
      areaNo(areaNo),
      locationNo(locationNo),
      isInField(isInField) {}

system::SaveList SheepData::toArray() const {
    // The targets at 6 and 7 are read back signed, since -1 is their default.
    return {no, isGrown, pose, direction, posV, posH, tgtV, tgtH, areaNo, locationNo, isInField};
}

SheepData SheepData::fromArray(const system::SaveList& row) {
    const SaveRow r(row);
    return SheepData(r.uintAt(0), r.boolAt(1), r.textAt(2), r.textAt(3), r.uintAt(4), r.uintAt(5), r.intAt(6),
                     r.intAt(7), r.uintAt(8), r.uintAt(9), r.boolAt(10));
}

}  // namespace tovinka::data
