/*
 * Checks how a wool token is priced, which workshop it is sent to, and how facilities are unlocked
 * and looked up. The price tests build tokens on a tiny grid and compare sales() with hand-worked
 * numbers. The routing tests initialise the real field and call its tile hooks directly, so no
 * frames have to be played. The turn among open workshops is state held by the field, which is why
 * the order of calls inside a routing test decides the expected numbers.
 */
#include <gtest/gtest.h>

#include "ProductionFixture.h"
#include "data/AirshipArea.h"
#include "data/Area.h"
#include "data/FactoryArea.h"
#include "data/FirstArea.h"
#include "data/StandardFactory.h"
#include "platform/core/Log.h"

namespace tovinka::testing {
namespace {

using data::Wool;
using Master = data::Master::Master;

// The fixture's master: kind n sells for 10 n, a workshop's rate is (1 + level / 2) × 3^(grade − 1) and
// the signboard (51) at level 1 and grade 1 gives a landmark bonus of 1.1.
TEST_F(ProductionFixture, ThePriceFollowsKindLandmarksOpenWorkshopsAndTheRecordedRate) {
    // A workshop of -1 marks a token no workshop has worked on, so its level and grade go unused;
    // open is how many workshops are opened, counted up from 31.
    struct Case {
        const char* name;
        uint32_t kind;
        int32_t workshop, level, grade;
        uint32_t open;
        bool signboard;
        double price;
    };
    // An open workshop doubles the price, whichever one made the product. Ball: 30 × 2 × 2 = 120.
    // Socks: 30 × 1.5 × 2 = 90. Gloves: level 3 gives 2.5 and grade 2 gives 3, so 50 × 2.5 × 3 × 4
    // = 1500. Coat: level 10 gives 6, grade 5 gives 81 and nine open workshops give 512.
    const std::vector<Case> cases = {
        {"raw wool, nothing open", 3, -1, -1, -1, 0, false, 30},
        {"ball, two open", 3, -1, -1, -1, 2, false, 120},
        {"socks at level 1", 3, 31, 1, 1, 1, false, 90},
        {"gloves at level 3, grade 2", 5, 32, 3, 2, 2, false, 1500},
        {"coat at level 10, grade 5, all open", 130, 39, 10, 5, 9, false, 1300.0 * 6 * 81 * 512},
        {"socks at level 2 with the signboard", 1, 31, 2, 1, 1, true, 10 * 2 * 1.1 * 2},
        {"bonus coin sheep", 0, 33, 4, 1, 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshState();
        for (uint32_t i = 0; i < c.open; ++i) pro_->updateFactoryLevel(Master::SOCKS_FACTORY + i, 1);
        if (c.signboard) pro_->addDecoration(Master::DECO_SIGNBOARD);
        loadGrid({"###", "#.#", "###"});
        Wool& token = tokenAt(1, 1, "ball", c.kind);
        if (c.workshop != -1) {
            token.processed(static_cast<uint32_t>(c.workshop), static_cast<uint32_t>(c.level),
                            static_cast<uint32_t>(c.grade));
            // The product is named socks for the gloves and coat rows as well; the expected price
            // comes from the numbers recorded by processed().
            token.changeProduct(std::string(Master::PRODUCT_SOCKS));
        }
        EXPECT_DOUBLE_EQ(token.sales(*pro_), c.price);
    }
}

TEST_F(ProductionFixture, AProductNoWorkshopMakesSellsUnprocessedWithALogLine) {
    loadGrid({"###", "#.#", "###"});
    pro_->updateFactoryLevel(Master::SOCKS_FACTORY, 1);
    Wool& token = tokenAt(1, 1, "ball", 2);
    token.processed(Master::SOCKS_FACTORY, 3, 2);
    token.changeProduct("scarf");
    platform::Log::clearHistory();
    // Kind 2 sells for 20 and one open workshop doubles it. The recorded level 3 and grade 2 are
    // dropped; with them the price would be 20 × 7.5 × 2 = 300.
    EXPECT_DOUBLE_EQ(token.sales(*pro_), 20 * 2);
    EXPECT_TRUE(platform::Log::contains("made by no workshop"));
}

TEST_F(ProductionFixture, KindsWithoutAUsableSalesValueSellForZeroWithALogLineNeverNaN) {
    auto texts = masterTexts();
    std::string& sales = texts[2];
    // Kind 7 keeps its row but gets text as its value, while kind 8 loses its row altogether. The
    // leading line break ties the search to the start of a row. If a row were not found, find()
    // would return npos and replace() or erase() would throw, so a changed table cannot pass
    // unnoticed.
    sales.replace(sales.find("\n7,70,"), 6, "\n7,abc,");
    sales.erase(sales.find("\n8,80,"), std::string("\n8,80,1,1,1").size());
    master_.build(texts);
    freshState();
    loadGrid({"###", "#.#", "###"});
    for (uint32_t kind : {7u, 8u}) {
        SCOPED_TRACE(kind);
        platform::Log::clearHistory();
        Wool& token = tokenAt(1, 1, "ball", kind);
        const double before = pro_->money();
        const double price = token.sales(*pro_);
        // NaN is unequal to everything, itself included, so this comparison also fails for a NaN
        // price.
        EXPECT_EQ(price, 0);
        pro_->addMoney(price, true);
        EXPECT_EQ(pro_->money(), before);
        EXPECT_FALSE(platform::Log::history().empty()) << "the bad master row is reported";
    }
}

// On the real field map.
class RoutingTest : public ProductionFixture {
protected:
    void SetUp() override {
        ProductionFixture::SetUp();
        field_->initialize();
    }
    data::Map& distributeTile() { return *field_->firstArea->woolDistributePoint; }
    // Hands one fresh ball to the distribute hook and answers the workshop whose entry it targets.
    uint32_t route() {
        // The token is moved onto the tile first and the hook is then called by hand. The answer
        // is found by comparing the token's target with the entry points of workshops 31 to 39; 0
        // means that none of them matched.
        Wool& token = field_->getReusableWool();
        token.initialize(1, "ball", true);
        token.moveMap(distributeTile());
        field_->arrivedWoolFactoryDistributePointCallback(token, distributeTile());
        for (uint32_t no = Master::SOCKS_FACTORY; no <= Master::COAT_FACTORY; ++no) {
            if (token.targetMap && token.targetMap == field_->factoryFromNo(no)->entryPoint) return no;
        }
        return 0;
    }
    // Successive calls share the field's turn, so the list shows the rotation and leaves it
    // advanced for whatever follows.
    std::vector<uint32_t> routes(int n) {
        std::vector<uint32_t> out;
        for (int i = 0; i < n; ++i) out.push_back(route());
        return out;
    }
};

TEST_F(RoutingTest, WithNoWorkshopOpenEveryBallGoesToTheSocksLaneEvenWithATarget) {
    EXPECT_EQ(routes(3), (std::vector<uint32_t>{31, 31, 31}));
    Wool& token = field_->getReusableWool();
    token.initialize(1, "ball", true);
    token.moveMap(distributeTile());
    // Workshop 34 is closed, so the hook must replace this target with the entry of 31. An open
    // target is kept, as LockedWorkshopsAreSkippedAndABallWithATargetKeepsIt shows.
    token.setTargetMap(field_->factoryFromNo(34)->entryPoint);
    field_->arrivedWoolFactoryDistributePointCallback(token, distributeTile());
    EXPECT_EQ(token.targetMap, field_->factoryFromNo(31)->entryPoint);
}

TEST_F(RoutingTest, OpenWorkshopsTakeBallsInTurnAndALaterOneJoinsWhenTheTurnReachesIt) {
    for (uint32_t no : {31u, 32u, 33u}) field_->unlockFacility(no, 1);
    EXPECT_EQ(routes(4), (std::vector<uint32_t>{31, 32, 33, 31}));
    field_->unlockFacility(34, 1);
    // The four balls before ended on 31, so the turn goes on at 32. Opening 34 does not restart
    // it: the newcomer gets its first ball after 33.
    EXPECT_EQ(routes(6), (std::vector<uint32_t>{32, 33, 34, 31, 32, 33}));
}

TEST_F(RoutingTest, LockedWorkshopsAreSkippedAndABallWithATargetKeepsIt) {
    field_->unlockFacility(31, 1);
    // A gap in the lane (possible from an edited save): the turn skips the closed ones.
    pro_->updateFactoryLevel(36, 2);
    // The level was set in the player state directly, so the field is told about 36 separately; 32
    // to 35 stay closed.
    field_->updateFactory(36);
    EXPECT_EQ(routes(4), (std::vector<uint32_t>{31, 36, 31, 36}));
    Wool& token = field_->getReusableWool();
    token.initialize(1, "ball", true);
    token.moveMap(distributeTile());
    token.setTargetMap(field_->factoryFromNo(36)->entryPoint);
    field_->arrivedWoolFactoryDistributePointCallback(token, distributeTile());
    EXPECT_EQ(token.targetMap, field_->factoryFromNo(36)->entryPoint);
    // The last ball routed by turn went to 36, so 31 is next. Had the ball with its own target
    // used up a turn, this would be 36.
    EXPECT_EQ(routes(1), std::vector<uint32_t>{31}) << "the kept target did not move the turn";
}

TEST_F(RoutingTest, TheCashTileSellsAndTheHideTileParksTheToken) {
    field_->unlockFacility(31, 1);
    const double before = pro_->money();
    Wool& token = field_->getReusableWool();
    token.initialize(4, "socks", true);
    token.processed(31, 1, 1);
    data::Map& cash = *field_->woolCashPoints[0];
    token.moveMap(cash);
    cash.arrived(&token);
    // Kind 4 sells for 40, level 1 at grade 1 gives 1.5 and the one open workshop doubles it: 120.
    EXPECT_DOUBLE_EQ(pro_->money() - before, 40 * 1.5 * 2);
    data::Map& hide = *field_->woolHidePoints[0];
    token.moveMap(hide);
    hide.arrived(&token);
    EXPECT_TRUE(token.isReusable);
    EXPECT_EQ(token.pose, Wool::POSE_NONE);
    EXPECT_FALSE(hide.objects.holds(&token));
    EXPECT_DOUBLE_EQ(token.x, -10000);
    // Compares addresses: the parked token itself is handed out again, not a new one.
    EXPECT_EQ(&field_->getReusableWool(), &token);
}

TEST_F(RoutingTest, OnlyPasturesAndWorkshopsCanBeUnlocked) {
    const auto areas = pro_->facilities().areaLevelData();
    const auto factories = pro_->facilities().factoryLevelData();
    // Includes the neighbours of the unlockable ranges 1 to 5 and 31 to 39. Number 11 does belong
    // to a facility, the first pasture's shearing sheds, but cannot be unlocked this way.
    for (uint32_t no : {0u, 6u, 11u, 21u, 30u, 40u, 51u, 99u, 201u}) {
        SCOPED_TRACE(no);
        platform::Log::clearHistory();
        field_->unlockFacility(no, 1);
        EXPECT_TRUE(platform::Log::contains("nothing is unlocked"));
        EXPECT_FALSE(platform::Log::contains("Unlock-"));
    }
    EXPECT_EQ(pro_->facilities().areaLevelData(), areas);
    EXPECT_EQ(pro_->facilities().factoryLevelData(), factories);
}

TEST_F(RoutingTest, UnlockingTheMufflerWithTheFirstPastureFullOffersTheTrainPasture) {
    for (int32_t level = 2; level <= 4; ++level)
        field_->unlockFacility(Master::FIRST_AREA, static_cast<uint32_t>(level));
    field_->unlockFacility(31, 1);
    field_->unlockFacility(32, 1);
    std::vector<uint32_t> offered;
    // Attached after the earlier unlocks, so the list holds just what unlocking 33 offers.
    field_->newFacilityUnlockableCallback = [&](uint32_t no) { offered.push_back(no); };
    EXPECT_TRUE(tile(20, 98).contains(data::FieldObject::WALL));
    platform::Log::clearHistory();
    field_->unlockFacility(33, 1);
    EXPECT_TRUE(platform::Log::contains("Unlock-"));
    EXPECT_EQ(offered, std::vector<uint32_t>{Master::TRAIN_AREA});
    // Level 0 means the pasture is on offer but not bought yet; offering it already takes down the
    // wall at (20, 98).
    EXPECT_EQ(pro_->currentAreaLevel(Master::TRAIN_AREA), 0);
    EXPECT_EQ(field_->trainArea->level, 0);
    EXPECT_FALSE(tile(20, 98).contains(data::FieldObject::WALL));
    EXPECT_TRUE(tile(26, 98).contains(data::FieldObject::WALL)) << "the district wall moved one lane down";
    EXPECT_EQ(field_->factoryArea->level, 3u);
}

TEST_F(ProductionFixture, FacilitiesAreFoundByTheirNumbers) {
    EXPECT_EQ(field_->getFacilityFromNo(11), &field_->firstArea->shearingSheds);
    EXPECT_EQ(field_->getFacilityFromNo(15), &field_->airshipArea->shearingSheds);
    EXPECT_EQ(field_->getFacilityFromNo(23), &field_->miningArea->woolFactory);
    EXPECT_EQ(field_->getFacilityFromNo(37), field_->factoryFromNo(37));
    EXPECT_EQ(field_->factoryFromNo(37)->productType, "tie");
    // These numbers lie just outside the groups 11 to 15, 21 to 25 and 31 to 39, or belong to
    // nothing that can be looked up here.
    for (uint32_t no : {0u, 6u, 10u, 16u, 20u, 26u, 30u, 40u, 51u})
        EXPECT_EQ(field_->getFacilityFromNo(no), nullptr) << no;
}

TEST_F(ProductionFixture, ButtonAndCameraPositionsFollowTheirTables) {
    EXPECT_EQ(field_->unlockButtonPos(1, 1), (data::FieldManager::Point{0, 0}));
    EXPECT_EQ(field_->unlockButtonPos(4, 3), (data::FieldManager::Point{750, 2535}));
    EXPECT_EQ(field_->unlockButtonPos(5, 4), (data::FieldManager::Point{-1630, 675}));
    // Pasture 2 at level 5 still gives a point, 0, 0, while the unknown number 6 gives nullopt;
    // callers must not mix up the two.
    EXPECT_EQ(field_->unlockButtonPos(2, 5), (data::FieldManager::Point{0, 0}));
    EXPECT_EQ(field_->unlockButtonPos(38, 1), (data::FieldManager::Point{2262, 1500}));
    EXPECT_EQ(field_->unlockButtonPos(6, 1), std::nullopt);
    EXPECT_EQ(field_->unlockFocusPos(3, 0), (data::FieldManager::Focus{364, 938, 0.55}));
    EXPECT_EQ(field_->unlockFocusPos(3, 2), (data::FieldManager::Focus{195, 700, 0.3}));
    EXPECT_EQ(field_->unlockFocusPos(31, 1), (data::FieldManager::Focus{-1040, 1940, 0.6}));
    EXPECT_EQ(field_->unlockFocusPos(6, 1), std::nullopt);
    EXPECT_EQ(field_->unlockFocusDecoPos(62), field_->unlockFocusDecoPos(63));
    EXPECT_EQ(field_->unlockFocusDecoPos(70), (data::FieldManager::Focus{1388, 1258, 0.6}));
    EXPECT_EQ(field_->unlockFocusDecoPos(71), (data::FieldManager::Focus{0, 0, 1}));
}

}  // namespace
}  // namespace tovinka::testing
