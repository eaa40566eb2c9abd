#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::lib::PopUp {
class PopUpProvider;
}

namespace tovinka::scenes::PictureBook {
class PictureBookPop;
}

namespace tovinka::scenes::Common::SheepMoveListPop {

class SheepMoveListContent;
class ScrollContainer;

// Moves sheep between two columns kind by kind and hands its whole row table to its owner on execute;
// it changes nothing in the player state or on the field itself.
class SheepMoveListPop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* MODE_MOVE_CAGE = "cage";
    static constexpr const char* MODE_CAPACITY_OVER = "over";
    static constexpr const char* MODE_MIX_RETURN = "mix";
    static constexpr uint32_t TEXT_COLOR = 0x333333;
    static constexpr uint32_t FULL_COLOR = 0xE25D2F;
    // The execute button's stage x: beside the cancel button, or alone in the middle.
    static constexpr double EXECUTE_STAGE_X = 443.5;
    static constexpr double EXECUTE_STAGE_X_ALONE = 320;
    // Fields of a row of the table.
    enum Field : size_t { KIND = 0, LEFT, RIGHT, MOVED_LEFT, MOVED_RIGHT };
    using Table = std::vector<std::vector<uint32_t>>;

    explicit SheepMoveListPop(const common::Services& services);
    ~SheepMoveListPop() override;

    // The farm's sheep on the left, those chosen for the cage on the right.
    void initializeForCage();
    // As the cage list while the farm holds more than its capacity: execute is the way out.
    void initializeForCapacityOver();
    // The mix machine's and its ball's sheep on the left, those going back to the farm on the right.
    void initializeForMix();
    void playLoop() override;
    // Moves one sheep of the kind to the right or to the left column, then refreshes everything.
    void tapRightButtonCallback(uint32_t kind);
    void tapLeftButtonCallback(uint32_t kind);
    void tapExecuteButton();
    void tapCancelButton();
    void tapPictureBookButton();
    // Fills every row widget again from the table.
    void refreshList();
    void adjustUI();
    void willAppear() override;
    void didAppear() override;
    void close() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    int64_t totalCount() const;
    uint32_t capacityCount() const;
    uint32_t remainingMoveCount() const;
    bool canExecute() const;
    // The board's colour now.
    uint32_t color() const;

    const std::vector<std::shared_ptr<SheepMoveListContent>>& rows() const;
    const std::shared_ptr<ScrollContainer>& list() const { return scrollContainer; }
    const std::shared_ptr<PictureBook::PictureBookPop>& pictureBook() const { return pictureBookPop; }
    lib::PopUp::PopUpProvider& presenter() const { return *popUpProvider; }

    Table sheepNoList;
    bool isExecuted = false;
    std::function<void(const Table&)> tapMoveButtonCallback;
    std::string mode;
    uint32_t changeTotal = 0;
    uint32_t plusTotal = 0;
    uint32_t minusTotal = 0;
    bool isCapacityFull = false;
    // In "over", the rows cannot bring the farm within capacity: cancel shows so the player can leave.
    bool isTrapped = false;

private:
    void build(const std::string& newMode);
    void addToLevelList(uint32_t kind, uint32_t left, uint32_t right);
    std::vector<uint32_t>* rowOf(uint32_t kind);
    void calculate();
    void makeList();
    void refreshUI();
    void checkWayOut();
    void useBackground(bool blur);

    std::shared_ptr<ScrollContainer> scrollContainer;
    std::shared_ptr<platform::MovieClip> outerFrame;
    std::shared_ptr<platform::MovieClip> pictureBookButton;
    std::shared_ptr<platform::MovieClip> sheepCountBoard;
    std::shared_ptr<platform::MovieClip> capacityOverLabel;
    std::shared_ptr<platform::MovieClip> cancelButton;
    std::shared_ptr<platform::MovieClip> executeButton;
    std::shared_ptr<platform::MovieClip> whiteBackground;
    std::shared_ptr<platform::MovieClip> blurBackground;
    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> popUpLayer;
    std::unique_ptr<lib::PopUp::PopUpProvider> popUpProvider;
    std::shared_ptr<PictureBook::PictureBookPop> pictureBookPop;
};

}  // namespace tovinka::scenes::Common::SheepMoveListPop
