#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/ClipCommon.h"
#include "common/Services.h"
#include "data/UpgradeRule.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::MainGame::FactoryPop {

// One row of an upgrade list: a workshop or a landmark with its rank and grade, what the next rank
// brings, a rank-up button priced in money and a grade-up button priced in rainbow stones. A landmark
// the player does not own shows a cover and never refreshes.
class FactoryListContent : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "scenes.MainGame.FactoryPop.ListContent";
    // The two x positions of the current-rank panel: beside the next-rank panel, and alone at the top rank.
    static constexpr double LEFT_FRAME_X = 208.45;
    static constexpr double RIGHT_FRAME_X = 421.5;
    static constexpr uint32_t FACTORY_MAX_RANK = data::UpgradeRule::FACTORY_MAX_RANK;
    static constexpr uint32_t FACTORY_MAX_GRADE = data::UpgradeRule::FACTORY_MAX_GRADE;
    static constexpr uint32_t DECORATION_MAX_RANK = data::UpgradeRule::DECORATION_MAX_RANK;
    static constexpr uint32_t DECORATION_MAX_GRADE = data::UpgradeRule::DECORATION_MAX_GRADE;
    // Facility numbers from here on are landmarks.
    static constexpr uint32_t FIRST_DECORATION_NO = 51;
    // Frames a successful tap keeps its button pushed.
    static constexpr uint32_t PUSHED_FRAMES = 3;

    // (cost, facility number): true when the upgrade was made.
    using TapCallback = std::function<bool(double cost, uint32_t facilityNo)>;

    explicit FactoryListContent(const common::Services& services);

    // Sets the row up for the facility and refreshes it.
    void initialize(uint32_t facilityNo);
    // Reads the player state again and redraws; nothing for a row that is not unlocked.
    void refresh();
    // The row's delays.
    void playLoop();
    void dispose() override;

    bool isDecoration() const { return facilityNo >= FIRST_DECORATION_NO; }
    // Both the top rank and the top grade reached.
    bool isFullyUpgraded() const { return isMaxRank && isMaxGrade; }
    // The height the list layout gives the row: its backing frame's.
    double rowHeight() const { return rowHeight_; }
    // Whether a cost is one the player can pay out of held: a cost that is 0, negative or missing never is.
    static bool isAffordable(double cost, double held);

    uint32_t facilityNo = 0;
    // The money of the next rank and the stones of the next grade.
    double price = 0;
    double rainbowStone = 0;
    bool isUnlocked = false;
    bool isMaxRank = false;
    bool isMaxGrade = false;
    bool isRankUpPushed = false;
    bool isGradeUpPushed = false;
    TapCallback tapRankUpButtonCallback;
    TapCallback tapGradeUpButtonCallback;

    std::shared_ptr<platform::MovieClip> icon;
    std::shared_ptr<platform::MovieClip> rankIcon;
    std::shared_ptr<platform::TextField> nameText;
    std::shared_ptr<platform::MovieClip> arrowIcon;
    std::shared_ptr<platform::MovieClip> rankUpButton;
    std::shared_ptr<platform::MovieClip> gradeUpButton;
    std::shared_ptr<platform::MovieClip> rankUpAttentionMark;
    std::shared_ptr<platform::MovieClip> gradeUpAttentionMark;
    std::shared_ptr<platform::MovieClip> rankIconEffect;
    std::shared_ptr<platform::MovieClip> rankMaxBoard;
    std::shared_ptr<platform::MovieClip> currentRankInfo;
    std::shared_ptr<platform::MovieClip> nextRankInfo;
    std::shared_ptr<platform::MovieClip> backFrame;
    std::shared_ptr<platform::MovieClip> unlockCover;

private:
    struct Levels {
        uint32_t rank;
        uint32_t nextRank;
        uint32_t grade;
        uint32_t nextGrade;
    };
    Levels readLevels();
    void showIcon(uint32_t grade);
    void drawRankInfo(const std::shared_ptr<platform::MovieClip>& panel, uint32_t rank, double value, bool isNext);
    void drawButtonTexts(uint32_t grade);
    void drawButtonStates();
    void drawGradeUpButton();
    void drawRankUpButton();
    void tapRankUpButton();
    void tapGradeUpButton();
    void pushed(bool& flag);
    // One line per row and fault, however often the row refreshes.
    void logOnce(bool& logged, const std::string& what);

    const common::Services& services;
    lib::delay::DelayProvider delays;
    double rowHeight_ = 0;
    bool loggedGrade = false;
    bool loggedIcon = false;
    bool loggedPrice = false;
    bool loggedStone = false;
};

}  // namespace tovinka::scenes::MainGame::FactoryPop
