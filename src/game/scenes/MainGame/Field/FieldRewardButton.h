#pragma once

#include <string>

#include "common/ClipCommon.h"

namespace tovinka::scenes::MainGame::Field {

// What the two rewarded-video buttons on the map share: "open" (the charged loop), "close" (the
// countdown) and, zoomed far out, a small icon ("open_minimum") for an open button while a closed one
// is hidden. Their frame scripts live in the art; a new button reads "close".
class FieldRewardButton : public common::ClipCommon {
public:
    // Visible; in small-icon mode the still icon, else the open loop from its start.
    void open();
    // Visible at "close"; in small-icon mode then hidden, as a recharging button has no small icon.
    void close();
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Leaves small-icon mode (or, with init, re-enters the state anyway) at scale 1.
    void changeNormalIcon(bool init = false);
    // Enters small-icon mode at that scale; once in it, only the scale changes.
    void changeMinimumIcon(double scale = 1);

    bool isMinimum = false;

protected:
    explicit FieldRewardButton(const std::string& symbol);

private:
    // Open again when the clip shows the open look (either size), else closed.
    void reenter();
};

}  // namespace tovinka::scenes::MainGame::Field
