/*
 * Checks the order and pace at which queued sheep land on the farm: new kinds, mixed sheep and
 * returning sheep, with a popup after the new kinds. A test fills the queues in pro_, calls
 * makeAddSheepList to prepare them, then steps playLoop through runFrames. SheepArrivals asks the
 * fake stage to place a sheep and then reports it as landed, and the stage notes the frame. The
 * expected numbers follow from the spacing, 16 frames for new kinds and 6 for the others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Pro.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Sheep.h"
#include "scenes/MainGame/SheepArrivals.h"
#include "support/ProFixture.h"

namespace tovinka::testing {
namespace {

using scenes::MainGame::SheepArrivals;

// A farm screen that records every landing by frame; the field has room for `room` more sheep and
// every placed sheep lands in pasture 1, or pasture 2 for the kinds listed in `secondPasture`.
class FakeStage : public SheepArrivals::IFStage {
public:
    struct Landing {
        int frame;
        uint32_t no;
        bool isGrown;
        bool landOn;
        uint32_t delay;
        bool glide;
        bool operator==(const Landing&) const = default;
    };

    // Kinds 1 to 130 exist here, so 0, 777 and 9999 serve as unknown ones in the tests.
    bool isKnownSheep(uint32_t no) const override { return no >= 1 && no <= 130; }
    bool isShowingPopup() const override { return popupShowing; }
    bool holdsReturningSheep() const override { return holdsReturning; }
    // Uses up one place and starts a landing record that sheepLanded completes. It reads manager
    // and the pastures, so useField must have run on this stage before the first sheep is placed.
    data::Sheep* placeSheep(uint32_t no, bool isGrown, bool landOn, uint32_t delay) override {
        // Null is the answer for a full field, and it has to come before anything is recorded so
        // that a refused sheep leaves no trace.
        if (room == 0) return nullptr;
        --room;
        auto sheep = std::make_unique<data::Sheep>(*manager);
        sheep->no = no;
        sheep->area = secondPasture.count(no) ? pasture2 : pasture1;
        pending = Landing{frame, no, isGrown, landOn, delay, false};
        placed.push_back(std::move(sheep));
        // The stage owns the sheep through unique pointers, so the returned address stays valid
        // when the vector grows.
        return placed.back().get();
    }
    void sheepLanded(data::Sheep&, bool glide) override {
        // There is one pending record, so this must be called for a sheep before the next one is
        // placed; otherwise the earlier landing would be overwritten.
        pending.glide = glide;
        landings.push_back(pending);
    }
    void showNewSheepPop(std::vector<SheepArrivals::Row>& rows) override {
        // Holds the frame of the latest request and -1 before the first, so a second request would
        // show as a changed number.
        popupAskedAt = frame;
        popupRows = rows;
    }
    void setCameraTouch(bool enabled) override { cameraTouch = enabled; }

    int frame = 0;
    uint32_t room = 1000;
    bool popupShowing = false;
    bool holdsReturning = false;
    bool cameraTouch = true;
    int popupAskedAt = -1;
    std::set<uint32_t> secondPasture;
    std::vector<SheepArrivals::Row> popupRows;
    std::vector<Landing> landings;
    std::vector<std::unique_ptr<data::Sheep>> placed;
    data::FieldManager* manager = nullptr;
    data::Area* pasture1 = nullptr;
    data::Area* pasture2 = nullptr;

private:
    Landing pending{};
};

class SheepArrivalsTest : public ProFixture {
protected:
    void SetUp() override {
        ProFixture::SetUp();
        startGameManager();
        stage = std::make_unique<FakeStage>();
        useField(*stage);
        arrivals = std::make_unique<SheepArrivals>(*pro_, *stage);
    }
    void TearDown() override {
        // The arrivals hold a reference to the stage and to pro_, so they go first, then the
        // stage, and the base fixture last.
        arrivals.reset();
        stage.reset();
        ProFixture::TearDown();
    }
    void useField(FakeStage& fake) {
        fake.manager = gameManager_->fieldManager.get();
        fake.pasture1 = fake.manager->getAreaFromNo(1);
        fake.pasture2 = fake.manager->getAreaFromNo(2);
    }
    // Frames 1 … n of the farm's loop, counted from the one that the start runs at once.
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // The frame number is raised before the step, so a landing carries the number of the
            // step that caused it, beginning with 1.
            ++stage->frame;
            arrivals->playLoop();
        }
    }
    std::vector<int> landingFrames() const {
        std::vector<int> frames;
        for (const auto& landing : stage->landings) frames.push_back(landing.frame);
        return frames;
    }

    std::unique_ptr<FakeStage> stage;
    std::unique_ptr<SheepArrivals> arrivals;
};

// The pace of the three situations, frame by frame, from a counter at 10 and no popups in the way.
TEST_F(SheepArrivalsTest, NewKindsLandEvery16FramesThenThePopupThenTheReturningSheep) {
    pro_->sheepLists().replace(SheepLists::Arrival::NewKind, {9, 3, 5});
    pro_->sheepLists().replace(SheepLists::Place::Waiting,
                               {data::SheepData(20, true), data::SheepData(21, false)});
    arrivals->makeAddSheepList();
    EXPECT_TRUE(arrivals->isGuardButton());
    EXPECT_FALSE(stage->cameraTouch);
    // With the counter starting at 10, the first landing comes after 6 frames and the others 16
    // apart: 6, 22, 38. The popup is asked for one more interval later, at 38 + 16 = 54.
    runFrames(54);
    EXPECT_EQ(landingFrames(), (std::vector<int>{6, 22, 38}));
    // Lowest kind first, each with a glide, grown, landing shown after 8 frames.
    EXPECT_EQ(stage->landings[0], (FakeStage::Landing{6, 3, true, true, 8, true}));
    EXPECT_EQ(stage->landings[1].no, 5u);
    EXPECT_EQ(stage->landings[2].no, 9u);
    EXPECT_EQ(stage->popupAskedAt, 54);
    // The farm shows the popup 10 frames later; nothing lands while it shows.
    runFrames(10);
    stage->popupShowing = true;
    stage->holdsReturning = true;
    // The returning queue holds two sheep all this time, so the unchanged count shows that they
    // wait for the popup to close.
    runFrames(40);
    EXPECT_EQ(stage->landings.size(), 3u);
    EXPECT_EQ(stage->popupAskedAt, 54);
    // The frame in which it has closed: its close runs first, then the steps.
    ++stage->frame;
    stage->popupShowing = false;
    stage->holdsReturning = false;
    // The frame is stepped by hand because the close has to come between raising the number and
    // playLoop. That lets the first returning sheep land in this very frame, 54 + 10 + 40 + 1 =
    // 105, and the next at 111.
    arrivals->newSheepPopClosed();
    arrivals->playLoop();
    const int closedAt = stage->frame;
    EXPECT_FALSE(arrivals->isGuardButton());
    EXPECT_TRUE(stage->cameraTouch);
    runFrames(20);
    EXPECT_EQ(landingFrames(), (std::vector<int>{6, 22, 38, closedAt, closedAt + 6}));
    // The returning sheep come from the end, with their own grown flag and no glide.
    EXPECT_EQ(stage->landings[3], (FakeStage::Landing{closedAt, 21, false, true, 0, false}));
    EXPECT_EQ(stage->landings[4].no, 20u);
    EXPECT_TRUE(arrivals->isAllFinished());
    EXPECT_TRUE(pro_->sheepLists().empty(SheepLists::Arrival::NewKind));
    EXPECT_TRUE(pro_->sheepLists().empty(SheepLists::Place::Waiting));
}

TEST_F(SheepArrivalsTest, MixedSheepLandEvery6FramesAndTheReturningSheepAfterThem) {
    pro_->sheepLists().replace(SheepLists::Arrival::MixedKind, {7, 8, 9});
    pro_->sheepLists().replace(SheepLists::Place::Waiting, {data::SheepData(4, true)});
    arrivals->makeAddSheepList();
    EXPECT_FALSE(arrivals->isGuardButton());
    // Mixed sheep do not wait for popups; returning sheep wait for none here.
    stage->popupShowing = true;
    // The mixed queue is taken from its end, so 9 lands first, at frame 1, then 8 at 7 and 7 at
    // 13. The returning sheep follows 11 frames after the last of them, at 24.
    runFrames(30);
    EXPECT_EQ(landingFrames(), (std::vector<int>{1, 7, 13, 24}));
    EXPECT_EQ(stage->landings[0], (FakeStage::Landing{1, 9, true, true, 8, true}));
    EXPECT_EQ(stage->landings[3], (FakeStage::Landing{24, 4, true, true, 0, false}));
}

TEST_F(SheepArrivalsTest, ReturningSheepAloneLandFromTheFirstFrameAndWaitForTheIdlePopup) {
    pro_->sheepLists().replace(
        SheepLists::Place::Waiting,
        {data::SheepData(1, true), data::SheepData(2, true), data::SheepData(3, true)});
    arrivals->makeAddSheepList();
    runFrames(1);
    // Frames 2 to 21 are held and do not count toward the pace. The next sheep lands on the sixth
    // free frame, 21 + 6 = 27, and the last one at 33.
    stage->holdsReturning = true;
    runFrames(20);
    EXPECT_EQ(landingFrames(), (std::vector<int>{1}));
    stage->holdsReturning = false;
    runFrames(20);
    EXPECT_EQ(landingFrames(), (std::vector<int>{1, 27, 33}));
}

// Mixed sheep do not get a turn of their own when new kinds are waiting: makeAddSheepList moves
// them into the returning queue before the first frame runs.
TEST_F(SheepArrivalsTest, WithNewKindsQueuedMixedSheepComeAfterThePopupAsReturningSheep) {
    pro_->sheepLists().replace(SheepLists::Arrival::NewKind, {50});
    pro_->sheepLists().replace(SheepLists::Arrival::MixedKind, {61, 62});
    pro_->sheepLists().replace(SheepLists::Place::Waiting, {data::SheepData(70, false)});
    arrivals->makeAddSheepList();
    EXPECT_TRUE(pro_->sheepLists().empty(SheepLists::Arrival::MixedKind));
    // Moved from the end of the mixed queue onto the end of the returning queue, as grown sheep.
    EXPECT_EQ(pro_->sheepLists().records(SheepLists::Place::Waiting),
              (std::vector<data::SheepData>{data::SheepData(70, false), data::SheepData(62, true),
                                            data::SheepData(61, true)}));
    // The single new kind lands at 6 and the popup is asked for 16 frames later, so 40 frames pass
    // both. Nothing else may land until newSheepPopClosed is called.
    runFrames(40);
    ASSERT_EQ(stage->landings.size(), 1u);
    arrivals->newSheepPopClosed();
    runFrames(20);
    ASSERT_EQ(stage->landings.size(), 4u);
    // Taking from the end gives 61, 62, 70, so the mixed sheep come in their original order and
    // ahead of the one that was already waiting.
    EXPECT_EQ(stage->landings[1].no, 61u);
    EXPECT_FALSE(stage->landings[1].glide);
}

TEST_F(SheepArrivalsTest, OneRowPerKindWithTheFirstPasture) {
    pro_->sheepLists().replace(SheepLists::Arrival::NewKind, {12, 12, 40});
    stage->room = 3;
    arrivals->makeAddSheepList();
    // The first 12 lands in pasture 1, the second in pasture 2; the row keeps the first.
    runFrames(6);
    // Set between the two landings of kind 12, which come at frames 6 and 22, so the same kind
    // reaches both pastures. Kind 40 then lands in pasture 1 at 38.
    stage->secondPasture = {12};
    runFrames(60);
    EXPECT_EQ(stage->landings.size(), 3u);
    EXPECT_EQ(stage->popupRows, (std::vector<SheepArrivals::Row>{{12, 1}, {40, 1}}));
}

// An entry leaves its queue only once placed; a queue whose sheep finds no room ends for this visit.
TEST_F(SheepArrivalsTest, ASheepWithoutRoomStaysQueuedAndItsQueueEnds) {
    struct Case {
        const char* name;
        std::vector<uint32_t> newKinds;
        std::vector<uint32_t> mixed;
        std::vector<data::SheepData> returning;
    };
    const std::vector<Case> cases = {
        {"new kinds", {3, 4, 5}, {}, {}},
        {"mixed", {}, {6, 7, 8}, {}},
        {"returning", {}, {}, {data::SheepData(9, true), data::SheepData(10, false), data::SheepData(11, true)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three queues are replaced for each case, because the one before leaves two sheep
        // behind on purpose.
        pro_->sheepLists().replace(SheepLists::Arrival::NewKind, c.newKinds);
        pro_->sheepLists().replace(SheepLists::Arrival::MixedKind, c.mixed);
        pro_->sheepLists().replace(SheepLists::Place::Waiting, c.returning);
        stage = std::make_unique<FakeStage>();
        useField(*stage);
        // With a single place, the first sheep lands and the second is refused. Two of the three
        // entries must therefore remain, whichever queue they were in.
        stage->room = 1;
        arrivals = std::make_unique<SheepArrivals>(*pro_, *stage);
        arrivals->makeAddSheepList();
        runFrames(120);
        EXPECT_EQ(stage->landings.size(), 1u);
        EXPECT_EQ(pro_->sheepLists().size(SheepLists::Arrival::NewKind) +
                      pro_->sheepLists().size(SheepLists::Arrival::MixedKind) +
                      pro_->sheepLists().size(SheepLists::Place::Waiting),
                  2u);
        if (!c.newKinds.empty()) {
            // The popup comes with the kinds placed; the guard holds until it has closed.
            EXPECT_EQ(stage->popupRows.size(), 1u);
            // New kinds are kept from highest to lowest, so taking from the end gives the lowest
            // first: 3 has landed, and 5 and 4 remain.
            EXPECT_EQ(pro_->sheepLists().kinds(SheepLists::Arrival::NewKind), (std::vector<uint32_t>{5, 4}));
            // The popup must be closed before the check below, as the new kinds are not finished
            // until then even though no more of them can land.
            arrivals->newSheepPopClosed();
        } else if (!c.mixed.empty()) {
            EXPECT_EQ(pro_->sheepLists().kinds(SheepLists::Arrival::MixedKind),
                      (std::vector<uint32_t>{6, 7}));
        } else {
            EXPECT_EQ(pro_->sheepLists().records(SheepLists::Place::Waiting),
                      (std::vector<data::SheepData>{data::SheepData(9, true), data::SheepData(10, false)}));
        }
        // Finished means that the queues have ended for this visit, not that they are empty.
        EXPECT_TRUE(arrivals->isAllFinished());
    }
}

TEST_F(SheepArrivalsTest, UnknownKindsAreDroppedFromEveryQueue) {
    pro_->sheepLists().replace(SheepLists::Arrival::NewKind, {5, 9999});
    pro_->sheepLists().replace(SheepLists::Arrival::MixedKind, {0});
    pro_->sheepLists().replace(SheepLists::Place::Waiting,
                               {data::SheepData(777, true), data::SheepData(6, true)});
    // The cleaning happens in this call, so the checks need no frames. The unknown mixed kind 0
    // would have been moved to the returning queue because a new kind is waiting, and its absence
    // there shows that it was dropped.
    arrivals->makeAddSheepList();
    EXPECT_EQ(pro_->sheepLists().kinds(SheepLists::Arrival::NewKind), (std::vector<uint32_t>{5}));
    EXPECT_EQ(pro_->sheepLists().records(SheepLists::Place::Waiting),
              (std::vector<data::SheepData>{data::SheepData(6, true)}));
}

TEST_F(SheepArrivalsTest, NothingArrivesWhenAllQueuesAreMarkedDone) {
    pro_->sheepLists().replace(SheepLists::Place::Waiting, {data::SheepData(6, true)});
    pro_->sheepLists().replace(SheepLists::Arrival::NewKind, {7});
    // Takes the place of makeAddSheepList: the filled queues are left alone, no sheep lands in 60
    // frames and the buttons are not guarded.
    arrivals->markAllDone();
    runFrames(60);
    EXPECT_TRUE(stage->landings.empty());
    EXPECT_FALSE(arrivals->isGuardButton());
}

TEST_F(SheepArrivalsTest, LeavingPlacesEachReturningRecordWithItsOwnFlagAndKeepsTheUnplaced) {
    pro_->sheepLists().replace(
        SheepLists::Place::Waiting,
        {data::SheepData(1, false), data::SheepData(2, true), data::SheepData(3, false)});
    std::vector<std::pair<uint32_t, bool>> placed;
    int room = 2;
    // The callback answers whether the sheep found a place. Records are offered from the end, so 3
    // and 2 are placed with their own flags, and the first refusal leaves 1 in the queue.
    SheepArrivals::flushReturningSheep(*pro_, [&](uint32_t no, bool isGrown) {
        if (room == 0) return false;
        --room;
        placed.emplace_back(no, isGrown);
        return true;
    });
    EXPECT_EQ(placed, (std::vector<std::pair<uint32_t, bool>>{{3, false}, {2, true}}));
    EXPECT_EQ(pro_->sheepLists().records(SheepLists::Place::Waiting),
              (std::vector<data::SheepData>{data::SheepData(1, false)}));
}

}  // namespace
}  // namespace tovinka::testing
