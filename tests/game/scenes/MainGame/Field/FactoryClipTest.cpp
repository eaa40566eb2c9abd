/*
 * Tests the workshop clips by stepping their delayed animation frame by frame. Each clip is bound
 * to a workshop model and to a DelayProvider whose playLoop() stands for one field frame; the
 * tests start a sequence or an entry and compare child labels and visibility with tables written
 * out here. Further tests cover the recipe table against the art, the rank badge, calls made
 * before setup, and delayed steps that come due after a clip is disposed or destroyed.
 */
#include <memory>
#include <string>
#include <vector>

#include "MachineryFixture.h"
#include "data/FieldManager.h"
#include "data/StandardFactory.h"
#include "lib/delay/DelayProvider.h"
#include "scenes/MainGame/Field/FactoryClip.h"
#include "scenes/MainGame/Field/FactoryClipTable.h"
#include "support/FieldFixture.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::Field::FactoryClip;

// The frames of each sequence, written out independently of the clips' table.
struct SequenceCase {
    const char* back;
    // The child that moves the finished product; its own child "mc" is the product that appears
    // and walks.
    const char* carrier;
    // The label "mc" carries from the frame it comes out until the carrier leaves, when it turns
    // to "walk".
    const char* showLabel;
    int machineStarts;  // -1: the Back has no machine
    int machineStops;   // -1: it runs on until the reset
    // First frame on which "mc" is visible.
    int comesOut;
    // First frame on which the carrier reads "move".
    int leaves;
    // First frame on which the product is hidden again and the carrier is back at "init"; a
    // machine with no stop of its own also stops here.
    int reset;
};

// Frames count from startProcessingAnimation(). For HatFactoryBack the machine makes on frames 25
// to 44, the product is out from 41, walks from 54 to 71 and is gone at 72. The product may thus
// appear while the machine still runs.
const std::vector<SequenceCase> kSequences = {
    {"SocksFactoryBack", "socks", "show", 0, 44, 29, 44, 72},
    {"GlovesFactoryBack", "products", "show", 10, 38, 38, 51, 76},
    {"MufflerFactoryBack", "products", "show", 25, 43, 43, 58, 72},
    {"SweaterFactoryBack", "products", "show", 25, 45, 45, 58, 72},
    {"HatFactoryBack", "products", "stay", 25, 45, 41, 54, 72},
    {"CardiganFactoryBack", "products", "stay", 26, 46, 46, 59, 72},
    {"TieFactoryBack", "products", "stay", 29, -1, 53, 65, 72},
    {"BagFactoryBack", "products", "stay", 25, -1, 57, 70, 80},
    {"CoatFactoryBack", "products", "stay", 25, -1, 57, 69, 78},
    {"HatFactory2Back", "products", "stay", -1, -1, 45, 58, 72},
    {"CardiganFactory2Back", "products", "stay", 12, 46, 46, 59, 72},
    {"TieFactory2Back", "products", "stay", 10, 44, 44, 56, 66},
    {"BagFactory2Back", "products", "stay", 13, -1, 54, 67, 77},
    {"CoatFactory2Back", "products", "stay", 13, -1, 39, 51, 60},
};

class FactoryClipTest : public MachineryTest {
protected:
    void SetUp() override {
        MachineryTest::SetUp();
        world.startNewGame(false);
        factory = world.field->factoryFromNo(31);
        ASSERT_NE(factory, nullptr);
    }
    // Creates a clip by name and connects it to workshop 31 and the shared delays. The same
    // workshop serves all names, because the clip's name alone selects the sequence.
    std::shared_ptr<FactoryClip> bound(const char* name) {
        auto clip = std::make_shared<FactoryClip>(name);
        clip->setup(factory, &delays);
        return clip;
    }

    FieldWorld world;
    data::StandardFactory* factory = nullptr;
    // The only clock in these tests: nothing delayed happens until a test calls playLoop(), so
    // frames can be counted exactly.
    lib::delay::DelayProvider delays;
};

TEST_F(FactoryClipTest, EverySequenceChangesOnItsFramesAndResetsOnTheModelsStepLength) {
    for (const auto& c : kSequences) {
        SCOPED_TRACE(c.back);
        auto clip = bound(c.back);
        const std::string mc = std::string(c.carrier) + "/mc";
        auto mcVisible = [&] { return child(*clip, mc).visible(); };
        ASSERT_FALSE(mcVisible());
        EXPECT_EQ(label(*clip, c.carrier), "init");
        clip->startProcessingAnimation();
        // Runs five frames beyond the reset to show that the clip stays at rest and nothing starts
        // over.
        for (int frame = 1; frame <= c.reset + 5; ++frame) {
            delays.playLoop();
            SCOPED_TRACE(frame);
            // Start frames are included and end frames are not, here as in the windows below.
            const bool out = frame >= c.comesOut && frame < c.reset;
            EXPECT_EQ(mcVisible(), out);
            const bool moving = frame >= c.leaves && frame < c.reset;
            EXPECT_EQ(label(*clip, c.carrier), moving ? "move" : "init");
            if (out) {
                EXPECT_EQ(label(*clip, mc), moving ? "walk" : c.showLabel);
            }
            if (c.machineStarts >= 0) {
                // A value of -1 falls back to the reset frame. TieFactoryBack, for example, starts
                // at 29 and resets at 72, so it makes on frames 29 to 71.
                const int stops = c.machineStops >= 0 ? c.machineStops : c.reset;
                const bool making = frame >= c.machineStarts && frame < stops;
                EXPECT_EQ(label(*clip, "front"), making ? "make" : "stay");
            }
        }
    }
}

TEST_F(FactoryClipTest, SideMachinePartsAndTheHatsYarnFollowTheirSteps) {
    auto gloves = bound("GlovesFactoryBack");
    gloves->startProcessingAnimation();
    // Frame by frame: right makes from 10 and 24, left from 17 and 31, both stay from 38.
    const std::vector<std::pair<int, std::pair<const char*, const char*>>> expected = {
        {9, {"stay", "stay"}}, {10, {"stay", "make"}}, {17, {"make", "make"}},
        {24, {"make", "make"}}, {37, {"make", "make"}}, {38, {"stay", "stay"}}};
    // Catches up to each listed frame before checking it, so the list has to be in ascending
    // order. The inner pairs are left first, then right.
    int frame = 0;
    for (const auto& [at, lr] : expected) {
        while (frame < at) {
            delays.playLoop();
            ++frame;
        }
        SCOPED_TRACE(at);
        EXPECT_EQ(label(*gloves, "left"), lr.first);
        EXPECT_EQ(label(*gloves, "right"), lr.second);
    }

    auto hat = bound("HatFactoryBack");
    hat->startProcessingAnimation();
    for (int f = 1; f <= 45; ++f) {
        delays.playLoop();
        // The yarn has no label to compare; it runs or stands. Its window of frames 25 to 44
        // matches the hat machine's in kSequences.
        EXPECT_EQ(child(*hat, "woolString").isPlaying(), f >= 25 && f < 45) << f;
    }
}

TEST_F(FactoryClipTest, SocksMachineStartsAtOnceAndOnlyTheHatsSecondFrontMoves) {
    auto socks = bound("SocksFactoryBack");
    socks->startProcessingAnimation();
    // No frame has been played yet. A start at 0 takes effect inside startProcessingAnimation()
    // itself, not on the first playLoop().
    for (const char* part : {"left", "right", "center", "front"}) EXPECT_EQ(label(*socks, part), "make") << part;

    auto hatFront = bound("HatFactory2Front");
    EXPECT_EQ(label(*hatFront, "front"), "stay");
    hatFront->startProcessingAnimation();
    for (int f = 1; f <= 50; ++f) {
        delays.playLoop();
        EXPECT_EQ(label(*hatFront, "front"), f >= 39 && f < 45 ? "make" : "stay") << f;
    }
    // The other second-step Fronts have no child to drive and no badge.
    for (const char* name : {"CardiganFactory2Front", "TieFactory2Front", "BagFactory2Front", "CoatFactory2Front"}) {
        auto front = bound(name);
        front->startProcessingAnimation();
        front->refresh();
        EXPECT_EQ(front->getChildByName("front"), nullptr) << name;
        EXPECT_EQ(front->getChildByName("rankIcon"), nullptr) << name;
    }
}

TEST_F(FactoryClipTest, EntryPlaysOnEveryBallWithItsOwnDelayAlsoDuringASequence) {
    auto bag = bound("BagFactoryBack");
    bag->entryAnimation();
    // The ball reacts within the call, while popWool follows ten frames later. The wait for
    // popWool is what can overlap with a running sequence.
    EXPECT_EQ(label(*bag, "wool"), "entry");
    bag->startProcessingAnimation();
    for (int f = 1; f <= 30; ++f) {
        delays.playLoop();
        EXPECT_EQ(label(*bag, "popWool"), f >= 10 ? "show" : "init") << f;
    }
    // A second ball at frame 30: its own 10-frame delay; the running sequence keeps its frames.
    child(*bag, "popWool").gotoAndStop("init");
    // Both children are put back by hand, so that the second entry shows up as a fresh change and
    // not as a leftover of the first.
    child(*bag, "wool").gotoAndPlay("stay");
    bag->entryAnimation();
    EXPECT_EQ(label(*bag, "wool"), "entry");
    // The second ball's delay ends at 30 + 10 = 40. The product still comes out at 57 and is gone
    // at 80, as the bag's row says, counted from the start of the sequence.
    for (int f = 31; f <= 80; ++f) {
        delays.playLoop();
        if (f < 40) {
                EXPECT_EQ(label(*bag, "popWool"), "init") << f;
            }
        if (f == 40) {
                EXPECT_EQ(label(*bag, "popWool"), "show");
            }
        if (f == 57) {
                EXPECT_TRUE(child(*bag, "products/mc").visible());
            }
    }
    EXPECT_FALSE(child(*bag, "products/mc").visible());
    EXPECT_EQ(label(*bag, "wool"), "stay");

    // Second-step Backs never play an entry.
    auto bag2 = bound("BagFactory2Back");
    bag2->entryAnimation();
    EXPECT_EQ(bag2->getChildByName("wool"), nullptr);
}

TEST_F(FactoryClipTest, EveryMemberExistsInTheArtTurnsChildTapsOffAndStaysTheTapTarget) {
    // Twice the fourteen rows of kSequences, since each Back there has a Front.
    ASSERT_EQ(scenes::MainGame::Field::FactoryClipTable::all().size(), 28u);
    for (const auto& recipe : scenes::MainGame::Field::FactoryClipTable::all()) {
        SCOPED_TRACE(recipe.name);
        // Cleared for each recipe, so that a "no child" line found below belongs to this clip.
        platform::Log::clearHistory();
        FactoryClip clip(recipe.name);
        for (const auto& path : recipe.children) EXPECT_NE(scenes::MainGame::Field::ClipChildPath::find(clip, path, "t"), nullptr) << path;
        EXPECT_FALSE(clip.mouseChildren());
        EXPECT_TRUE(clip.mouseEnabled());
        EXPECT_FALSE(logged("no child")) << recipe.name;
    }
}

TEST_F(FactoryClipTest, TheRankBadgeShowsGradeAndLevelClampedToItsFrames) {
    struct Case {
        uint32_t grade, level;
        int frame, num;
        // Whether refresh() is expected to log that a value fell outside the badge.
        bool clamped;
    };
    // Grades run from 1 to 5 and levels from 1 to 100, and both ends are valid without a log line.
    // Values beyond them stick to the nearest frame: 0/0 shows 1 and 1, 9/250 shows 5 and 100.
    const std::vector<Case> cases = {{1, 1, 1, 1, false},  {3, 42, 3, 42, false}, {5, 99, 5, 99, false},
                                     {5, 100, 5, 100, false}, {0, 0, 1, 1, true},  {9, 250, 5, 100, true}};
    auto front = bound("HatFactoryFront");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.grade) + "/" + std::to_string(c.level));
        platform::Log::clearHistory();
        // Written straight into the model, so the badge is read only after refresh() below.
        factory->grade = c.grade;
        factory->level = c.level;
        front->refresh();
        EXPECT_EQ(child(*front, "rankIcon/frame").currentFrame(), c.frame);
        EXPECT_EQ(child(*front, "rankIcon/num").currentFrame(), c.num);
        EXPECT_FALSE(child(*front, "rankIcon/num").isPlaying());
        EXPECT_EQ(logged("outside the badge"), c.clamped);
    }
}

TEST_F(FactoryClipTest, CallsBeforeSetupAndMissingArtAreLoggedAndSkipped) {
    FactoryClip unbound("BagFactoryBack");
    unbound.startProcessingAnimation();
    unbound.entryAnimation();
    FactoryClip front("BagFactoryFront");
    front.refresh();
    EXPECT_TRUE(logged("BagFactoryBack: startProcessingAnimation before setup"));
    EXPECT_TRUE(logged("BagFactoryFront: refresh before setup"));

    auto bag = bound("BagFactoryBack");
    // Takes the machine part out of a clip that is already set up. The sequence must log it and
    // carry on.
    bag->removeChild(bag->getChildByName("front").get());
    bag->startProcessingAnimation();
    // Eighty frames reach the bag's reset, so the product being hidden afterwards shows that the
    // later steps still ran to the end.
    for (int f = 0; f < 80; ++f) delays.playLoop();
    EXPECT_TRUE(logged("BagFactoryBack: the art has no child \"front\""));
    EXPECT_FALSE(child(*bag, "products/mc").visible());

    FactoryClip unknown("NoSuchFactoryBack");
    unknown.setup(factory, &delays);
    unknown.startProcessingAnimation();
    EXPECT_TRUE(logged("NoSuchFactoryBack: no such workshop clip"));
}

TEST_F(FactoryClipTest, StepsDueAfterDisposeOrDestructionDoNothing) {
    auto disposed = bound("CoatFactoryBack");
    auto destroyed = bound("GlovesFactoryBack");
    disposed->startProcessingAnimation();
    disposed->entryAnimation();
    destroyed->startProcessingAnimation();
    destroyed->entryAnimation();
    // After 20 frames the coat's machine has not started (25) and the gloves' machine is already
    // making, so both clips still have steps waiting in the provider.
    for (int f = 0; f < 20; ++f) delays.playLoop();
    disposed->dispose();
    destroyed.reset();
    // Plays past all remaining steps of both sequences. Getting through without touching the
    // destroyed clip is the main check; the disposed one must also stay empty.
    for (int f = 0; f < 100; ++f) delays.playLoop();
    EXPECT_EQ(disposed->numChildren(), 0);
}

}  // namespace
}  // namespace tovinka::testing
