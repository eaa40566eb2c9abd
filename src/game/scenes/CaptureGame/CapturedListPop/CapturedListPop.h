#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lib/PopUp/BasePopUp.h"
#include "scenes/CaptureGame/CapturedListPop/ScrollContainer.h"

namespace tovinka::scenes::CaptureGame::CapturedListPop {

// Lists the kinds caught in a capture run, one row per kind, lowest number first.
class CapturedListPop : public lib::PopUp::BasePopUp {
public:
    explicit CapturedListPop(const common::Services& services);

    // Counts the sheep per kind and hands one row per kind to the list.
    void setSheepData(const std::vector<uint32_t>& sheepNoList, const std::vector<uint32_t>& newSheepNoList);
    void playLoop() override;
    void tapCloseButton();
    void dispose() override;

    std::shared_ptr<ScrollContainer> scrollContainer;
    std::shared_ptr<platform::MovieClip> closeButton;
};

}  // namespace tovinka::scenes::CaptureGame::CapturedListPop
