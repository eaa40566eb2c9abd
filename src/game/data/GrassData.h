#pragma once

#include <cstdint>
#include <string>

#include "system/SaveValue.h"

namespace tovinka::data {

// The record of a grass tuft. No save key holds grass; it completes the set of records.
class GrassData {
public:
    GrassData(bool isReusable, std::string pose = "none", uint32_t posV = 0, uint32_t posH = 0);

    system::SaveList toArray() const;
    static GrassData fromArray(const system::SaveList& row);

    bool operator==(const GrassData&) const = default;

    bool isReusable;
    std::string phase;
    uint32_t posV;
    uint32_t posH;
};

}  // namespace tovinka::data
