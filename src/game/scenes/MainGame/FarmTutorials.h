#pragma once

#include <cstdint>
#include <memory>

namespace tovinka::common {
struct Services;
}
namespace tovinka::platform {
class MovieClip;
}
namespace tovinka::scenes::Common {
class TutorialPop;
}

namespace tovinka::scenes::MainGame {

class FarmStage;
class Footer;

// The farm's tutorials: which one a visit or a close asks for, showing the asked one once no video
// plays, and what finishing each one marks and brings up.
class FarmTutorials {
public:
    // The scenario numbers a saved request may hold.
    static constexpr int32_t FIRST_SCENARIO = 1;
    static constexpr int32_t LAST_SCENARIO = 11;

    // footer and autoButton are the screen's parts, read when used.
    FarmTutorials(const common::Services& services, FarmStage& stage, const std::shared_ptr<Footer>& footer,
                  const std::shared_ptr<platform::MovieClip>& autoButton);
    ~FarmTutorials();
    FarmTutorials(const FarmTutorials&) = delete;
    FarmTutorials& operator=(const FarmTutorials&) = delete;

    // On arriving: the opening tutorial first, else (without the idle bonus in front) the rule below.
    void requestStart(bool houchiShown);
    // The expansion tutorial once the first completion has been seen, else the exchange tutorial once
    // every workshop is upgraded.
    void requestByRule();
    // Shows the requested tutorial; a request naming no scenario is cleared.
    void showRequested();
    // The tutorial in front steps; true while one shows (the farm then stands still).
    bool playLoop();
    void release();

    std::shared_ptr<Common::TutorialPop> tutorialPop;
    bool isShowingTutorial = false;

private:
    void tutorialClosed();

    const common::Services& services;
    FarmStage& stage;
    const std::shared_ptr<Footer>& footer;
    const std::shared_ptr<platform::MovieClip>& autoButton;
};

}  // namespace tovinka::scenes::MainGame
