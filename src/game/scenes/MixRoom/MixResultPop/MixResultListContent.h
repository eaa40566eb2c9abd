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

namespace tovinka::scenes::MixRoom::MixResultPop {

// One row of the mixed sheep: rank, picture, name and count of one kind, on a stripe every other row.
class MixResultListContent : public common::ClipCommon {
public:
    static constexpr double PITCH = 80.5;

    // Ranks, pictures and names come from the sheep kinds, which outlive the row.
    explicit MixResultListContent(const data::Master::SheepMaster& sheepKinds);

    // Fills the row for kind `level` with the count `captured`.
    void setParam(uint32_t level, uint32_t captured, bool showBack);
    // A blank row.
    void setEmpty(bool showBack);

    const std::shared_ptr<platform::MovieClip>& stripe() const { return background; }
    platform::TextField* name() const;
    platform::TextField* count() const;

private:
    void showParts(bool show);

    const data::Master::SheepMaster& sheepKinds;

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> rankIcon;
    std::shared_ptr<platform::MovieClip> sheepIcon;
    std::shared_ptr<platform::MovieClip> fixedTexts;
};

}  // namespace tovinka::scenes::MixRoom::MixResultPop
