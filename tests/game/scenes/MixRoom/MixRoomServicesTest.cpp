#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "platform/display/MovieClip.h"
#include "platform/random/Random.h"
#include "scenes/MixRoom/MixResultPop/MixResultPop.h"
#include "scenes/MixRoom/MixRoomScene.h"
#include "support/SceneFixture.h"

namespace tovinka::testing {
namespace {

using data::SheepData;
using scenes::MixRoom::MixRoomScene;

// The mix room built from a bundle of services with no root: the sheep it mixes come from the handed
// player state, the mix lands there, and leaving asks the handed scene changer for the farm.
class MixRoomServicesTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        platform::Random::instance().seed(1);
    }

    Pro& pro() { return *bundle->pro; }

    // The room with two sheep in the machine and two in the ball, every kind already caught so that
    // the mix shows its result straight away; played until its buttons take taps.
    std::shared_ptr<MixRoomScene> readyRoom() {
        for (uint32_t no = 1; no <= pro().maxSheepNo(); ++no) pro().addCapturedSheepCount(no, 1);
        pro().sheepLists().replace(SheepLists::Place::Cage, {});
        pro().sheepLists().replace(SheepLists::Place::MixMachine, {SheepData(3, true), SheepData(4, true)});
        pro().sheepLists().replace(SheepLists::Place::MixBall, {SheepData(5, true), SheepData(6, true)});
        pro().captures().setMixRollCount(0);
        pro().progress().setFinished(Tutorial::Mix, true);
        auto room = start<MixRoomScene>();
        for (int i = 0; i < 400 && !room->isReady(); ++i) frame();
        EXPECT_TRUE(room->isReady());
        return room;
    }
    std::shared_ptr<platform::MovieClip> confirmButton(const MixRoomScene& room, const char* name) {
        auto face = room.part("mixConfirmPop")->getChildAs<platform::MovieClip>("mc");
        return face ? face->getChildAs<platform::MovieClip>(name) : nullptr;
    }
};

TEST_F(MixRoomServicesTest, TheBackButtonAsksTheHandedChangerForTheFarm) {
    ASSERT_EQ(Main::getInstance(), nullptr);
    auto room = readyRoom();
    EXPECT_EQ(room->walkers().size(), 2u);
    EXPECT_TRUE(room->hasSheepBall());
    tap(room->part("backButton"));
    EXPECT_EQ(bundle->scenesAsked.asked, std::vector<system::SceneType>{"GameScene"});
    EXPECT_EQ(Main::getInstance(), nullptr);
}

TEST_F(MixRoomServicesTest, AMixLandsInTheHandedPlayerStateAndItsResultLeadsToTheFarm) {
    auto room = readyRoom();
    const uint32_t kind = room->resultSheep();
    const uint32_t caughtBefore = pro().capturedTotalSheepCountBy(kind);
    const uint32_t mixesBefore = pro().records().total(Total::Mix);
    tap(room->part("mixButton"));
    tap(confirmButton(*room, "yesButton"));
    for (int i = 0; i < 300 && !room->resultPop(); ++i) frame();
    ASSERT_NE(room->resultPop(), nullptr);
    EXPECT_EQ(pro().capturedTotalSheepCountBy(kind), caughtBefore + 1);
    EXPECT_EQ(pro().records().total(Total::Mix), mixesBefore + 1);
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::MixBall));
    EXPECT_TRUE(pro().sheepLists().empty(SheepLists::Place::MixMachine));
    EXPECT_EQ(room->resultPop()->usedSheep().size(), 4u);
    // The mix was saved into the handed store.
    EXPECT_EQ(bundle->store->data["totalMixCount"].toInt(), static_cast<int32_t>(mixesBefore + 1));
    EXPECT_TRUE(bundle->scenesAsked.asked.empty());

    const auto pop = room->resultPop();
    for (int i = 0; i < 200 && !pop->part("closeButton")->visible(); ++i) frame();
    frames(60);
    tap(pop->part("closeButton"));
    for (int i = 0; i < 200 && bundle->scenesAsked.asked.empty(); ++i) frame();
    EXPECT_EQ(bundle->scenesAsked.asked, std::vector<system::SceneType>{"GameScene"});
}

}  // namespace
}  // namespace tovinka::testing
