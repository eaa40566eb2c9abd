#pragma once

#include <memory>

#include "scenes/Common/BackgroundPairPop.h"

namespace tovinka::scenes::Common {

// Asks once per save whether the player enjoys the game and, if so, for a store review: a question,
// a review request and a closing panel. Only the last panel's close button closes it.
class ReviewPop : public BackgroundPairPop {
public:
    // Where the panel shown stands; the others wait below the stage.
    static constexpr double PANEL_X = 322;
    static constexpr double PANEL_Y = 495;
    static constexpr double AWAY_Y = 2000;

    // Puts the taps on the six answers, selects the white background and shows the first panel.
    explicit ReviewPop(const common::Services& services);

    // The base behaviour, then the first panel again.
    void willAppear() override;
    void dispose() override;

    // The panel shown: 1, 2 or 3.
    int shownPanel() const { return panel; }

    std::shared_ptr<platform::MovieClip> mc1;
    std::shared_ptr<platform::MovieClip> mc2;
    std::shared_ptr<platform::MovieClip> mc3;

private:
    void showPanel(int number);
    // Plays "BUTTON" and runs then, unless the tapped panel is not the one shown.
    void answer(int onPanel, void (ReviewPop::*then)());
    void toSecond() { showPanel(2); }
    void toLast() { showPanel(3); }
    void review();
    void closeNow() { close(); }

    int panel = 1;
};

}  // namespace tovinka::scenes::Common
