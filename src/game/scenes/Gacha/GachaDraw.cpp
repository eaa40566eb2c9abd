/*
 * Turns a draw number into a capsule, grants it to the player state in the same call and returns a
 * GachaDrop that tells the caller what to show. Thresholds are tested from the top down, and the
 * numbers left over give rainbow stones. The golden table also keeps a miss count in the player's
 * charges, which a landmark, new or owned, sets back to 0.
 */
#include "scenes/Gacha/GachaDraw.h"

#include "Pro.h"
#include "data/DebugManager.h"
#include "data/Master/Master.h"
#include "platform/core/Log.h"
#include "scenes/Gacha/GachaPop.h"

namespace tovinka::scenes::Gacha {

using data::Master::Master;
using platform::Log;

GachaDrop GachaDraw::decide(Pro& pro, data::DebugManager* debug, bool isGold, int32_t r) {
    GachaDrop drop = isGold ? decideGold(pro, debug, r) : decideNormal(pro, r);
    Log::write(std::string("GachaDraw: ") + (isGold ? "golden" : "normal") + " r=" + std::to_string(r) + " gives " +
               drop.item + " x" + std::to_string(drop.count) + " landmark " + std::to_string(drop.decoNo) +
               " (misses " + std::to_string(pro.charges().goldGachaNoHitCount()) + ")");
    return drop;
}

// Of the numbers 1 to 100, 90 and up give a ticket, 75 to 89 one toami, and 1 to 74 one stone per
// unlocked area.
GachaDrop GachaDraw::decideNormal(Pro& pro, int32_t r) {
    if (r >= NORMAL_TICKET_FROM) {
        pro.addGachaTicket(1);
        return {GachaPop::ITEM_GACHA_TICKET, 1, -1};
    }
    if (r >= NORMAL_TOAMI_FROM) {
        pro.addToamiStock(1);
        return {GachaPop::ITEM_TOAMI, 1, -1};
    }
    const auto stones = static_cast<int32_t>(pro.unlockedAreaNo());
    pro.addRainbowStone(stones);
    return {GachaPop::ITEM_RAINBOW_STONE, stones, -1};
}

GachaDrop GachaDraw::decideGold(Pro& pro, data::DebugManager* debug, int32_t r) {
    const int32_t next = pro.nextDecoNo(true);
    // Before the first pasture reaches the first landmark's level the player state answers a number
    // below the table; only capsule landmarks may be granted or paid for.
    const bool hasLandmark =
        next >= static_cast<int32_t>(Master::DECO_SIGNBOARD) && next <= static_cast<int32_t>(Master::DECO_CHICKEN);
    // The stake is returned with toami and stones too, so decoNo alone does not mean a landmark
    // was won; item decides that.
    const int32_t stake = hasLandmark ? next : -1;
    if (pro.charges().goldGachaNoHitCount() >= MISS_LIMIT) {
        // After five misses the number becomes 100 and reaches the landmark branch. If no landmark
        // can be won, the pull falls through to stones and the count is not reset, so the promise
        // holds for a later pull. r is a copy, so the log line in decide still shows the number
        // drawn.
        r = DRAW_MAX;
        if (debug) debug->addLogForGoldGachaConfirmed();
    }
    if (r >= GOLD_LANDMARK_FROM && hasLandmark) {
        const auto no = static_cast<uint32_t>(stake);
        pro.charges().setGoldGachaNoHitCount(0);
        // Asked before addDecoration, which would otherwise make each new landmark look like a
        // duplicate.
        if (pro.hasDecoration(no)) {
            const double price = pro.duplicateDecoPrice();
            Log::write("GachaDraw: landmark " + std::to_string(no) + " is owned; it pays " + std::to_string(price));
            pro.addMoney(price);
            if (debug) debug->addLogForDecorationDuplicate(no);
            return {GachaPop::ITEM_DECORATION_DUPLICATE, 0, stake};
        }
        pro.addDecoration(no);
        if (debug) debug->addLogForDecorationGet(no);
        pro.updateSalesPerDayAndSheepSales();
        return {GachaPop::ITEM_DECORATION_NEW, 0, stake};
    }
    if (r >= GOLD_LANDMARK_FROM) {
        Log::write("GachaDraw: no landmark can be won yet (next " + std::to_string(next) +
                   "); the landmark capsule gives stones and counts as a miss");
    }
    pro.charges().countGoldGachaNoHit();
    // The upper bound matters: a number of 80 or more with no landmark to win must give stones,
    // not toami.
    if (r >= GOLD_TOAMI_FROM && r < GOLD_LANDMARK_FROM) {
        pro.addToamiStock(GOLD_TOAMI_COUNT);
        return {GachaPop::ITEM_TOAMI, GOLD_TOAMI_COUNT, stake};
    }
    const auto stones = static_cast<int32_t>(pro.unlockedAreaNo()) * GOLD_STONE_RATE;
    pro.addRainbowStone(stones);
    return {GachaPop::ITEM_RAINBOW_STONE, stones, stake};
}

}  // namespace tovinka::scenes::Gacha
