#pragma once

#include <cstdint>
#include <memory>

#include "common/ClipCommon.h"

namespace tovinka::platform {
class TextField;
}
namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::CaptureGame::CapturedListPop {

// One row of the captured list: rank, picture, NEW mark, name, sales per day of one sheep and count.
class CapturedListContent : public common::ClipCommon {
public:
    static constexpr double ROW_HEIGHT = 150;

    // The names and pictures come from the sheep table, which outlives the row.
    explicit CapturedListContent(const data::Master::SheepMaster& sheepMaster);

    // Fills the row; a kind without a master row blanks the texts with a log line.
    void setParam(uint32_t no, uint32_t captured, double price, bool isNew);
    platform::TextField* text(const char* name) const;

    std::shared_ptr<platform::MovieClip> rankIcon;
    std::shared_ptr<platform::MovieClip> sheepIcon;
    std::shared_ptr<platform::MovieClip> newIcon;

private:
    const data::Master::SheepMaster& sheepMaster;
};

}  // namespace tovinka::scenes::CaptureGame::CapturedListPop
