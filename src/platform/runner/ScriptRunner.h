#pragma once

#include <memory>
#include <string>

#include "platform/display/Point.h"

#include "platform/runner/Script.h"

namespace tovinka::platform {

class Backend;
class DisplayObject;
class Stage;

// Plays a script against the running program, one step a frame (waits span frames).
class ScriptRunner {
public:
    // What the run should do after a frame's step.
    enum class Status { Running, Finished, Quit, Failed };
    // The file, in the folder the game runs in, that `audit` steps append their findings to.
    static constexpr const char* AUDIT_FILE = "screen-audit.txt";

    // Plays `script` (read from `fileName`) on the stage; screenshots go through the backend.
    ScriptRunner(Script script, std::string fileName, Stage& stage, Backend& backend);
    // Runs the work of this frame; call once per frame before the frame runs.
    Status step();
    // Why the run failed, naming the step.
    const std::string& failure() const { return failure_; }

private:
    Status fail(const ScriptStep& step, const std::string& why);
    std::shared_ptr<DisplayObject> reachable(const std::string& path, Point& centre);
    bool tapCentreOf(const std::string& path);
    // A press at stage coordinates, dropped when it would reach nothing of the game.
    void press(int finger, double x, double y);
    bool writeAudit(const std::string& screen);

    Script script_;
    std::string fileName_;
    Stage& stage_;
    Backend& backend_;
    size_t next_ = 0;
    long long waited_ = 0;  // frames spent on the current step
    bool releasePending_ = false;
    bool quitting_ = false;
    double releaseX_ = 0, releaseY_ = 0;
    std::string failure_;
};

}  // namespace tovinka::platform
