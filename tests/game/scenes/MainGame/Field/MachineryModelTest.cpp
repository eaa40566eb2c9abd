/*
 * Checks that the workshop clips keep time with the workshop model, and that attaching clips
 * leaves the simulation as it was. One test gives every listed workshop its clips, sends a token
 * through its one or two steps and compares the back clip with the model's processing mark frame
 * by frame. The other plays the same farm with and without views and compares a text of the end
 * state. Factories are handed raw clip pointers, so the stage or a local list has to own the clips
 * while they are attached.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MachineryFixture.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/StandardFactory.h"
#include "data/Wool.h"
#include "platform/random/Random.h"
#include "scenes/MainGame/Field/FactoryClip.h"
#include "scenes/MainGame/Field/ShearingShedsFront.h"
#include "scenes/MainGame/Field/WoolFactoryBack.h"
#include "support/FieldFixture.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::Field::FactoryClip;

// The product doubles as the stem of the clip names: "Hat" gives HatFactoryFront and
// HatFactoryBack, and with twoStep also HatFactory2Front and HatFactory2Back.
struct Workshop {
    uint32_t no;
    const char* product;
    bool twoStep;
};
const std::vector<Workshop> kWorkshops = {
    {31, "Socks", false}, {32, "Gloves", false}, {33, "Muffler", false},  {34, "Sweater", false}, {35, "Hat", true},
    {36, "Cardigan", true}, {37, "Tie", true},   {38, "Bag", true},       {39, "Coat", true},
};

// The four clips of a workshop, attached to the model as the field view attaches them.
struct WorkshopClips {
    std::shared_ptr<FactoryClip> front, back, front2, back2;
};

class MachineryModelTest : public MachineryTest {
protected:
    // Returns the owning pointers because setClips gets raw ones. For a one-step workshop front2
    // and back2 stay null and are passed on as null.
    WorkshopClips attach(data::StandardFactory& factory, const Workshop& w) {
        const std::string base = std::string(w.product) + "Factory";
        WorkshopClips clips{std::make_shared<FactoryClip>(base + "Front"), std::make_shared<FactoryClip>(base + "Back"),
                            nullptr, nullptr};
        if (w.twoStep) {
            clips.front2 = std::make_shared<FactoryClip>(base + "2Front");
            clips.back2 = std::make_shared<FactoryClip>(base + "2Back");
        }
        for (const auto& c : {clips.front, clips.back, clips.front2, clips.back2}) {
            if (c) stage->addChild(c);
        }
        factory.setClips(clips.front.get(), clips.back.get(), clips.front2.get(), clips.back2.get());
        factory.update();
        return clips;
    }

    // Field frames until the step's mark clears (its timer fired): the back's product must have come out
    // and still be leaving on the frame before, and the back must be idle on that frame.
    void runStep(data::FieldManager& field, const bool& playing, FactoryClip& back, const std::string& carrier) {
        // The playing parameter refers to the factory's own mark, so the loop sees it clear
        // without asking again. Both flags below describe earlier frames only: a step that did not
        // start at all therefore fails on frame 1, where cameOut is still false.
        bool cameOut = false;
        bool leavingBefore = false;
        for (int frame = 1; frame <= 200; ++frame) {
            // Model first, then the stage, then the comparison. Swapping the two would shift the
            // clips by one frame against the timer, and this test is exact to the frame.
            field.playLoop();
            stage->tickFrame();
            const bool shown = child(back, carrier + "/mc").visible();
            const bool leaving = label(back, carrier) == "move";
            if (!playing) {
                EXPECT_TRUE(cameOut) << back.recipe()->name;
                EXPECT_TRUE(leavingBefore) << back.recipe()->name << " was idle before the timer's frame " << frame;
                EXPECT_FALSE(shown || leaving) << back.recipe()->name << " not idle on the timer's frame " << frame;
                return;
            }
            cameOut = cameOut || shown;
            // Set after the check above, so on the frame the mark clears it still tells about the
            // frame before.
            leavingBefore = leaving && shown;
        }
        ADD_FAILURE() << "the step never ended";
    }
};

TEST_F(MachineryModelTest, EachWorkshopClipIsIdleAgainOnTheFrameItsProductComesOut) {
    FieldWorld world;
    auto& field = world.startNewGame(false);
    for (const auto& w : kWorkshops) {
        SCOPED_TRACE(w.product);
        field.unlockFacility(w.no, 1);
        data::StandardFactory& factory = *field.factoryFromNo(w.no);
        WorkshopClips clips = attach(factory, w);
        // The moving part that holds the product has its own name in the art of workshop 31.
        const std::string carrier = w.no == 31 ? "socks" : "products";

        data::Wool& token = field.getReusableWool();
        token.initialize(1, "ball", true);
        factory.entryWool(&token);
        factory.start();
        runStep(field, factory.isPlayingProcessingAnimation, *clips.back, carrier);
        EXPECT_EQ(token.productType, factory.productType);
        EXPECT_EQ(token.map, factory.exitPoint);

        if (w.twoStep) {
            // After the first step the token lies on the exit point's map; it is taken off before
            // it enters the second step.
            token.removeFromMap();
            factory.entryWool2(&token);
            factory.start2();
            runStep(field, factory.isPlayingProcessing2Animation, *clips.back2, carrier);
            EXPECT_EQ(token.map, factory.exitPoint2);
            EXPECT_TRUE(token.isFinishedProduct);
        }
        factory.removeClips();
    }
}

// Tokens, money and the model's next random draw after a run of the new farm.
std::string runFarm(bool withViews, int frames) {
    // Both runs pass the same number here, so the views are the only difference between them.
    FieldWorld world(11);
    auto& field = world.startNewGame(true);
    field.logEachSale = false;
    // Owns the views until the function returns, since the model is given only raw pointers.
    std::vector<std::shared_ptr<platform::DisplayObject>> keep;
    if (withViews) {
        data::Area& pasture = *field.getAreaFromNo(1);
        auto back = std::make_shared<scenes::MainGame::Field::WoolFactoryBack>(std::make_shared<FakeBall>());
        auto shed = std::make_shared<scenes::MainGame::Field::ShearingShedsFront>();
        pasture.woolFactory.setClips(nullptr, back.get());
        pasture.shearingSheds.setClips(shed.get());
        keep = {back, shed};
    }
    for (const auto& w : kWorkshops) {
        field.unlockFacility(w.no, 1);
        if (!withViews) continue;
        const std::string base = std::string(w.product) + "Factory";
        std::vector<std::shared_ptr<FactoryClip>> clips = {std::make_shared<FactoryClip>(base + "Front"),
                                                           std::make_shared<FactoryClip>(base + "Back")};
        if (w.twoStep) {
            clips.push_back(std::make_shared<FactoryClip>(base + "2Front"));
            clips.push_back(std::make_shared<FactoryClip>(base + "2Back"));
        }
        field.factoryFromNo(w.no)->setClips(clips[0].get(), clips[1].get(), w.twoStep ? clips[2].get() : nullptr,
                                             w.twoStep ? clips[3].get() : nullptr);
        keep.insert(keep.end(), clips.begin(), clips.end());
    }
    for (int f = 0; f < frames; ++f) field.playLoop();
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart, so even a tiny drift in
    // the money changes the text.
    out.precision(17);
    // Drawing once more from the model's generator exposes a view that used up a draw, even if
    // nothing else differs yet.
    out << world.pro->money() << '|' << platform::Random::instance().next() << '|';
    for (const auto& token : field.allWools)
        out << token->v() << ',' << token->h() << ',' << token->pose << ',' << token->productType << ';';
    for (uint32_t no = 1; no <= 5; ++no) field.getAreaFromNo(no)->woolFactory.removeClips();
    // The workshops let go of their clips while keep still owns them.
    for (const auto& w : kWorkshops) field.factoryFromNo(w.no)->removeClips();
    return out.str();
}

TEST_F(MachineryModelTest, AttachingTheClipsLeavesTheSimulationUnchanged) {
    const std::string without = runFarm(false, 4000);
    const std::string with = runFarm(true, 4000);
    EXPECT_EQ(with, without);
    // Two runs in which nothing happened would also be equal, so the text must show that wool was
    // processed.
    EXPECT_NE(without.find("ball"), std::string::npos) << "the run made no balls";
}

}  // namespace
}  // namespace tovinka::testing
