#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "data/Wool.h"
#include "data/WoolData.h"
#include "support/ProFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "system/SaveValue.h"

namespace tovinka::testing {
namespace {

using data::Master::Master;
using FieldRestartTest = ProFixture;

std::map<uint32_t, uint32_t> sheepPerPasture(const data::FieldManager& field) {
    std::map<uint32_t, uint32_t> counts;
    for (const data::Area* area : field.areaList) counts[area->areaNo] = area->sheepCount();
    return counts;
}

// Twenty minutes of play on the farm with the real frame loop and timer, a quit, and a new start on the
// same storage: the next run reads back exactly the field that was saved and rebuilds every sheep in
// its pasture.
TEST_F(FieldRestartTest, TwentyMinutesOfPlayThenARestartOnTheSameStorageBringTheFarmBack) {
    pro_->loadSavedData();
    startPlay();
    pro_->updateAreaLevel(Master::FIRST_AREA, 2);
    gameManager_->fieldManager->updateArea(Master::FIRST_AREA);
    gameManager_->fieldManager->unlockFacility(Master::SOCKS_FACTORY, 1);
    for (uint32_t kind = 2; kind <= 12; ++kind)
        ASSERT_NE(gameManager_->fieldManager->addSheep(kind, false), nullptr);
    auto& clock = platform::Clock::instance();
    auto& timers = platform::TimerQueue::instance();
    for (int frame = 0; frame < 30 * 60 * 20; ++frame) {
        clock.advance(1000 / 30);
        timers.runDue(clock.monotonicMs());
        gameManager_->playLoop();
    }
    const data::FieldManager& played = *gameManager_->fieldManager;
    const auto counts = sheepPerPasture(played);
    const system::SaveList sheepRows = played.sheepSaveRows();
    const system::SaveList woolRows = played.woolSaveRows();
    ASSERT_EQ(sheepRows.size(), 21u);
    ASSERT_FALSE(woolRows.empty()) << "twenty minutes made tokens";
    pro_->saveData();
    const auto stored = storedRows();

    restart();
    ASSERT_EQ(pro_->sheepLists().size(SheepLists::Place::LoadedField), sheepRows.size());
    for (size_t i = 0; i < sheepRows.size(); ++i) {
        EXPECT_EQ(pro_->sheepLists().records(SheepLists::Place::LoadedField)[i],
                  data::SheepData::fromArray(*sheepRows[i].getIf<system::SaveList>()))
            << "sheep record " << i;
    }
    ASSERT_EQ(pro_->sheepLists().loadedWool().size(), woolRows.size());
    for (size_t i = 0; i < woolRows.size(); ++i) {
        EXPECT_EQ(pro_->sheepLists().loadedWool()[i],
                  data::WoolData::fromArray(*woolRows[i].getIf<system::SaveList>()))
            << "token record " << i;
    }
    const double money = pro_->money();
    startGameManager();
    EXPECT_EQ(sheepPerPasture(*gameManager_->fieldManager), counts);
    EXPECT_GE(pro_->money(), money);

    std::vector<uint32_t> kindsBefore, kindsAfter;
    for (const auto& record : pro_->sheepLists().records(SheepLists::Place::LoadedField))
        kindsBefore.push_back(record.no);
    for (const auto& sheep : gameManager_->fieldManager->allSheep) kindsAfter.push_back(sheep->no);
    std::sort(kindsBefore.begin(), kindsBefore.end());
    std::sort(kindsAfter.begin(), kindsAfter.end());
    EXPECT_EQ(kindsAfter, kindsBefore);

    // Quitting and starting again without playing settles: a sheep saved eating comes back grown once,
    // a product in a workshop is sold once, and then the stored field no longer changes.
    const auto fieldRows = [this] {
        pro_->saveData();
        const auto rows = storedRows();
        return std::make_pair(rows.at("fieldSheepDataList").first, rows.at("fieldWoolDataList").first);
    };
    auto previous = fieldRows();
    bool settled = false;
    for (int run = 0; run < 3 && !settled; ++run) {
        restart();
        startGameManager();
        EXPECT_EQ(sheepPerPasture(*gameManager_->fieldManager), counts);
        const auto next = fieldRows();
        settled = next == previous;
        previous = next;
    }
    EXPECT_TRUE(settled) << "the stored field reached a fixed point";
}

}  // namespace
}  // namespace tovinka::testing
