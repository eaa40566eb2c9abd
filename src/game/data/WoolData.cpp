/*
 * Converts a token record to a flat save row and back; a value's place in the row is its only
 * label, so toArray and fromArray have to agree on the order of the fields.
 */
#include "data/WoolData.h"

#include "data/SaveRow.h"

namespace tovinka::data {

WoolData::WoolData(bool isReusable, uint32_t sheepNo, std::string productType, bool isFinishedProduct,
                   std::string pose, std::string direction, uint32_t posV, uint32_t posH, int32_t targetV,
                   int32_t targetH, uint32_t factoryNo)
    : isReusable(isReusable),
      sheepNo(sheepNo),
      productType(std::move(productType)),
      isFinishedProduct(isFinishedProduct),
      pose(std::move(pose)),
      direction(std::move(direction)),
      posV(posV),
      posH(posH),
      tgtV(targetV),
      tgtH(targetH),
      factoryNo(factoryNo) {}

system::SaveList WoolData::toArray() const {
    // The three processing values stand last, at indexes 11 to 13, so the first eleven indexes
    // mean the same in short and long rows.
    return {isReusable,
            sheepNo,
            productType,
            isFinishedProduct,
            pose,
            direction,
            posV,
            posH,
            tgtV,
            tgtH,
            factoryNo,
            processedFactoryNo,
            processedFactoryLevel,
            processedFactoryGrade};
}

WoolData WoolData::fromArray(const system::SaveList& row) {
    const SaveRow r(row);
    // The constructor has no parameters for the processing values, so it takes elements 0 to 10
    // and the rest are set on the finished record.
    WoolData record(r.boolAt(0), r.uintAt(1), r.textAt(2), r.boolAt(3), r.textAt(4), r.textAt(5), r.uintAt(6),
                    r.uintAt(7), r.intAt(8), r.intAt(9), r.uintAt(10));
    record.processedFactoryNo = r.intAt(11, -1);
    record.processedFactoryLevel = r.intAt(12, -1);
    record.processedFactoryGrade = r.intAt(13, -1);
    return record;
}

}  // namespace tovinka::data
