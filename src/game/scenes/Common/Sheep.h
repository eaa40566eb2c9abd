#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lib/delay/DelayProvider.h"
#include "platform/display/MovieClip.h"
#include "scenes/Common/SheepLinks.h"
#include "scenes/MainGame/Field/SheepObject.h"

namespace tovinka::scenes::Common {

// A sheep outside the field: it walks left and right along a line, changes its pose at random, carries
// the rank, sales and level icons and a NEW badge, shows surprise, run and sleep effects, and can pop
// and fade out. Its owner moves it and decides which icons show.
class Sheep : public MainGame::Field::SheepObject {
public:
    static constexpr double SCREEN_WIDTH = 640;
    static constexpr int32_t POSE_CHANGE_FRAMES = 200;
    static constexpr uint32_t POPPING_FRAMES = 9;
    static constexpr double FADE_STEP = 0.1;

    // Faces right; every owner calls initialize before the sheep is shown.
    explicit Sheep(const SheepLinks& links);

    // Prepares the sprite for a kind; pose, direction, moving flags and queued pose steps stay.
    void initialize(uint32_t no, bool isNew = false, bool enablePoseChange = true, uint32_t toolBonusLevel = 0);
    // The level icon's frame from the level difference to the capture level plus the bonus.
    void refreshLevelIcon(uint32_t toolBonusLevel);
    void stay();
    void walk();
    // Runs; with time ≥ 0 walks again that many frames later.
    void run(int32_t time = -1);
    void sleep();
    // Faces the direction, or turns round without one.
    void turn(std::optional<std::string_view> to = std::nullopt);
    // Right 5 times in 11, else left.
    void changeRandomDirection();
    void changeRandomPose();
    // Turns away from a stage point, startles and runs for 30 frames.
    void surprisedAndEscapeFrom(platform::Point target);
    // Flees a held net for that many frames; ignored while fleeing.
    void escapeFromAmi(uint32_t time = 40);
    void fadeOut() { needsFadeOut = true; }
    // The pop effect, then the fade-out; ignored while popping.
    void popping();
    void suspend() { isSuspend = true; }
    void resume() { isSuspend = false; }
    void newCapturedEffect(bool showed = false);
    void hideNewCapturedEffect();
    void showSurprisedEffect1();
    void showCoinsEffect();
    void playLoop(bool updateBitmap = true) override;
    void setNewIconVisible(bool visible);
    const std::string& variety() const;
    const std::string& rank() const;
    double exp() const;
    void dispose() override;

    uint32_t no = 1;
    uint32_t level = 1;
    bool isSuspend = false;
    bool isMoving = false;
    bool isDash = false;
    bool isEscaping = false;
    bool isJoinedBall = false;
    std::optional<std::string> capturedToolName;
    bool needsFadeOut = false;
    std::function<void(Sheep&)> fadeOutFinishedCallback;

    std::shared_ptr<platform::MovieClip> rankIcon;
    std::shared_ptr<platform::MovieClip> salesIcon;
    std::shared_ptr<platform::MovieClip> levelIcon;

    // The children the sprite drives (tests read their labels).
    const std::shared_ptr<platform::MovieClip>& newEffect() const { return newEffect_; }
    const std::shared_ptr<platform::MovieClip>& surprisedEffect1() const { return surprisedEffect1_; }
    const std::shared_ptr<platform::MovieClip>& surprisedEffect2() const { return surprisedEffect2_; }
    const std::shared_ptr<platform::MovieClip>& runEffect() const { return runEffect_; }
    const std::shared_ptr<platform::MovieClip>& sleepEffect() const { return sleepEffect_; }
    const std::shared_ptr<platform::MovieClip>& coinsEffect() const { return coinsEffect_; }
    const std::shared_ptr<platform::MovieClip>& newIcon() const { return newIcon_; }
    const std::shared_ptr<platform::MovieClip>& poppingEffect() const { return poppingEffect_; }
    // The picture's opacity (popping clears it).
    double pictureAlpha() const { return sprite->alpha(); }
    int32_t poseChangeCounter() const { return poseChangeCount; }

private:
    std::shared_ptr<platform::MovieClip> addEffect(const char* symbol, double x, double y);
    void hideAllEffects();
    void showEffect(const std::shared_ptr<platform::MovieClip>& effect);
    static void hideEffect(const std::shared_ptr<platform::MovieClip>& effect);
    void later(uint32_t frames, std::function<void()> step);
    bool isOnScreen() const { return x() > 0 && x() < SCREEN_WIDTH; }

    Pro& pro;
    std::function<void(const std::string&)> playSE;
    lib::delay::DelayProvider delays;
    int32_t poseChangeCount = 0;
    bool poseChangeEnabled = false;
    std::shared_ptr<platform::MovieClip> newEffect_;
    std::shared_ptr<platform::MovieClip> surprisedEffect1_;
    std::shared_ptr<platform::MovieClip> surprisedEffect2_;
    std::shared_ptr<platform::MovieClip> runEffect_;
    std::shared_ptr<platform::MovieClip> sleepEffect_;
    std::shared_ptr<platform::MovieClip> coinsEffect_;
    std::shared_ptr<platform::MovieClip> newIcon_;
    std::shared_ptr<platform::MovieClip> poppingEffect_;
};

}  // namespace tovinka::scenes::Common
