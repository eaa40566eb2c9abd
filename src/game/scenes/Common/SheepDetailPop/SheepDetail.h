#pragma once

#include <cstdint>
#include <memory>

#include "common/ClipCommon.h"

namespace tovinka {
class Pro;
}
namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::Common::SheepDetailPop {

// The panel of one sheep kind: rank, picture, number, name, sales per day, caught count, description.
class SheepDetail : public common::ClipCommon {
public:
    static constexpr double SALES_LETTER_SPACING = 1.5;
    static constexpr int SALES_DECIMAL_SIZE = -2;

    // kinds describes the kind, pro tells its caught count and sales.
    SheepDetail(const data::Master::SheepMaster& kinds, const Pro& pro);

    // Fills every field for the kind; a kind the master does not know is logged and leaves the panel.
    void initialize(uint32_t sheepNo);

    std::shared_ptr<platform::MovieClip> closeButton;

private:
    const data::Master::SheepMaster& kinds;
    const Pro& pro;
};

}  // namespace tovinka::scenes::Common::SheepDetailPop
