/*
 * Steps a small field frame by frame to check when the wool factory, the shearing shed and the
 * workshops take tokens or sheep in and let them out, and what they tell their clips. FacilityTest
 * keeps its own frame counter and list of tokens, so a test can compare the frame of an event with
 * the frame of entry plus the processing time. WorkshopTest adds a one-way road and a helper that
 * measures a token's stay. Fake clips count the calls they get, which shows the effect of binding
 * and removing them.
 */
#include <gtest/gtest.h>

#include <map>

#include "ProductionFixture.h"
#include "data/IFShearingShedsClip.h"
#include "data/ShearingSheds.h"
#include "data/Sheep.h"
#include "data/StandardFactory.h"
#include "data/WoolFactory.h"
#include "support/FakeFieldViews.h"

namespace tovinka::testing {
namespace {

using data::Wool;
using Cell = std::pair<int32_t, int32_t>;

// Frames counted as the field counts them: the field's delays tick first, then the tokens step.
class FacilityTest : public ProductionFixture {
protected:
    // The counter goes up first, so a callback fired during this frame records this frame's
    // number. Ticking delays before tokens lets a token released by a delay take its step in the
    // same frame.
    void frame() {
        ++frameNo;
        field_->delayProvider.playLoop();
        for (Wool* token : tokens) token->playLoop();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Places a ball at row v, column h and registers it so that frame() steps it. The list only
    // points at tokens.
    Wool& newToken(int32_t v, int32_t h, uint32_t sheepNo = 3) {
        Wool& token = tokenAt(v, h, "ball", sheepNo);
        tokens.push_back(&token);
        return token;
    }

    int frameNo = 0;
    std::vector<Wool*> tokens;
};

TEST_F(FacilityTest, WoolFactoryPutsEachTokenOutSixtyThreeFramesAfterItsOwnEntryOldestFirst) {
    loadGrid({"#####", "#...#", "#####"});
    data::WoolFactory factory(*field_, 21);
    factory.initialize(data::WoolFactory::PROCESSING_FRAME, {{{1, 1}, {1, 3}}});
    std::vector<std::pair<int, uint32_t>> out;
    // Notes the frame and kind of each token put out, which lets one comparison check both timing
    // and order.
    factory.processingFinishedCallback = [&](Wool* token) { out.emplace_back(frameNo, token->sheepNo); };

    // Entries in frames 10, 10, 10 and 15 (during the tokens' step, after the delays).
    frames(10);
    // These three enter at frame 10 and are due at 10 + 63 = 73. The fourth enters at frame 15 and
    // is due at 78, so a factory with one common timer would fail here.
    for (uint32_t kind : {1u, 2u, 3u}) factory.entryWool(&newToken(1, 2, kind));
    EXPECT_EQ(tokens[0]->factoryNo, 21u);
    frames(5);
    factory.entryWool(&newToken(1, 2, 4));
    EXPECT_TRUE(factory.shouldContinuousProcessing());
    // Brings the counter to 15 + 57 = 72, one frame before the first tokens are due; the single
    // frame after it must release all three.
    frames(57);
    EXPECT_TRUE(out.empty());
    frames(1);
    EXPECT_EQ(out, (std::vector<std::pair<int, uint32_t>>{{73, 1}, {73, 2}, {73, 3}}));
    EXPECT_EQ(tokens[0]->factoryNo, 21u) << "the pasture's callback clears the holder number";
    EXPECT_FALSE(factory.shouldContinuousProcessing()) << "one token left";
    frames(5);
    EXPECT_EQ(out.back(), (std::pair<int, uint32_t>{78, 4}));
    EXPECT_EQ(factory.woolCount(), 0u);
}

TEST_F(FacilityTest, WoolFactoryClipsAreBoundPlayedAndDisposedButChangeNothing) {
    loadGrid({"#####", "#...#", "#####"});
    data::WoolFactory factory(*field_, 22);
    factory.initialize(63, {{{1, 1}, {1, 3}}});
    FakeWoolFactoryClip back;
    // Only the back clip is given, so the factory also has to cope with a missing front clip.
    factory.setClips(nullptr, &back);
    EXPECT_EQ(back.factory, &factory);
    factory.playLoop();
    factory.entryWool(&newToken(1, 2, 9));
    EXPECT_EQ(back.cycles, std::vector<uint32_t>{9});
    EXPECT_EQ(back.frames, 1);
    factory.removeClips();
    EXPECT_EQ(back.disposed, 1);
    EXPECT_EQ(factory.mcBack, nullptr);
    // A token entering after removal must not reach the old clip, so its count of cycles stays at
    // one.
    factory.entryWool(&newToken(1, 2, 8));
    EXPECT_EQ(back.cycles.size(), 1u);
}

TEST_F(FacilityTest, ShedRecordsWhoIsInsideAndBleatsOnlyWithItsClip) {
    loadGrid({"#####", "#...#", "#####"});
    data::ShearingSheds shed(*field_, 11);
    shed.initialize({{{1, 1}, {1, 2}, {1, 3}}});
    // Wool comes out at the last of the points passed to initialize.
    EXPECT_EQ(shed.woolOutputPoint, &tile(1, 3));
    data::Sheep sheep(*field_, &tile(1, 1));
    shed.entrySheep(&sheep);
    EXPECT_EQ(sheep.locationNo, 11u);
    shed.exitSheep(&sheep);
    EXPECT_EQ(sheep.locationNo, 0u);
    // A number belonging to some other place, on a sheep this shed does not hold.
    sheep.locationNo = 12;
    shed.exitSheep(&sheep);  // not inside: only the number changes
    EXPECT_EQ(sheep.locationNo, 0u);
    EXPECT_EQ(shed.sheepCount(), 0u);
    shed.showBleat();
    FakeShedClip clip;
    shed.setClips(&clip);
    shed.showBleat();
    shed.removeClips();
    shed.showBleat();
    // Three bleats were asked for, but only the one between setClips and removeClips reached the
    // clip.
    EXPECT_EQ(clip.bleats, 1);
    sheep.dispose();
}

// A lane of forced road: a ball enters the workshop at (1, 2) and comes out at (1, 5); a two-step
// workshop's second step lies at (1, 7) and (1, 9).
class WorkshopTest : public FacilityTest {
protected:
    void SetUp() override {
        FacilityTest::SetUp();
        // The road runs one way through columns 1 to 11, so a ball placed at (1, 1) reaches the
        // workshop's entry with its first step.
        loadGrid({"#############", "#>>>>>>>>>>>#", "#############"});
    }
    // A second step exists only when frames2 is above zero; that adds its entry and exit points
    // and sets the constructor's last argument. The points go in as entry then exit, step by step.
    std::unique_ptr<data::StandardFactory> workshop(uint32_t no, std::string_view product, uint32_t frames1,
                                                    uint32_t frames2 = 0) {
        auto factory = std::make_unique<data::StandardFactory>(*field_, no, product, frames2 > 0);
        std::vector<data::FieldMapData::Point> maps = {{1, 2}, {1, 5}};
        if (frames2 > 0) maps.insert(maps.end(), {{1, 7}, {1, 9}});
        factory->initialize(frames1, frames2, maps);
        return factory;
    }
    // Frames until the token is next inside (factoryNo set) and next outside again, from now.
    std::pair<int, int> passage(const Wool& token, uint32_t no) {
        // Minus one marks an event not seen yet. The loop gives up after 400 frames, so a token
        // that never leaves yields -1 as its exit and the caller's difference no longer matches.
        // Called again, it measures the next stay, which is how the second step is timed.
        int in = -1;
        for (int i = 0; i < 400; ++i) {
            frame();
            if (in < 0 && token.factoryNo == no) in = frameNo;
            if (in >= 0 && token.factoryNo == 0) return {in, frameNo};
        }
        return {in, -1};
    }
};

TEST_F(WorkshopTest, EachWorkshopPutsItsProductOutAfterItsStepTimes) {
    struct Case {
        uint32_t no;
        std::string_view product;
        uint32_t step1, step2;
    };
    const std::vector<Case> cases = {{31, "socks", 72, 0},   {32, "gloves", 76, 0}, {33, "muffler", 72, 0},
                                     {34, "sweater", 72, 0}, {35, "hat", 72, 72},   {36, "cardigan", 72, 72},
                                     {37, "tie", 72, 66},    {38, "bag", 80, 77},   {39, "coat", 78, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        loadGrid({"#############", "#>>>>>>>>>>>#", "#############"});
        // Drops the previous case's token so that frame() no longer steps it.
        tokens.clear();
        auto factory = workshop(c.no, c.product, c.step1, c.step2);
        factory->update(2, 3);
        Wool& token = newToken(1, 1);
        const auto [in, out] = passage(token, c.no);
        // Only the difference is checked, because frameNo keeps running from one case to the next.
        EXPECT_EQ(out - in, static_cast<int>(c.step1));
        EXPECT_EQ(at(token), (Cell(1, 5)));
        EXPECT_EQ(token.productType, c.product);
        EXPECT_EQ(token.isFinishedProduct, c.step2 == 0);
        EXPECT_EQ(token.processedFactoryNo, static_cast<int32_t>(c.no));
        EXPECT_EQ(token.processedFactoryLevel, 2);
        EXPECT_EQ(token.processedFactoryGrade, 3);
        EXPECT_EQ(token.pose, Wool::POSE_WALK) << "out on its finishing frame, walking on";
        // One-step products are finished here; the others walk on to the second entry at (1, 7).
        if (c.step2 == 0) continue;
        const auto [in2, out2] = passage(token, c.no);
        EXPECT_EQ(out2 - in2, static_cast<int>(c.step2));
        EXPECT_EQ(at(token), (Cell(1, 9)));
        EXPECT_TRUE(token.isFinishedProduct);
    }
}

TEST_F(WorkshopTest, TwoTokensInOneWorkshopEachTakeTheirOwnTimeAndTheMachineStartsOnce) {
    auto socks = workshop(31, "socks", 72);
    FakeFactoryClip front, back;
    socks->setClips(&front, &back);
    socks->update(1, 1);
    EXPECT_EQ(front.count("refresh"), 1u);
    Wool& first = newToken(1, 1);
    frames(10);
    Wool& second = newToken(1, 1);
    const int firstIn = 13;  // one frame to decide, twelve to step onto the entry tile
    std::map<const Wool*, int> outAt;
    // Runs from frame 11 to frame 130. The first token is due at 13 + 72 = 85 and the second,
    // placed ten frames later, at 95.
    for (int i = 0; i < 120; ++i) {
        frame();
        for (const Wool* token : {&first, &second}) {
            // Records only the first frame in which the token is seen as a product; later frames
            // must not overwrite it.
            if (!outAt.count(token) && token->productType == "socks") outAt[token] = frameNo;
        }
    }
    EXPECT_EQ(outAt[&first], firstIn + 72);
    EXPECT_EQ(outAt[&second], firstIn + 10 + 72);
    EXPECT_EQ(back.count("entry"), 2u);
    // The second token enters at frame 23 while the first is still inside, so the running machine
    // is not started again, although both entries are reported.
    EXPECT_EQ(back.count("processing"), 1u);
    EXPECT_EQ(front.count("processing"), 1u);
    EXPECT_FALSE(socks->isPlayingProcessingAnimation);
    socks->removeClips();
    EXPECT_EQ(front.count("dispose"), 1u);
    EXPECT_EQ(back.count("dispose"), 1u);
}

TEST_F(WorkshopTest, TheMachineStartsAgainForATokenAfterAnEarlierOneFinished) {
    auto socks = workshop(31, "socks", 72);
    FakeFactoryClip front, back;
    socks->setClips(&front, &back);
    socks->update(1, 1);
    newToken(1, 1);
    // The first token leaves at frame 85 and the second, placed at 80, enters at 93. The workshop
    // is empty in between, so the machine has to start a second time.
    frames(80);
    newToken(1, 1);
    frames(100);
    EXPECT_EQ(back.count("processing"), 2u);
}

TEST_F(WorkshopTest, ARankUpWhileATokenIsInsideCountsForIt) {
    auto hat = workshop(35, "hat", 72, 72);
    hat->update(3, 1);
    Wool& token = newToken(1, 1);
    // At frame 40 the token is in its first step, which began at 13 and ends at 85.
    frames(40);
    EXPECT_EQ(token.factoryNo, 35u);
    // Raises the level and leaves the grade alone, since zero means keep. The token must carry 4
    // and 1 when it comes out, not the 3 it entered under.
    hat->update(4, 0);
    frames(60);
    EXPECT_EQ(token.processedFactoryLevel, 4);
    EXPECT_EQ(token.processedFactoryGrade, 1);
}

TEST_F(WorkshopTest, AClosedWorkshopLetsBallsWalkPast) {
    auto socks = workshop(31, "socks", 72);
    socks->update();
    EXPECT_FALSE(socks->isUnlocked());
    Wool& token = newToken(1, 1);
    // Thirteen frames take the ball to (1, 2), then eight more tiles at twelve frames each take it
    // to (1, 10), past both the entry and the exit without a stop.
    frames(13 + 12 * 8);
    EXPECT_EQ(at(token), (Cell(1, 10)));
    EXPECT_EQ(token.productType, "ball");
    EXPECT_EQ(token.processedFactoryNo, -1);
}

TEST_F(WorkshopTest, UpdateWithoutValuesKeepsLevelAndGradeAndRefreshesTheClips) {
    // Has to come before the workshop is built, because initialize copies the level from there.
    pro_->updateFactoryLevel(32, 2);
    auto gloves = workshop(32, "gloves", 76);
    EXPECT_EQ(gloves->level, 2u) << "initialize reads the player state";
    // Done before the clips are bound, so it does not add to their refresh counts below.
    gloves->update(0, 4);
    FakeFactoryClip front, back;
    gloves->setClips(&front, &back);
    EXPECT_EQ(front.factory, gloves.get());
    gloves->update(0, 0);
    EXPECT_EQ(gloves->level, 2u);
    EXPECT_EQ(gloves->grade, 4u);
    // One refresh, from the update that changed nothing; binding the clips does not refresh them
    // by itself.
    EXPECT_EQ(front.count("refresh"), 1u);
    EXPECT_EQ(back.count("refresh"), 1u);
    gloves->playLoop();
    EXPECT_EQ(front.frames, 1);
    EXPECT_EQ(back.frames, 1);
}

}  // namespace
}  // namespace tovinka::testing
