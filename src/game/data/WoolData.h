#pragma once

#include <cstdint>
#include <string>

#include "system/SaveValue.h"

namespace tovinka::data {

// The saved record of one wool or product token on the field.
class WoolData {
public:
    WoolData(bool isReusable, uint32_t sheepNo, std::string productType, bool isFinishedProduct,
             std::string pose = "none", std::string direction = "left", uint32_t posV = 0, uint32_t posH = 0,
             int32_t targetV = -1, int32_t targetH = -1, uint32_t factoryNo = 0);

    // The fourteen fields in array order.
    system::SaveList toArray() const;
    // A record from elements 0 to 13 (see SheepData::fromArray); records written before the processing
    // workshop was kept have eleven, and read the last three as -1 (unprocessed).
    static WoolData fromArray(const system::SaveList& row);

    bool operator==(const WoolData&) const = default;

    // An idle token kept for reuse; such a record stands for no item on the field.
    bool isReusable;
    uint32_t sheepNo;
    std::string productType;
    bool isFinishedProduct;
    std::string pose;
    std::string direction;
    uint32_t posV;
    uint32_t posH;
    int32_t tgtV;
    int32_t tgtH;
    uint32_t factoryNo;
    // The workshop that last processed the product, with its level and grade then; -1 unprocessed.
    int32_t processedFactoryNo = -1;
    int32_t processedFactoryLevel = -1;
    int32_t processedFactoryGrade = -1;
};

}  // namespace tovinka::data
