/*
 * Drives single wool tufts and spices frame by frame, without the mix scene around them, and
 * checks their lives from movement to pop. Both objects advance only when playLoop is called, so
 * the tests count those calls to pin the timing. Each reports the end of its pop through
 * popFinishedCallback, which has to fire exactly once.
 */
#include <cmath>

#include "MixFixture.h"
#include "scenes/MixRoom/SpiceObject.h"
#include "scenes/MixRoom/WoolObject.h"

namespace tovinka::testing {

using scenes::MixRoom::SpiceObject;
using scenes::MixRoom::WoolObject;

class WoolAndSpiceTest : public MixFixture {};

TEST_F(WoolAndSpiceTest, ATuftRollsFourteenFramesThenPopsOnceAndFades) {
    struct Case {
        bool right;
        double sign;
    };
    // Both directions share one path: multiplying x by the sign folds the left roll onto the right
    // one, so a single expected distance serves both.
    for (const Case& c : {Case{true, 1}, Case{false, -1}}) {
        WoolObject tuft;
        int reported = 0;
        tuft.popFinishedCallback = [&reported](WoolObject&) { ++reported; };
        tuft.rolling(c.right);
        int frames = 0;
        while (!tuft.canJoin()) {
            tuft.playLoop();
            ++frames;
        }
        EXPECT_EQ(frames, 14);
        EXPECT_NEAR(tuft.x() * c.sign, 95.6, 0.1);
        tuft.popping();
        const auto effect = tuft.popEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->timeline()->symbol, "EFFECT_POPPING");
        EXPECT_EQ(effect->currentLabel(), "show");
        EXPECT_EQ(effect->parent(), &tuft);
        tuft.popping();
        // The same effect object must still be there; a replacement would start the 10-frame count
        // below again.
        EXPECT_EQ(tuft.popEffect(), effect) << "a second pop is ignored";
        for (int i = 0; i < 9; ++i) tuft.playLoop();
        EXPECT_EQ(effect->parent(), &tuft);
        tuft.playLoop();
        EXPECT_EQ(effect->parent(), nullptr) << "the effect goes after 10 frames";
        // The effect is gone after frame 10, but the tuft itself needs these two further frames to
        // have faded out and reported.
        for (int i = 0; i < 2; ++i) tuft.playLoop();
        EXPECT_EQ(reported, 1);
        EXPECT_LE(tuft.alpha(), 0);
        tuft.dispose();
    }
}

TEST_F(WoolAndSpiceTest, ASpiceStopsOrbitingWhenMergedAndReportsWhenItsPopHasFinished) {
    SpiceObject spice;
    spice.setType(3);
    EXPECT_EQ(spice.currentFrame(), 3);
    spice.setX(420);
    spice.setY(25);
    spice.setRoll(290, 172, 100, 50, 15);
    // One step before the merge puts the spice on its orbit, so the x kept below is a place it
    // reached by moving.
    spice.playLoop(2);
    const double x = spice.x();
    int reported = 0;
    spice.popFinishedCallback = [&reported](SpiceObject&) { ++reported; };
    spice.isJoined = true;
    spice.popping();
    for (int i = 0; i < 20; ++i) {
        // The pop clip's frames are advanced by hand here, ahead of the spice's own step in each
        // round.
        spice.pop()->advanceFrame();
        spice.playLoop(2);
    }
    // Exact equality is intended: 20 further steps must not move a joined spice at all.
    EXPECT_EQ(spice.x(), x);
    EXPECT_EQ(reported, 1);
    spice.dispose();
}

}  // namespace tovinka::testing
