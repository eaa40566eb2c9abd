/*
 * Plays the game by itself, one simulated day for each autoSkip call. autoSkipDays drives the
 * cycle: autoSkip uses up capsules, stones, nets and money, houchi then moves the stored dates
 * back, and the idle bonus paid after that is money for the next day. Progress lives in the shared
 * player object pro, while fieldManager holds the sheep and buildings. autoSkip checks
 * fieldManager and the master data once; autoUnlock, autoRankUp and autoCapture use them
 * unchecked.
 */
#include <algorithm>
#include <map>
#include <optional>

#include "Pro.h"
#include "data/DebugManager.h"
#include "data/FieldManager.h"
#include "data/IFAutoPlayLinks.h"
#include "data/Master/CaptureMaster.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "data/Master/SheepMaster.h"
#include "data/MissionReward.h"
#include "data/Sheep.h"
#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::data {
namespace {

using utilities::MoneyUtils;
using MasterData = Master::Master;

constexpr int32_t PASTURE_LOCKED = -1, PASTURE_TOP = 4;
constexpr uint32_t EXCHANGE_GRADE = 5;
constexpr uint32_t LAST_PLAIN_CAPTURE_AREA = 16;
constexpr uint32_t EXPANSION_KINDS = 100;
constexpr uint32_t EXTRA_DAY_EVERY = 5;
constexpr uint32_t TOAMI_CATCH = 3;
constexpr int64_t DAY_MS = 86'400'000;

void log(const std::string& text) {
    platform::Log::write("DebugManager." + text);
}

}  // namespace

bool DebugManager::isLandmark(uint32_t no) const {
    return no > MasterData::COAT_FACTORY;
}

void DebugManager::autoSkip(uint32_t seed) {
    if (!fieldManager || !master || !master->price || !master->capture || !master->sheep) {
        log("autoSkip: no field model or master data; no day is played");
        return;
    }
    // Each call buys at most one thing and returns true if it did, so the empty loop runs until
    // nothing more can be bought. Unlocks go first because autoRankUp skips a workshop still at
    // level 0.
    while (autoUnlock()) {
    }
    while (autoRankUp()) {
    }
    log("autoSkip: いろいろ前の解放ランクアップ終わり");
    // Tested after the unlocks, so a first pasture that has just reached level 2 already opens the
    // gold capsules below.
    if (!pro.progress().isFinished(Tutorial::Gacha) && pro.currentAreaLevel(MasterData::SHEEP_AREAS.front()) >= 2)
        pro.progress().finish(Tutorial::Gacha);
    while (pro.normalGachaStock() > 0) {
        if (autoPlayLinks) autoPlayLinks->drawCapsule(false);
        // Booked even without autoPlayLinks, since the loop ends only when the stock reaches zero.
        pro.normalGachaUsed();
    }
    if (pro.progress().isFinished(Tutorial::Gacha)) {
        while (pro.goldGachaStock() > 0) {
            if (autoPlayLinks) autoPlayLinks->drawCapsule(true);
            pro.goldGachaUsed();
        }
    }
    const uint32_t stones = pro.fieldRainbowStoneCount();
    addLogForRainbowStone(stones);
    pro.addRainbowStone(stones);
    pro.removeAllFieldRainbowStones();
    // At most one exchange per call, and only from coat factory grade 5 until Expansion1 is
    // finished.
    if (pro.currentFactoryGrade(MasterData::COAT_FACTORY) >= EXCHANGE_GRADE && !pro.progress().isFinished(Tutorial::Expansion1)) {
        const auto [cost, nets] = pro.exchangeStoneToToamiRate();
        if (pro.rainbowStone() >= cost) {
            addFreeLog("虹の石をとあみに交換", "");
            pro.subRainbowStone(cost);
            pro.addToamiStock(static_cast<int64_t>(nets));
        }
    }
    // Every row is taken before any claim, so a claim of this pass counts only from the next pass on.
    if (autoPlayLinks) {
        for (const IFAutoPlayLinks::MissionClaim& claim : autoPlayLinks->receivableMissions()) {
            tapReceiveButtonCallback(claim.achievementType, claim.no, claim.rewardType, claim.rewardNum);
        }
    }
    log("autoSkip: autoCapture 前");
    if (pro.amiStock() > 0 || pro.toamiStock() > 0) addLog("自動捕獲", autoCapture());
    // Days 0, 5, 10 and so on get a second trip after the nets are charged.
    if (seed % EXTRA_DAY_EVERY == 0) {
        pro.amiChargeNow();
        addLog("自動捕獲2", autoCapture());
    }
    feverSkip();
    // The trips and the fever can have added money and new kinds, so buying is tried once more.
    while (autoUnlock()) {
    }
    while (autoRankUp()) {
    }
    log("autoSkip: いろいろ後の工房ランクアップ終わり");
    // Placed after the last autoRankUp, so landmarks can first be upgraded in the next call.
    // autoUnlock looks at the count of kinds itself and does not wait for this mark.
    if (!pro.progress().isFinished(Tutorial::Expansion1) && pro.totalSheepCapturedVarietyCount() >= EXPANSION_KINDS) {
        addFreeLog("100種類以上捕獲★★★", "★★★");
        pro.progress().finish(Tutorial::Expansion1);
        pro.progress().finish(Tutorial::Exchange);
    }
}

void DebugManager::feverSkip() {
    if (!pro.isChargedFever()) return;
    // Ten times the peak value: 500 gives 500 * 100 / 10 = 5000.
    pro.addMoney(pro.sales().peakSalesPerDay() * 100 / 10);
    pro.FeverUsed();
}

// Simulates an absence by moving stored dates into the past, not by advancing the clock.
// pro.initialize comes last so that it runs on the shifted dates.
void DebugManager::houchi(uint32_t sec, bool forceDailyChange) {
    for (int i = 0; i < 3; ++i) log("houchi: ######################## 放置実行 ########################");
    log("houchi: before:" + platform::LocalDate::format(pro.idleBonus().lastChudanAt()));
    // Widened before the multiplication: a 32-bit product would wrap from 4,294,968 seconds on, a
    // little under 50 days.
    const int64_t back = static_cast<int64_t>(sec) * 1000;
    pro.idleBonus().shiftLastChudanAtBack(back);
    log("houchi: after:" + platform::LocalDate::format(pro.idleBonus().lastChudanAt()));
    pro.charges().shiftDatesBack(back);
    // A forced change moves the daily mission date by a full day even when sec is shorter.
    pro.missions().shiftDailyAtBack(forceDailyChange ? DAY_MS : back);
    if (autoPlayLinks) autoPlayLinks->resetAds();
    pro.initialize();
}

void DebugManager::autoSkipDays(uint32_t days, const std::function<void(uint32_t day)>& afterDay) {
    for (uint32_t day = 0; day < days; ++day) {
        autoSkip(day);
        pro.houchiCheck();
        houchi(BATCH_SKIP_SEC, true);
        // Read only after houchi has shifted the dates and initialized the player; autoSkip can
        // spend it on the next day.
        pro.addMoney(pro.idleBonus().unReceivedHouchiBonusPrice());
        pro.clock().skip(DAY_SEC);
        pro.records().count(Total::Skip);
        addLogForSkip();
        if (afterDay) afterDay(day);
    }
}

// Buys the first affordable item in a fixed order: pastures, capture areas, workshops. It returns
// at once, so the next call starts again from the top with the money that is left.
bool DebugManager::autoUnlock() {
    const Master::PriceMaster& prices = *master->price;
    for (uint32_t no : MasterData::SHEEP_AREAS) {
        const int32_t level = pro.currentAreaLevel(no);
        if (level == PASTURE_LOCKED || level >= PASTURE_TOP) continue;
        const double price = prices.unlockPrice(no, level + 1);
        // The negated >= also rejects a price that is not a number.
        if (!(pro.money() >= price)) continue;
        fieldManager->unlockFacility(no, static_cast<uint32_t>(level + 1));
        pro.subMoney(price);
        addLogForUnlock(no, static_cast<uint32_t>(level + 1));
        return true;
    }
    for (uint32_t area = 1; area <= Master::CaptureMaster::table.size(); ++area) {
        if (pro.isUnlockedCaptureArea(area)) continue;
        const double price = prices.unlockPrice(MasterData::CAPTURE_AREA, static_cast<int32_t>(area));
        // Areas 1 to 16 need only the money; from area 17 on, 100 different captured kinds are
        // needed too. An area that fails is passed over, so a later one can be bought before it.
        const bool open =
            area <= LAST_PLAIN_CAPTURE_AREA || pro.totalSheepCapturedVarietyCount() >= EXPANSION_KINDS;
        if (!open || !(pro.money() >= price)) continue;
        pro.addUnlockedCaptureArea(area);
        pro.subMoney(price);
        addLogForCaptureAreaUnlock(area);
        return true;
    }
    for (uint32_t no = MasterData::SOCKS_FACTORY; no <= MasterData::COAT_FACTORY; ++no) {
        if (pro.currentFactoryLevel(no) != 0) continue;
        const double price = prices.unlockPrice(no, 1);
        if (!(pro.money() >= price)) continue;
        pro.subMoney(price);
        fieldManager->unlockFacility(no, 1);
        addLogForUnlock(no, 1);
        return true;
    }
    return false;
}

// Takes the first payable entry in list order, not the cheapest. Levels cost money and are tried
// before grades, which cost rainbow stones.
bool DebugManager::autoRankUp() {
    const bool expanded = pro.progress().isFinished(Tutorial::Expansion1);
    for (const Upgrade& entry : factoryRankUpList) {
        const bool landmark = isLandmark(entry.no);
        if (landmark && !expanded) continue;
        const uint32_t level =
            landmark ? pro.currentDecorationLevel(entry.no) : pro.currentFactoryLevel(entry.no);
        const auto wanted = static_cast<uint32_t>(entry.level);
        // entry.level is a target, not a step: at level 3 an entry for 3 is skipped, and one for 5
        // goes straight to 5 at its own price.
        if (level < 1 || wanted <= level || !(pro.money() >= entry.price)) continue;
        pro.subMoney(entry.price);
        if (landmark) {
            pro.updateDecorationLevel(entry.no, wanted);
            addLogForDecorationRankUp(entry.no, wanted);
        } else {
            pro.updateFactoryLevel(entry.no, wanted);
            // The field's workshop follows at once, so the model never runs on a stale level.
            fieldManager->updateFactory(entry.no);
            addLogForFactoryRankUp(entry.no, wanted);
        }
        return true;
    }
    for (const Upgrade& entry : factoryGradeUpList) {
        const bool landmark = isLandmark(entry.no);
        if (landmark && !expanded) continue;
        const uint32_t grade =
            landmark ? pro.currentDecorationGrade(entry.no) : pro.currentFactoryGrade(entry.no);
        const auto wanted = static_cast<uint32_t>(entry.level);
        // Unlike the list above, this one sets no minimum level.
        if (wanted <= grade || !(pro.rainbowStone() >= entry.price)) continue;
        pro.subRainbowStone(entry.price);
        if (landmark) {
            pro.updateDecorationGrade(entry.no, wanted);
            addLogForDecorationGradeUp(entry.no, wanted);
        } else {
            pro.updateFactoryGrade(entry.no, wanted);
            fieldManager->updateFactory(entry.no);
            addLogForFactoryGradeUp(entry.no, wanted);
        }
        return true;
    }
    return false;
}

// Uses up both kinds of net and returns the sales value with the number caught in brackets. With 2
// toami, 3 ami and one new kind, the first toami pass takes 1 + 3 sheep and one ami, the second 3,
// and the two ami left 1 each: 9 in all.
std::string DebugManager::autoCapture() {
    const Master::CaptureMaster& capture = *master->capture;
    const Master::SheepMaster& sheep = *master->sheep;
    // Reads the capture level at every call, so a level gained during the trip counts at once,
    // although the chosen area stays the same.
    const auto allowed = [&](uint32_t kind) { return sheep.level(kind) <= pro.captures().captureLevel(); };
    const std::vector<uint32_t>* list = nullptr;
    // Searches from the highest area down and stops at the first that is unlocked, recommended for
    // the level and has an allowed kind.
    for (auto area = static_cast<uint32_t>(Master::CaptureMaster::table.size()); area >= 1 && !list; --area) {
        if (!pro.isUnlockedCaptureArea(area) || capture.recommendCaptureLevel(area) > pro.captures().captureLevel())
            continue;
        const std::vector<uint32_t>& kinds = capture.popSheepNoList(area);
        if (std::any_of(kinds.begin(), kinds.end(), allowed)) list = &kinds;
    }
    const std::string none = MoneyUtils::convertToOriginalUnitFormat(0) + "(0)";
    // Without a kind to catch every pass would spend nothing and loop for ever: the trip ends here.
    if (!list) {
        log("autoCapture: no unlocked capture area has a kind the capture level " +
            std::to_string(pro.captures().captureLevel()) + " allows; nothing is caught and no net is spent");
        return none;
    }
    const auto firstNew = [&]() -> std::optional<uint32_t> {
        for (uint32_t kind : *list) {
            if (pro.capturedTotalSheepCountBy(kind) == 0 && allowed(kind)) return kind;
        }
        return std::nullopt;
    };
    const auto lastAllowed = [&]() {
        // The result is dereferenced without a test: the list was chosen because it holds an
        // allowed kind, which stays true as long as the capture level does not drop.
        const auto it = std::find_if(list->rbegin(), list->rend(), allowed);
        return *it;
    };
    std::vector<uint32_t> caught;
    // Only summed for the returned text; no money is paid here.
    double sales = 0;
    const auto catchSheep = [&](uint32_t kind, uint32_t count, std::string_view tool) {
        // Counting the catch right away is what makes firstNew move on to the next uncaught kind.
        pro.addCapturedSheepCount(kind, count);
        const double exp = autoPlayLinks ? autoPlayLinks->adjustCaptureExp(sheep.captureExp(kind), tool)
                                         : sheep.captureExp(kind);
        pro.addCaptureExp(exp * count);
        for (uint32_t i = 0; i < count; ++i) {
            caught.push_back(kind);
            sales += sheep.sales(kind);
        }
    };
    bool tookNew = false;
    while (pro.toamiStock() > 0) {
        // One new kind at most is taken alongside the toami nets, and it costs an ami only if one
        // is in stock.
        if (!tookNew) {
            if (const auto kind = firstNew()) {
                catchSheep(*kind, 1, "ami");
                if (pro.amiStock() > 0) pro.amiUsed();
                tookNew = true;
            }
        }
        catchSheep(lastAllowed(), TOAMI_CATCH, "toami");
        pro.toamiUsed();
    }
    while (pro.amiStock() > 0) {
        catchSheep(firstNew().value_or(lastAllowed()), 1, "ami");
        pro.amiUsed();
    }
    // Room is made before the catch is added: 95 on the field plus 9 caught with a capacity of 100
    // gives 4 to move. A negative result moves none.
    const int64_t over = static_cast<int64_t>(fieldManager->allSheep.size()) +
                         static_cast<int64_t>(caught.size()) - static_cast<int64_t>(pro.totalSheepCapacity());
    moveOverflowToCage(over);
    addSheepToField(caught);
    return MoneyUtils::convertToOriginalUnitFormat(sales) + "(" + std::to_string(caught.size()) + ")";
}

void DebugManager::moveOverflowToCage(int64_t over) {
    // Counted first so that moveSheep is not called while allSheep is being iterated. The map runs
    // from the lowest kind up: with two of kind 3, five of kind 7 and 4 over, two of each are
    // moved.
    std::map<uint32_t, uint32_t> kinds;
    for (const auto& sheep : fieldManager->allSheep) ++kinds[sheep->no];
    for (const auto& [kind, count] : kinds) {
        for (uint32_t i = 0; i < count && over > 0; ++i, --over) fieldManager->moveSheep(kind, 0, 1);
    }
}

void DebugManager::addSheepToField(const std::vector<uint32_t>& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) fieldManager->addSheep(*it, true);
}

void DebugManager::tapReceiveButtonCallback(const std::string& achievementType, int32_t no,
                                            const std::string& rewardType, double rewardNum) {
    MissionReward::grant(pro, rewardType, rewardNum);
    pro.recordReceivedAchievement(achievementType, no);
}

}  // namespace tovinka::data
