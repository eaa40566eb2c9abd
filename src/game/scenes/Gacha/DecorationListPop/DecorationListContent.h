#pragma once

#include <cstdint>
#include <memory>

#include "common/ClipCommon.h"

namespace tovinka::data::Master {
class Master;
}

namespace tovinka::scenes::Gacha::DecorationListPop {

// One row of the landmark list: an owned landmark's picture, name and sales bonus, or a locked row.
class DecorationListContent : public common::ClipCommon {
public:
    static constexpr double PERCENTAGE_LETTER_SPACING = 1.5;

    // The landmark names, pictures and bonuses come from the master data, which outlives the row.
    explicit DecorationListContent(const data::Master::Master& master);

    // Fills the row; a level of 1 or more is owned, a grade outside 1 to 2 reads as 1 (logged).
    void initialize(uint32_t decoNo, uint32_t level, uint32_t grade);

private:
    const data::Master::Master& master;
};

}  // namespace tovinka::scenes::Gacha::DecorationListPop
