/*
 * Plays a new farm for ten thousand frames and checks that the grid and the list of sheep never
 * disagree. A second test runs the same game several times and compares a hash of the sheep, to
 * show that the seed alone decides the outcome and that attached views change nothing.
 * checkSheepBits does the check for one frame, and hashOfSheep condenses the final state into a
 * number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/FirstArea.h"
#include "data/Map.h"
#include "data/Sheep.h"
#include "support/FakeFieldViews.h"
#include "support/FieldFixture.h"
#include "system/SaveValue.h"

namespace tovinka::data {
namespace {

using testing::FakeFieldView;
using testing::FieldWorld;

// The first pasture with its road to the shed and back: rows 3 to 20, columns 75 to 90.
constexpr int32_t kTop = 3, kBottom = 20, kLeft = 75, kRight = 90;

// One frame's check of the grid against the sheep: every SHEEP bit has a sheep listed on its cell and
// every sheep is listed exactly once, on an enterable cell of the first pasture.
void checkSheepBits(FieldManager& field, int frame) {
    // Counts the sheep found on the grid. It is compared with the field's list only on frames
    // divisible by 100, when no cell is skipped.
    size_t listed = 0;
    // Both limits are inclusive: MAP_VERTICAL and MAP_HORIZONTAL are themselves valid indexes.
    for (int32_t v = 0; v <= FieldManager::MAP_VERTICAL; ++v) {
        for (int32_t h = 0; h <= FieldManager::MAP_HORIZONTAL; ++h) {
            // Outside the pasture only the bit is read, every hundredth frame.
            const bool inside = v >= kTop && v <= kBottom && h >= kLeft && h <= kRight;
            if (!inside && frame % 100 != 0) continue;
            const Map& cell = *field.getMapFrom(v, h);
            size_t here = 0;
            // Slots of a cell can be empty, so the pointer is tested before its attribute is read.
            for (const FieldObject* object : cell.objects)
                here += object && object->attribute == FieldObject::SHEEP;
            // Catches both errors: a bit left behind after a sheep moved on, and a listed sheep
            // whose bit was cleared.
            ASSERT_EQ(cell.contains(FieldObject::SHEEP), here > 0)
                << "frame " << frame << " cell " << v << "," << h;
            ASSERT_LE(here, 1u) << "two sheep on one cell, frame " << frame;
            if (here == 0) continue;
            ASSERT_TRUE(inside) << "a sheep left its pasture: " << v << "," << h << " frame " << frame;
            const auto& sheep = static_cast<const Sheep&>(*cell.getObject(FieldObject::SHEEP));
            ASSERT_FALSE(cell.contains(FieldObject::WALL | FieldObject::WATER)) << v << "," << h;
            ASSERT_TRUE(sheep.isGrown || !cell.contains(FieldObject::GROWN_ONLY)) << v << "," << h;
            listed += here;
        }
    }
    if (frame % 100 == 0) {
        // A sheep missing from the grid makes the count too small, and one left listed on a second
        // cell makes it too large.
        ASSERT_EQ(listed, field.allSheep.size()) << "frame " << frame;
    }
}

uint64_t hashOfSheep(const FieldManager& field) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const std::string& text) {
        // Xor and multiply per byte make the result depend on the order of the text. The product
        // wraps around, which is well defined for unsigned numbers.
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    };
    for (const auto& sheep : field.allSheep) {
        // The separator keeps neighbouring values apart: without it "1", "23" and "12", "3" would
        // hash alike.
        for (const auto& value : sheep->toSheepDataArray()) mix(value.toText() + ";");
        mix(std::to_string(sheep->x) + "," + std::to_string(sheep->y) + "|");
    }
    return hash;
}

TEST(FieldRunTest, TenThousandFramesOfANewGameKeepEverySheepOnItsPastureAndTheBitsExact) {
    FieldWorld world;
    FieldManager& field = world.startNewGame();
    ASSERT_EQ(field.allSheep.size(), 10u);
    for (const auto& sheep : field.allSheep) {
        EXPECT_EQ(sheep->area, field.firstArea.get());
        EXPECT_NE(sheep->targetMap, nullptr) << "a grown starter sheep heads for the exit";
    }
    int shorn = 0, grown = 0;
    // The starters are grown, so the first change to false counts as a shearing. Entries are
    // matched by index, which relies on allSheep keeping its order and size.
    std::vector<bool> wasGrown(field.allSheep.size(), true);
    for (int frame = 1; frame <= 10000; ++frame) {
        field.playLoop();
        checkSheepBits(field, frame);
        // A failed ASSERT only returns from checkSheepBits, so the test has to stop itself here or
        // it would repeat the failure for thousands of frames.
        if (::testing::Test::HasFatalFailure()) return;
        for (size_t i = 0; i < field.allSheep.size(); ++i) {
            const bool now = field.allSheep[i]->isGrown;
            shorn += wasGrown[i] && !now;
            grown += !wasGrown[i] && now;
            wasGrown[i] = now;
        }
    }
    EXPECT_EQ(field.firstArea->sheepCount(), 10u);
    EXPECT_GE(shorn, 10) << "every starter sheep reached the shed";
    EXPECT_GT(grown, 0) << "shorn sheep ate and grew their wool again";
}

TEST(FieldRunTest, TheSameSeedGivesTheSameFarmWithOrWithoutViewsAttachedHalfway) {
    auto run = [](uint64_t seed, bool views) {
        FieldWorld world(seed);
        FieldManager& field = world.startNewGame();
        FakeFieldView view;
        for (int frame = 1; frame <= 10000; ++frame) {
            // Views are attached before the frame is played, so frame 5000 already runs with them.
            // Detaching at 8000 and attaching again at 9000 covers both changes in mid-game.
            if (views && frame == 5000) field.setClips(view, &view, view);
            if (views && frame == 8000) field.removeClips();
            if (views && frame == 9000) field.setClips(view, &view, view);
            field.playLoop();
        }
        if (views) {
            EXPECT_EQ(view.sheepLayer.size(), field.allSheep.size());
            field.removeClips();
        }
        return hashOfSheep(field);
    };
    const uint64_t plain = run(11, false);
    EXPECT_EQ(run(11, false), plain);
    EXPECT_EQ(run(11, true), plain);
    // Without a differing result for another seed, the equal hashes above could come from a hash
    // that misses the changes.
    EXPECT_NE(run(12, false), plain) << "the hash sees the random draws";
}

}  // namespace
}  // namespace tovinka::data
