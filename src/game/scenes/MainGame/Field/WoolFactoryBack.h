#pragma once

#include <memory>

#include "common/ClipCommon.h"
#include "scenes/MainGame/Field/ClipLiveness.h"
#include "data/IFWoolFactoryClip.h"
#include "lib/Queue.h"

namespace tovinka::data {
class IFWoolView;
}

namespace tovinka::scenes::MainGame::Field {

// The ball machine of a pasture: each token that enters runs one 63-frame cycle of the machine on the
// field model's delays, and a single ball sprite rolls each token's ball out. Steps still pending when
// the clip is disposed or destroyed do nothing.
class WoolFactoryBack : public common::ClipCommon, public data::IFWoolFactoryClip {
public:
    static constexpr double BALL_X = 135;
    static constexpr double BALL_Y = 40;
    static constexpr double BALL_STEP = 5.3;

    // ballSprite is the token sprite that shows every ball (it must implement data::IFWoolView); it takes
    // the depth of the art's `ball` marker, which leaves the display. Null logs a line: no ball is shown.
    explicit WoolFactoryBack(std::shared_ptr<platform::DisplayObject> ballSprite);

    void dispose() override;
    void setup(data::WoolFactory* factory, lib::delay::DelayProvider* delayProvider) override;
    void playLoop() override;
    void startProcessingAnimation(const data::Wool& token) override;

    bool shouldStartProcessingAnimation = false;
    bool shouldFinishProcessingAnimation = false;
    bool shouldWoolBallMovingAnimation = false;

    // The sprite that shows the balls (null when none was given).
    platform::DisplayObject* ballSprite() const { return ballNode.get(); }

private:
    platform::MovieClip* part(const char* name);
    void finishStep();
    void showNextBall();

    data::WoolFactory* factory = nullptr;
    lib::delay::DelayProvider* delayProvider = nullptr;
    std::shared_ptr<platform::DisplayObject> ballNode;
    data::IFWoolView* woolObj = nullptr;
    lib::Queue<const data::Wool*> woolQueue;
    bool loggedUnbound = false;
    ClipLiveness liveness;
};

}  // namespace tovinka::scenes::MainGame::Field
