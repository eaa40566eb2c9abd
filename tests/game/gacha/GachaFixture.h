#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pro.h"
#include "data/Master/Master.h"
#include "game/rewards/RewardFixture.h"
#include "scenes/Gacha/GachaPop.h"

namespace tovinka::testing {

// The game booted as an Android phone with a player state shaped per test: pasture levels, owned
// landmarks, stocks.
class GachaFixture : public RewardFixture {
protected:
    // Pastures 1 to 5 at these levels (-1 locked, 0 unlockable, 1 to 4 built).
    void setAreas(const std::vector<int32_t>& levels) {
        for (size_t i = 0; i < levels.size(); ++i) pro().updateAreaLevel(static_cast<uint32_t>(i + 1), levels[i]);
    }
    // Landmarks from 51 up to and including last owned, the others not.
    void ownLandmarksUpTo(uint32_t last) {
        for (const auto& row : pro().facilities().decorationLevelData())
            pro().facilities().setDecorationLevel(row.no, row.no <= last ? 1 : 0);
        pro().updateDecorationBonus();
    }
    void setTickets(uint32_t n) {
        pro().subGachaTicket(pro().goldGachaStock());
        pro().addGachaTicket(n);
    }
    void setMoney(double money) {
        pro().subMoney(pro().money());
        pro().addMoney(money);
    }
    // Refills the normal stock as a passed refill does, then uses it up down to n pulls.
    void setNormalStock(uint32_t n) {
        while (pro().normalGachaStock() > 0) pro().normalGachaUsed();
        pro().charges().setLastNormalGachaEmptyAt(Pro::initDate());
        pro().refreshTimers();
        while (pro().normalGachaStock() > n) pro().normalGachaUsed();
    }
    std::vector<uint32_t> ownedLandmarks() {
        std::vector<uint32_t> owned;
        for (const auto& row : pro().facilities().decorationLevelData()) {
            if (row.level >= 1) owned.push_back(row.no);
        }
        return owned;
    }
};

}  // namespace tovinka::testing
