#pragma once

#include <cstdint>
#include <memory>

#include "lib/PopUp/BasePopUp.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::MainGame::FactoryGradeUpPop {

// Celebrates a grade-up that has already been made: a workshop's sales per day, or a landmark's bonus,
// before and after, beside the rank icons of the old and the new grade. Its parts come in one after
// another; it can be closed only once the last has come. Changes nothing in the player state.
class FactoryGradeUpPop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* SYMBOL = "FactoryGradeUpPop";
    static constexpr uint32_t POP_TYPE_FACTORY = 0;
    static constexpr uint32_t POP_TYPE_DECORATION = 1;
    // The reveal's waits, each counted from the step before.
    static constexpr uint32_t TITLE_DELAY_FRAMES = 30;
    static constexpr uint32_t STAR_DELAY_FRAMES = 15;
    static constexpr uint32_t SOUND_DELAY_FRAMES = 5;
    static constexpr uint32_t POP_DELAY_FRAMES = 10;
    static constexpr uint32_t CLOSE_DELAY_FRAMES = 30;
    // Where the before and after amounts are centred.
    static constexpr double BEFORE_SALES_X = 228;
    static constexpr double AFTER_SALES_X = 460;

    explicit FactoryGradeUpPop(const common::Services& services);

    // Fills the popup for the facility at that rank, just raised to newGrade.
    void initialize(uint32_t popType, uint32_t facilityNo, uint32_t rank, uint32_t newGrade);
    void willAppear() override;
    // Starts the reveal; the close button stays dead until its last step.
    void didAppear() override;
    // The base step and the reveal.
    void playLoop() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    // The reveal has reached its last step.
    bool canClose() const { return closeLive; }

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> popMc;
    std::shared_ptr<platform::MovieClip> mc;
    std::shared_ptr<platform::MovieClip> closeButton;

private:
    std::shared_ptr<platform::MovieClip> part(const char* name) const;
    platform::TextField* text(const std::shared_ptr<platform::MovieClip>& holder, const char* name) const;
    void setIcon(const char* name, int frameLook, uint32_t rank, bool showRank);
    void setSales(const char* name, double value, double centreX);
    void setUpFactory(uint32_t facilityNo, uint32_t rank, uint32_t newGrade);
    void setUpDecoration(uint32_t facilityNo, uint32_t rank, uint32_t newGrade);
    void playPart(const char* name);

    lib::delay::DelayProvider delays;
    bool closeLive = false;
};

}  // namespace tovinka::scenes::MainGame::FactoryGradeUpPop
