#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::platform {
class TextField;
}
namespace tovinka::scenes::CaptureGame::CapturedListPop {
class CapturedListPop;
}

namespace tovinka::scenes::CaptureGame {

// Sums up a capture run when the player leaves it: the sheep caught and the farm's sales per day
// before and after them, the coins won, a detail list, and buttons to the area selection or the farm.
// It never closes; its scene buttons change the scene.
class ResultPop : public lib::PopUp::BasePopUp {
public:
    static constexpr uint32_t BUTTONS_LIVE_FRAMES = 48;

    explicit ResultPop(const common::Services& services);

    void initialize(const std::vector<uint32_t>& sheepNoList, const std::vector<uint32_t>& newSheepNoList,
                    double coin);
    void didAppear() override;
    void playLoop() override;
    void tapDetailButton();
    void tapGoStageSelectButton();
    void tapGoMainGameButton();
    void dispose() override;

    bool isCaptured() const { return captured; }
    const std::shared_ptr<CapturedListPop::CapturedListPop>& capturedListPop() const { return listPop; }
    const lib::PopUp::PopUpProvider& popups() const { return popUpProvider; }
    platform::TextField* text(const platform::DisplayObjectContainer* holder, const char* name) const;

    std::shared_ptr<platform::MovieClip> infoMc;
    std::shared_ptr<platform::MovieClip> detailButton;
    std::shared_ptr<platform::MovieClip> goStageSelectButton;
    std::shared_ptr<platform::MovieClip> goMainGameButton;

private:
    std::shared_ptr<platform::DisplayObject> info(const char* name) const;
    void setMoney(platform::TextField* field, double value) const;
    // The farm's sales per day over its field sheep and every sheep waiting to be placed.
    double farmSalesPerDay() const;

    lib::delay::DelayProvider delays;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<CapturedListPop::CapturedListPop> listPop;
    bool captured = false;
    std::vector<uint32_t> sheepNos;
    std::vector<uint32_t> newSheepNos;
};

}  // namespace tovinka::scenes::CaptureGame
