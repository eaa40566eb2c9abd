#pragma once

#include <cstdint>
#include <memory>

#include "common/ClipCommon.h"

namespace tovinka::data::Master {
class SheepMaster;
}
namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::Common::SheepListPop {

// One kind of a capture area: rank, picture, name and caught count, or a dark silhouette named "???"
// while the kind was never caught; a mark when the kind is on the capture stage now.
class SheepListContent : public common::ClipCommon {
public:
    static constexpr const char* UNKNOWN_NAME = "???";
    static constexpr double SILHOUETTE_LIGHTNESS = -0.8;

    explicit SheepListContent(const data::Master::SheepMaster& kinds);

    void setParam(uint32_t sheepNo, uint32_t captured, bool exists);

    uint32_t sheepNo = 0;
    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> rankIcon;
    std::shared_ptr<platform::MovieClip> sheepIcon;
    std::shared_ptr<platform::MovieClip> existsIcon;
    platform::TextField* nameText = nullptr;
    platform::TextField* countText = nullptr;
    platform::TextField* descriptionLabel = nullptr;

private:
    const data::Master::SheepMaster& kinds;
};

}  // namespace tovinka::scenes::Common::SheepListPop
