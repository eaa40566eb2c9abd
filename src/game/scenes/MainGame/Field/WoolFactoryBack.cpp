/*
 * Two clocks drive the machine. startProcessingAnimation queues the token and books timed steps on
 * the delay provider; most of those set flags, which playLoop reads to move the gear, yarn, wool
 * mass and ball. Overlapping cycles share the flags and the one ball sprite, while the queue
 * matches each ball-out step to its token. setup must come before either call, or they log and
 * return.
 */
#include "scenes/MainGame/Field/WoolFactoryBack.h"

#include "data/IFWoolView.h"
#include "data/WoolFactory.h"
#include "lib/delay/Delay.h"
#include "lib/delay/DelayProvider.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/MainGame/Field/ClipChildPath.h"

namespace tovinka::scenes::MainGame::Field {
namespace {

// These count from the token's entry, while each chained delay takes the gap from the step before:
// 18, then 36 - 18 = 18, 57 - 36 = 21 and 64 - 57 = 7.
constexpr uint32_t kStartFrame = 18;
constexpr uint32_t kBallOutFrame = 36;
constexpr uint32_t kRollFrame = 57;
constexpr uint32_t kHideFrame = 64;

}  // namespace

WoolFactoryBack::WoolFactoryBack(std::shared_ptr<platform::DisplayObject> ballSprite)
    : ballNode(std::move(ballSprite)) {
    platform::ArtLibrary::instance().buildInto(*this, "WoolFactoryBack");
    setMouseChildren(false);
    if (auto* mass = part("woolMass")) mass->gotoAndPlay("stay");
    if (auto* gear = part("gear")) gear->gotoAndPlay("stay");
    if (auto* yarn = part("woolString")) yarn->stop();

    // A non-owning view of ballNode's object. From here on both are set or both are null, so
    // playLoop can use ballNode after testing woolObj alone.
    woolObj = dynamic_cast<data::IFWoolView*>(ballNode.get());
    if (!woolObj) {
        platform::Log::write("WoolFactoryBack: no ball sprite; balls are not shown");
        ballNode.reset();
    }
    auto marker = getChildByName("ball");
    if (!marker) {
        platform::Log::write("WoolFactoryBack: the art has no child \"ball\"; the ball goes on top");
        if (ballNode) addChild(ballNode);
    } else {
        // The marker's index must be read while it is still a child; removing it afterwards leaves
        // the ball at that index.
        if (ballNode) addChildAt(ballNode, getChildIndex(marker));
        removeChild(marker);
    }
    if (woolObj) woolObj->setVisible(false);
}

platform::MovieClip* WoolFactoryBack::part(const char* name) { return ClipChildPath::clip(*this, name, "WoolFactoryBack"); }

void WoolFactoryBack::dispose() {
    // Ended first, so guarded steps still waiting in the delay provider do not touch the members
    // cleared below.
    liveness.end();
    factory = nullptr;
    delayProvider = nullptr;
    if (woolObj) woolObj->dispose();
    woolObj = nullptr;
    ballNode.reset();
    ClipCommon::dispose();
}

void WoolFactoryBack::setup(data::WoolFactory* newFactory, lib::delay::DelayProvider* newDelayProvider) {
    factory = newFactory;
    delayProvider = newDelayProvider;
}

void WoolFactoryBack::startProcessingAnimation(const data::Wool& token) {
    if (!delayProvider) {
        platform::Log::write("WoolFactoryBack: startProcessingAnimation before setup; skipped");
        return;
    }
    // The queue holds a bare pointer, so the token must live until its ball-out step. Queuing
    // after the provider test keeps one token per booked step.
    woolQueue.enqueue(&token);
    if (auto* mass = part("woolMass")) mass->gotoAndPlay("entry");
    auto first = std::make_shared<lib::delay::Delay>(kStartFrame, liveness.guard([this] { shouldStartProcessingAnimation = true; }));
    auto last = first->chain(kBallOutFrame - kStartFrame, liveness.guard([this] {
                                  shouldFinishProcessingAnimation = true;
                                  showNextBall();
                              }))
                    ->chain(kRollFrame - kBallOutFrame, liveness.guard([this] {
                                shouldWoolBallMovingAnimation = true;
                                if (woolObj) woolObj->update("right", "walk");
                            }))
                    ->chain(kHideFrame - kRollFrame, liveness.guard([this] {
                                shouldWoolBallMovingAnimation = false;
                                if (woolObj) woolObj->setVisible(false);
                            }));
    delayProvider->add(last);
}

void WoolFactoryBack::showNextBall() {
    const data::Wool* token = woolQueue.dequeue();
    if (!token) {
        platform::Log::write("WoolFactoryBack: a ball is due but no token is queued; skipped");
        return;
    }
    // Tested after the dequeue, so tokens leave the queue in step with their cycles even without a
    // ball sprite.
    if (!woolObj) return;
    woolObj->initialize(*token);
    // A WoolObject still holding raw wool has no "show" pose and keeps its picture here; the
    // product change below then starts the ball's one-shot.
    woolObj->update("right", "show");
    woolObj->changeProduct("ball", false);
    woolObj->setPosition(BALL_X, BALL_Y);
    woolObj->setVisible(true);
}

void WoolFactoryBack::playLoop() {
    if (!factory) {
        if (!loggedUnbound) platform::Log::write("WoolFactoryBack: playLoop before setup; skipped");
        loggedUnbound = true;
        return;
    }
    if (shouldStartProcessingAnimation) {
        auto* gear = part("gear");
        if (gear && gear->currentLabel() != "jump") gear->gotoAndPlay("jump");
        auto* yarn = part("woolString");
        if (yarn && !yarn->isPlaying()) yarn->play();
        auto* mass = part("woolMass");
        if (mass && mass->currentLabel() == "stay") mass->gotoAndPlay("processing");
        shouldStartProcessingAnimation = false;
    }
    if (shouldFinishProcessingAnimation) {
        if (factory->shouldContinuousProcessing()) {
            shouldFinishProcessingAnimation = false;
            return;
        }
        finishStep();
    }
    if (woolObj) {
        woolObj->playLoop(true);
        if (shouldWoolBallMovingAnimation) woolObj->setPosition(ballNode->x() + BALL_STEP, ballNode->y());
    }
}

void WoolFactoryBack::finishStep() {
    auto* mass = part("woolMass");
    if (mass && mass->currentLabel() != "stay") mass->gotoAndPlay("stay");
    auto* gear = part("gear");
    // Until the gear reaches "jump_finished" the flag stays set and later playLoop calls come back
    // here; without a gear there is nothing to wait for.
    if (!gear || gear->currentLabel() == "jump_finished") {
        if (gear) gear->gotoAndPlay("stay");
        shouldFinishProcessingAnimation = false;
    }
    auto* yarn = part("woolString");
    if (yarn && yarn->isPlaying()) yarn->stop();
}

}  // namespace tovinka::scenes::MainGame::Field
