#pragma once

#include <cstdint>

#include "common/ClipCommon.h"

namespace tovinka::scenes::Common::SheepDetailPop {

// The panel of one sheep kind: rank, picture, number, name, sales per day, caught count, description.
class SheepDetail : public common::ClipCommon {
public:
    static constexpr double SALES_LETTER_SPACING = 1.5;
    static constexpr int SALES_DECIMAL_SIZE = -2;

    SheepDetail();

    void initialize(uint32_t sheepNo);
};

}  // namespace tovinka::scenes::Common::SheepDetailPop
