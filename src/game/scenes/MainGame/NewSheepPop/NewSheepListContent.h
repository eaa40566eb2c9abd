#pragma once

#include <cstdint>
#include <memory>

#include "common/ClipCommon.h"

namespace tovinka::data::Master {
class Master;
}
namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::MainGame::NewSheepPop {

// One row of the new-sheep list: a kind with its rank, picture, name and the pasture it landed in
// ("on"), or an empty slot ("off").
class NewSheepListContent : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "scenes.MainGame.NewSheepPop.ListContent";

    explicit NewSheepListContent(const data::Master::Master& master, bool isEmpty = false);

    // Fills a filled row with the kind and the pasture.
    void initialize(uint32_t sheepNo, uint32_t areaNo);

    const data::Master::Master& master;
    bool isEmpty;
    uint32_t sheepNo = 0;
    uint32_t areaNo = 0;
    std::shared_ptr<platform::MovieClip> mc;
    std::shared_ptr<platform::MovieClip> rankIcon;
    std::shared_ptr<platform::MovieClip> sheepIcon;
    std::shared_ptr<platform::TextField> sheepNameText;
    std::shared_ptr<platform::MovieClip> areaName;
};

}  // namespace tovinka::scenes::MainGame::NewSheepPop
