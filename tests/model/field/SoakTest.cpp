/*
 * Plays the first pasture for 100,000 frames, checks after each one that sheep, money and sales
 * still agree, and replaces the field by its saved copy at irregular intervals. SalesWatch hooks
 * the arrival callbacks of the money tiles and keeps its own count, so a sale that the records
 * miss or count double shows up as a difference. checkGrid compares the cells' flags with their
 * object lists at longer intervals. A restore brings a new field, so the watch, the field pointer
 * and the baselines for sales and money are renewed together before the next frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/FieldMapData.h"
#include "data/FirstArea.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Wool.h"
#include "data/WoolData.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;
using testing::FieldWorld;

// The first pasture at level 4 with its road to the shed: rows 3 to 20, columns 75 to 90.
constexpr int32_t kTop = 3, kBottom = 20, kLeft = 75, kRight = 90;

// Watches the field's money tiles: every payment at a cash tile and every ball made at the shed's exit,
// per token and in all. Installed again on each restored field.
class SalesWatch {
public:
    // Call it once per field: a second call on the same field would wrap the wrapper, and one
    // arrival would count as two payments. paid_ is emptied because its keys are token addresses
    // of the previous field, while the three public counters run on across restores.
    void install(FieldManager& field) {
        paid_.clear();
        for (const FieldMapData::Point& p : FieldMapData::WOOL_CASH_MAPS) {
            wrap(*field.getMapFrom(p[0], p[1]), [this](FieldObject* object) {
                if (object->attribute != FieldObject::WOOL) return;
                ++payments;
                // A token's first payment in a run leaves its count at 1; a second raises
                // paidTwice by one, a third by one more.
                if (++paid_[object] > 1) ++paidTwice;
            });
        }
        for (const FieldMapData::Point& p : FieldMapData::WOOL_HIDE_MAPS) {
            // Reaching a hide tile ends the token's run. Forgetting it here lets the same object
            // be paid again on a later run without counting as a double payment.
            wrap(*field.getMapFrom(p[0], p[1]), [this](FieldObject* object) { paid_.erase(object); });
        }
        wrap(*field.firstArea->shearingShedsExitPoint,
             [this](FieldObject* object) { made += object->attribute == FieldObject::SHEEP; });
    }
    bool wasPaid(const Wool& token) const { return paid_.count(&token) > 0; }

    uint64_t payments = 0;
    uint64_t paidTwice = 0;
    uint64_t made = 0;

private:
    template <typename Seen>
    static void wrap(Map& tile, Seen seen) {
        // The old callback is copied into the new one and runs after the watcher, which therefore
        // sees the object as it arrived. A null object skips the watcher but is still passed on.
        tile.arrivedCallback = [original = tile.arrivedCallback, seen](FieldObject* object, Map* map) {
            if (object) seen(object);
            if (original) original(object, map);
        };
    }
    std::map<const FieldObject*, int> paid_;
};

void checkGrid(FieldManager& field, uint64_t frame) {
    size_t sheepListed = 0;
    for (int32_t v = 0; v <= FieldManager::MAP_VERTICAL; ++v) {
        for (int32_t h = 0; h <= FieldManager::MAP_HORIZONTAL; ++h) {
            const Map& cell = *field.getMapFrom(v, h);
            size_t sheep = 0, tokens = 0;
            for (const FieldObject* object : cell.objects) {
                sheep += object && object->attribute == FieldObject::SHEEP;
                tokens += object && object->attribute == FieldObject::WOOL;
            }
            // The cell's flag lookup must agree with a count of its list. The sheep are also
            // summed over the grid, so one listed on two cells or on none changes the total
            // compared at the end.
            ASSERT_EQ(cell.contains(FieldObject::SHEEP), sheep > 0)
                << "frame " << frame << " " << v << "," << h;
            ASSERT_EQ(cell.contains(FieldObject::WOOL), tokens > 0)
                << "frame " << frame << " " << v << "," << h;
            sheepListed += sheep;
        }
    }
    ASSERT_EQ(sheepListed, field.allSheep.size()) << "frame " << frame;
}

TEST(FieldSoakTest, AHundredThousandFramesWithRestoresKeepSheepTilesMoneyAndSalesSound) {
    FieldWorld world(20241226);
    FieldManager* field = &world.startNewGame();
    world.pro->updateAreaLevel(Codes::FIRST_AREA, 4);
    field->updateArea(Codes::FIRST_AREA);
    for (uint32_t no : {Codes::SOCKS_FACTORY, Codes::GLOVES_FACTORY, Codes::MUFFLER_FACTORY})
        field->unlockFacility(no, 1);
    for (uint32_t kind = 1; kind <= 30; ++kind) ASSERT_NE(field->addSheep(kind, kind % 3 == 0), nullptr);
    const size_t flock = field->allSheep.size();
    ASSERT_EQ(flock, 40u);

    SalesWatch watch;
    watch.install(*field);
    double money = world.pro->money();
    uint64_t sold = world.pro->records().total(Total::FactoryProcessed);
    uint64_t restores = 0;
    uint64_t nextRestore = 2003;
    for (uint64_t frame = 1; frame <= 100000; ++frame) {
        const uint64_t paymentsBefore = watch.payments;
        field->playLoop();
        ASSERT_EQ(world.pro->records().total(Total::FactoryProcessed) - sold, watch.payments - paymentsBefore)
            << "every sale is one token's arrival at a cash tile, frame " << frame;
        sold = world.pro->records().total(Total::FactoryProcessed);
        ASSERT_EQ(watch.paidTwice, 0u) << "a token was paid twice, frame " << frame;
        ASSERT_GE(world.pro->money(), money) << "frame " << frame;
        money = world.pro->money();
        ASSERT_EQ(field->allSheep.size(), flock) << "frame " << frame;
        for (const auto& sheep : field->allSheep) {
            const Map* tile = sheep->registeredMap();
            ASSERT_NE(tile, nullptr);
            ASSERT_FALSE(tile->contains(FieldObject::WALL | FieldObject::WATER)) << "frame " << frame;
            ASSERT_TRUE(tile->position.v >= kTop && tile->position.v <= kBottom &&
                        tile->position.h >= kLeft && tile->position.h <= kRight)
                << "a sheep left its pasture: " << tile->position.v << "," << tile->position.h << " frame "
                << frame;
        }
        if (frame % 500 == 0) {
            checkGrid(*field, frame);
            // An ASSERT inside checkGrid leaves just that function, so the test has to look for
            // the failure and stop itself.
            if (::testing::Test::HasFatalFailure()) return;
        }
        if (frame != nextRestore) continue;
        // A paid token saved on its cash tile would be paid again by the next run.
        const FieldWorld::SavedField saved = world.save();
        ASSERT_EQ(saved.wool.size(), field->allWools.size());
        // Saved records and live tokens are matched by index, which is why their numbers are
        // compared first.
        for (size_t i = 0; i < saved.wool.size(); ++i) {
            const Wool& token = *field->allWools[i];
            if (token.isReusable || !watch.wasPaid(token)) continue;
            const WoolData record = WoolData::fromArray(*saved.wool[i].getIf<system::SaveList>());
            for (const FieldMapData::Point& p : FieldMapData::WOOL_CASH_MAPS) {
                ASSERT_FALSE(int32_t(record.posV) == p[0] && int32_t(record.posH) == p[1])
                    << "a paid token is saved on its cash tile, frame " << frame;
            }
        }
        world.restore(saved);
        field = world.field.get();
        watch.install(*field);
        ASSERT_EQ(field->allSheep.size(), flock) << "restore " << restores;
        // Both baselines are read again, so the next frame's differences start from the restored
        // state.
        sold = world.pro->records().total(Total::FactoryProcessed);
        money = world.pro->money();
        ++restores;
        // The gap is 2000 to 3999 frames: at frame 2003, 2003 * 7919 % 2000 is 1757, so the next
        // restore comes at 2003 + 3757 = 5760. Even with the longest gaps the 25th falls at 2003 +
        // 24 * 3999 = 97979, so 25 always fit into the run.
        nextRestore += 2000 + (frame * 7919) % 2000;
    }
    EXPECT_GE(restores, 25u);
    EXPECT_GT(watch.made, 100u) << "the farm kept shearing";
    EXPECT_GT(world.pro->records().total(Total::FactoryProcessed), 100u) << "and selling";
}

}  // namespace
}  // namespace tovinka::data
