#pragma once

namespace tovinka::platform {

class Stage;

// Whether a finger at a stage position can reach the game at all: not outside the drawn stage, and
// not while a system sheet (the share sheet) lies over the whole screen.
class PointerGate {
public:
    // False, with a log line, when the press at the stage position reaches nothing of the game.
    static bool reachesGame(const Stage& stage, double x, double y);
};

}  // namespace tovinka::platform
