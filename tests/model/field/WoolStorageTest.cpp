#include "data/WoolStorage.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "data/FieldManager.h"
#include "data/Master/Master.h"
#include "data/Wool.h"
#include "support/FieldFixture.h"

namespace tovinka::data {
namespace {

// Tokens made past the storage's room come from the heap; each one, stored or not, keeps its own state
// and the field ends them all where they were made (the sanitizer checks the ending).
TEST(WoolStorageTest, TokensPastTheRoomKeepTheirOwnStateAndEndCleanly) {
    testing::FieldWorld world;
    FieldManager& field = world.startNewGame(false);
    const size_t made = field.allWools.size() + WoolStorage::ROOM + 5;
    while (field.allWools.size() < made) field.createWool();
    for (size_t i = 0; i < field.allWools.size(); ++i) {
        field.allWools[i]->initialize(static_cast<uint32_t>(i + 1), Master::Master::PRODUCT_BALL, true);
    }
    for (size_t i = 0; i < field.allWools.size(); ++i) {
        EXPECT_EQ(field.allWools[i]->sheepNo, i + 1) << "token " << i;
        EXPECT_EQ(field.allWools[i]->productType, Master::Master::PRODUCT_BALL);
    }
    world.field.reset();
}

}  // namespace
}  // namespace tovinka::data
