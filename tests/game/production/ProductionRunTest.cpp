/*
 * Plays thousands of game-loop frames on the shipped master data and checks what the production
 * line has earned. Sales are read back from the log: run() plays the frames, collectSales() turns
 * the sale lines into Sale records, and moneyAfterSales() replays their prices onto the starting
 * balance. That balance therefore has to be read before run() is called. The last test looks at
 * unlocking instead and compares the facility levels before and after a long run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "data/GameManager.h"
#include "data/Wool.h"
#include "support/ProFixture.h"
#include "platform/core/Log.h"
#include "support/FieldFixture.h"

namespace tovinka::testing {
namespace {

using Master = data::Master::Master;

// The new-game state on the shipped master data, run headless through the game manager.
class ProductionRunTest : public ProFixture {
protected:
    void SetUp() override {
        ProFixture::SetUp();
        master_.build(shippedMasterTexts());
        pro_->initialize();
    }

    struct Sale {
        std::string product;
        uint32_t kind;
        double price;
    };

    // Runs the frames and collects the field's sale lines as they come.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            gameManager_->playLoop();
            // The last frame collects too, so no sale is left unread in the log when run()
            // returns, whatever the frame count.
            if (i % 50 == 49 || i == frames - 1) collectSales();
        }
    }
    void collectSales() {
        const std::string mark = "FieldManager: sold ";
        for (const std::string& line : platform::Log::history()) {
            const size_t at = line.find(mark);
            if (at == std::string::npos) continue;
            // Reads six words after the mark: "ball of kind 3 for 30" gives product ball, kind 3
            // and price 30.
            std::istringstream words(line.substr(at + mark.size()));
            Sale sale;
            std::string of, kind, forWord, price;
            words >> sale.product >> of >> kind >> sale.kind >> forWord >> price;
            sale.price = std::strtod(price.c_str(), nullptr);
            sales.push_back(sale);
        }
        // Without the clearing, the next batch would find the same lines again and count those
        // sales twice.
        platform::Log::clearHistory();
    }
    // The money held after adding every logged price, in order, to what was held before.
    double moneyAfterSales(double before) const {
        double money = before;
        // The tests compare this sum exactly, and floating-point addition depends on its order, so
        // the prices are added one by one as logged.
        for (const Sale& sale : sales) money += sale.price;
        return money;
    }

    std::vector<Sale> sales;
};

TEST_F(ProductionRunTest, StarterSheepAreShornAndTheirBallsSoldAtTheSocksLaneForExactlyTheLoggedPrices) {
    startGameManager();
    const double before = pro_->money();
    const uint32_t countBefore = pro_->records().total(Total::FactoryProcessed);
    run(12000);
    ASSERT_GE(sales.size(), 10u) << "every starter sheep has been shorn and its ball sold";
    for (const Sale& sale : sales) {
        EXPECT_EQ(sale.product, "ball");
        EXPECT_DOUBLE_EQ(sale.price, pro_->calcWoolSales(sale.kind, -1, -1, -1));
    }
    EXPECT_EQ(pro_->money(), moneyAfterSales(before));
    EXPECT_EQ(pro_->records().total(Total::FactoryProcessed) - countBefore, sales.size());
    // Every token ever made is still listed, and the pool keeps the list short.
    const auto& wools = gameManager_->fieldManager->allWools;
    // If each sale had used up a new token, the list would be at least as long as the sales.
    EXPECT_LT(wools.size(), sales.size());
}

TEST_F(ProductionRunTest, WithTwoWorkshopsOpenBallsAreMadeIntoBothInTurnAtTheFormulaPrice) {
    startGameManager();
    data::FieldManager& field = *gameManager_->fieldManager;
    field.unlockFacility(Master::SOCKS_FACTORY, 1);
    field.unlockFacility(Master::GLOVES_FACTORY, 1);
    platform::Log::clearHistory();
    const double before = pro_->money();
    run(15000);
    size_t socks = 0, gloves = 0;
    for (const Sale& sale : sales) {
        ASSERT_TRUE(sale.product == "socks" || sale.product == "gloves") << sale.product;
        const uint32_t no = sale.product == "socks" ? Master::SOCKS_FACTORY : Master::GLOVES_FACTORY;
        (sale.product == "socks" ? socks : gloves)++;
        EXPECT_DOUBLE_EQ(sale.price, pro_->calcWoolSales(sale.kind, static_cast<int32_t>(no), 1, 1));
    }
    EXPECT_GE(socks, 5u);
    // The larger count comes first because size_t wraps below zero: 7 and 9 give 2, not a huge
    // number.
    EXPECT_LE(socks > gloves ? socks - gloves : gloves - socks, 2u);
    EXPECT_EQ(pro_->money(), moneyAfterSales(before));
}

TEST_F(ProductionRunTest, TheFieldNeverUnlocksAnythingByItselfHoweverRichThePlayer) {
    startGameManager();
    pro_->addMoney(1e30);
    const auto areas = pro_->facilities().areaLevelData();
    const auto factories = pro_->facilities().factoryLevelData();
    platform::Log::clearHistory();
    for (int i = 0; i < 6000; ++i) {
        gameManager_->playLoop();
        // Looks at the log on frames 0, 500 and so on up to 5500; the level comparison after the
        // loop covers the whole run.
        if (i % 500 == 0) {
            ASSERT_FALSE(platform::Log::contains("Unlock-"));
            platform::Log::clearHistory();
        }
    }
    EXPECT_EQ(pro_->facilities().areaLevelData(), areas);
    EXPECT_EQ(pro_->facilities().factoryLevelData(), factories);
}

}  // namespace
}  // namespace tovinka::testing
