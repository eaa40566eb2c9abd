#pragma once

#include <string>
#include <string_view>

namespace tovinka::data {

// The sprite of one field sheep as the model drives it; the field view implements it.
class IFSheepView {
public:
    virtual ~IFSheepView() = default;
    // Draws the pose's frames facing the direction, woolly or shorn.
    virtual void update(std::string_view pose, std::string_view direction, bool isGrown) = 0;
    // Switches the kind's picture set.
    virtual void changeVariety(const std::string& variety) = 0;
    // One frame; without draw the animation counts frames without changing pictures.
    virtual void playLoop(bool draw) = 0;
    // Plays the grow burst once.
    virtual void showGrowEffect() = 0;
    // Plays the drop-in bounce with its landing dust.
    virtual void startLandOnAnimation() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setPosition(double x, double y) = 0;
    // Releases the sprite; it is not used afterwards.
    virtual void dispose() = 0;
};

}  // namespace tovinka::data
