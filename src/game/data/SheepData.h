#pragma once

#include <cstdint>
#include <string>

#include "system/SaveValue.h"

namespace tovinka::data {

// The saved record of one sheep; its array form is the persistent format of sheep in saves.
class SheepData {
public:
    SheepData(uint32_t no, bool isGrown, std::string state = "none", std::string direction = "left",
              uint32_t posV = 2, uint32_t posH = 90, int32_t targetV = -1, int32_t targetH = -1,
              uint32_t areaNo = 0, uint32_t locationNo = 0, bool isInField = false);

    // The eleven fields in array order.
    system::SaveList toArray() const;
    // A record from elements 0 to 10; numbers may come as decimal texts, and an element the row lacks
    // reads as false, 0 or the empty text.
    static SheepData fromArray(const system::SaveList& row);

    bool operator==(const SheepData&) const = default;

    uint32_t no;
    bool isGrown;
    std::string pose;
    std::string direction;
    uint32_t posV;
    uint32_t posH;
    int32_t tgtV;
    int32_t tgtH;
    uint32_t areaNo;
    // 0 on the open field, 201 and up a vehicle, any other number a shed, wool factory or workshop.
    uint32_t locationNo;
    bool isInField;
};

}  // namespace tovinka::data
