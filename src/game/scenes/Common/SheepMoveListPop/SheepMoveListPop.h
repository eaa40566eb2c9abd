#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::scenes::Common::SheepMoveListPop {

class ListContent;

// Moves sheep between two columns kind by kind and hands the row table to its owner on execute; it
// changes nothing itself. Only the mix room's return mode is built.
class SheepMoveListPop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* MODE_MIX_RETURN = "mix";
    static constexpr double ROW_X = 0;
    static constexpr double ROW_TOP = -300;
    static constexpr double ROW_PITCH = 70;
    // Fields of a row of the table.
    enum Field : size_t { KIND = 0, LEFT, RIGHT, MOVED_LEFT, MOVED_RIGHT };

    SheepMoveListPop();

    // Rows of the sheep in the mix machine and its ball, none moved yet.
    void initializeForMix();
    void tapRightButtonCallback(uint32_t kind);
    void tapLeftButtonCallback(uint32_t kind);
    void tapExecuteButton();
    void tapCancelButton();
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    // Moves were chosen and the farm can take them.
    bool canExecute() const;
    const std::vector<std::shared_ptr<ListContent>>& rows() const { return contents; }

    std::vector<std::vector<uint32_t>> sheepNoList;
    bool isExecuted = false;
    std::function<void(const std::vector<std::vector<uint32_t>>&)> tapMoveButtonCallback;
    std::string mode;
    uint32_t changeTotal = 0;
    uint32_t plusTotal = 0;
    uint32_t minusTotal = 0;
    bool isCapacityFull = false;

private:
    void addToLevelList(uint32_t kind, uint32_t left, uint32_t right);
    std::vector<uint32_t>* rowOf(uint32_t kind);
    void calculate();
    void makeList();
    void refreshList();
    void refreshUI();
    int64_t totalCount() const;
    uint32_t remainingMoveCount() const;

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> executeButton;
    std::shared_ptr<platform::MovieClip> cancelButton;
    std::shared_ptr<platform::MovieClip> rowLayer;
    std::vector<std::shared_ptr<ListContent>> contents;
};

}  // namespace tovinka::scenes::Common::SheepMoveListPop
