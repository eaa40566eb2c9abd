#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/AnimationData.h"
#include "lib/delay/DelayProvider.h"
#include "platform/display/Sprite.h"

namespace tovinka::data {

class AnimationDataMaster;
class IFTrainPictures;
class Wool;

// The electric wool train of the train pasture: shuttles for ever between its pickup point, at the end
// of the wool factory's conveyor, and its drop point, carrying up to 50 tokens that come off last in,
// first out. The pasture loads and unloads it; it is its own display object and runs the same with
// nothing drawn.
class ETrain : public platform::Sprite {
public:
    static constexpr uint32_t PHASE_INIT = 0;
    static constexpr uint32_t PHASE_OPEN_P = 1;
    static constexpr uint32_t PHASE_PICKUP = 2;
    static constexpr uint32_t PHASE_CLOSE_P = 3;
    static constexpr uint32_t PHASE_MOVE_P_TO_T = 4;
    static constexpr uint32_t PHASE_TUNNEL_P = 5;
    static constexpr uint32_t PHASE_MOVE_T_TO_D = 6;
    static constexpr uint32_t PHASE_OPEN_D = 7;
    static constexpr uint32_t PHASE_DROP = 8;
    static constexpr uint32_t PHASE_CLOSE_D = 9;
    static constexpr uint32_t PHASE_MOVE_D_TO_T = 10;
    static constexpr uint32_t PHASE_TUNNEL_D = 11;
    static constexpr uint32_t PHASE_MOVE_T_TO_P = 12;
    // The door phases last this many frames.
    static constexpr uint32_t DOOR_FRAMES = 40;
    // The line, in the pasture's back-clip units.
    static constexpr double PICKUP_X = 505, TUNNEL_P_X = 750, LINE_P_Y = -2815;
    static constexpr double TUNNEL_D_X = 1150, DROP_X = 1760, LINE_D_Y = -1375;

    // Standing at the pickup point, facing right; it starts opening its doors at once.
    ETrain();
    ~ETrain() override;

    // One frame: the animation, its own delays, the movement of a running phase.
    void playLoop();
    // The next phase of the cycle and its entry action.
    void nextPhase();
    void run();
    void open();
    void close();
    void turnRight();
    void turnLeft();
    // The frame lists of its animations and where their pictures are drawn (null: it plays and draws
    // none; the phases run the same). With a source it shows the picture of the phase it is in.
    void setAnimations(const AnimationDataMaster* animations, IFTrainPictures* pictures);

    uint32_t woolCount() const { return static_cast<uint32_t>(pickUppedWoolList.size()); }
    bool isEmptyWool() const { return pickUppedWoolList.empty(); }
    bool isFullWool() const { return pickUppedWoolList.size() >= maxWoolCount; }
    void pickupWool(Wool& wool) { pickUppedWoolList.push_back(&wool); }
    // The token taken last; null when empty.
    Wool* dropWool();
    // The picture of the frame now shown; null without animations.
    lib::PicturePtr picture() const;
    std::string_view direction() const { return facing; }
    bool isAnimating() const { return animation; }

    uint32_t phase = PHASE_INIT;
    uint32_t speed = 20;
    uint32_t maxWoolCount = 50;
    std::vector<Wool*> pickUppedWoolList;
    std::function<void()> arrivedAtPickupPointCallback;
    std::function<void()> arrivedAtDropPointCallback;

private:
    void play(const AnimationFrameListPtr& list, bool loops);
    void playFrame();
    // The list's last frame, standing.
    void showLastFrame(const AnimationFrameListPtr& list);

    lib::delay::DelayProvider delayProvider;
    std::shared_ptr<platform::Sprite> inner;
    std::string_view facing;
    const AnimationDataMaster* animations = nullptr;
    IFTrainPictures* pictures = nullptr;
    AnimationFrameListPtr frames;
    uint32_t currentFrame = 0;
    uint32_t totalFrames = 0;
    bool loop = false;
    bool animation = false;
    // The frame shown last.
    uint32_t shownFrame = 0;
};

}  // namespace tovinka::data
