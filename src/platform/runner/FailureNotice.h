#pragma once

#include <memory>
#include <string>

namespace tovinka::platform {

class Sprite;
class Stage;

// The screen a window shows when the program cannot go on: a plain panel in front of everything that
// tells the player what is wrong, instead of a blank or frozen picture.
class FailureNotice {
public:
    // The text the player reads for a failure with the developer's reason.
    static std::string message(const std::string& reason);
    // Puts the notice in front of everything on the stage and keeps taps from the game behind it.
    static std::shared_ptr<Sprite> show(Stage& stage, const std::string& reason);
};

}  // namespace tovinka::platform
