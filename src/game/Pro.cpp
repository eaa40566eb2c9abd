#include "Pro.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "data/DebugManager.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "data/Master/MasterCell.h"
#include "data/Sheep.h"
#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"
#include "pro/ProLimits.h"
#include "pro/ProSavedKeys.h"
#include "scenes/IFGachaTicketChangedCallback.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"
#include "scenes/IFNormalGachaStateChangedCallback.h"
#include "scenes/IFRainbowStonePopCallback.h"
#include "scenes/IFSalesPerDayChangedCallback.h"
#include "system/IFAdConditions.h"
#include "system/MyAnalytics.h"
#include "system/MySqlLite.h"
#include "system/SaveReader.h"
#include "utilities/RandomUtils.h"

namespace tovinka {

using data::Master::Master;
using system::SaveMap;
using system::SaveReader;
using system::SaveValue;

namespace {

void log(const std::string& text) {
    platform::Log::write("Pro." + text);
}
void warn(const std::string& text) {
    platform::Log::warning("Pro <WARNING> " + text);
}

int64_t nowMs() {
    return platform::LocalDate::nowMs();
}

// Milliseconds of the wall clock since the date; 0 for a date before the epoch or ahead of the clock.
int64_t elapsedSince(int64_t date) {
    if (date < 0) return 0;
    const int64_t elapsed = nowMs() - date;
    return elapsed < 0 ? 0 : elapsed;
}

// Whole seconds left of a charge of `intervalSec` that started at `date`.
uint32_t remainingSecFrom(int64_t date, uint32_t intervalSec) {
    const int64_t remainingMs = static_cast<int64_t>(intervalSec) * 1000 - elapsedSince(date);
    return remainingMs <= 0 ? 0 : static_cast<uint32_t>(remainingMs / 1000);
}

std::string dateText(int64_t date) {
    return platform::LocalDate::format(date);
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string uintListText(const std::vector<uint32_t>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(list[i]);
    }
    return text;
}

constexpr double kHouchiMinSec = 60;
constexpr double kHouchiMaxDays = 36;
constexpr uint32_t kReviewVarietyCount = 15;
constexpr uint32_t kGodSheepVarietyCount = 129;
constexpr int32_t kInterstitialHoldSec = 60;

}  // namespace

// ---------------------------------------------------------------------------------------------------
// construction, services

Pro::Pro(Links links) : links_(std::move(links)) {
    for (const SavedKey& key : savedKeys()) {
        if (key.keptByReset) ProSavedKeys::reset(*this, key);
    }
    resetData();
    registerSounds();
}

int64_t Pro::initDate() {
    platform::LocalDate::Fields fields;
    fields.year = 2000;
    fields.month = 1;
    fields.day = 1;
    return platform::LocalDate::fromFields(fields);
}

data::FieldManager* Pro::fieldManager() const {
    return gameManager_ ? gameManager_->fieldManager.get() : nullptr;
}

void Pro::registerSounds() {
    if (!links_.registerSoundsCallback) {
        log("registerSounds: no sound facade; nothing is registered");
        return;
    }
    links_.registerSoundsCallback();
}

// ---------------------------------------------------------------------------------------------------
// frame and second

void Pro::everyFrameCallback() {
    wallet_.everyFrame();
}

void Pro::everySecCallback() {
    elapsedSec += 1;
    totalElapsedSec += 1;
    if (elapsedSec > SEC_PER_DAY) elapsedSec = 0;
    if (_amiChargeRemainingSec > 0) {
        --_amiChargeRemainingSec;
        updateAmiChargeRemainingSec();
    }
    if (_normalGachaRemainingSec > 0) {
        --_normalGachaRemainingSec;
        updateNormalGachaCharge();
    }
    if (feverChargeRemainingSec > 0) {
        --feverChargeRemainingSec;
        updateFeverCharge();
    }
    if (amagoiChargeRemainingSec > 0) {
        --amagoiChargeRemainingSec;
        updateAmagoiCharge();
    }
    if (goldenSheepChargeRemainingSec > 0) {
        --goldenSheepChargeRemainingSec;
        updateGoldenSheepCharge();
    }
    popFallingRainbowStone();
}

// totalElapsedSec already counts the seconds of the current day, so they are not added again.
double Pro::totalElapsedDay() const {
    return totalElapsedSec / (24 * 60 * 60);
}

void Pro::traceSheepCount(const std::string& comment) const {
    const data::FieldManager* field = fieldManager();
    log("traceSheepCount: " + comment + " field sheep " + std::to_string(field ? field->allSheep.size() : 0) +
        ", field wool " + std::to_string(field ? field->allWools.size() : 0) + ", cage " +
        std::to_string(sheepLists_.size(SheepLists::Place::Cage)) + ", mix machine " +
        std::to_string(sheepLists_.size(SheepLists::Place::MixMachine)) + ", mix ball " +
        std::to_string(sheepLists_.size(SheepLists::Place::MixBall)) + ", waiting " +
        std::to_string(sheepLists_.size(SheepLists::Place::Waiting)) + ", new " +
        std::to_string(sheepLists_.size(SheepLists::Arrival::NewKind)) + ", mixed " +
        std::to_string(sheepLists_.size(SheepLists::Arrival::MixedKind)));
}

// ---------------------------------------------------------------------------------------------------
// observers

void Pro::addMoneyAndRainbowStoneChangedCallbacks(scenes::IFMoneyAndStoneChangedCallback* observer) {
    wallet_.addObserver(observer);
}
void Pro::removeMoneyAndRainbowStoneChangedCallbacks(scenes::IFMoneyAndStoneChangedCallback* observer) {
    wallet_.removeObserver(observer);
}
void Pro::addSalesPerDayChangedCallbacks(scenes::IFSalesPerDayChangedCallback* observer) {
    _salesPerDayChangedCallbacks.add(observer);
}
void Pro::removeSalesPerDayChangedCallbacks(scenes::IFSalesPerDayChangedCallback* observer) {
    _salesPerDayChangedCallbacks.remove(observer);
}
void Pro::addRainbowStonePopCallbacks(scenes::IFRainbowStonePopCallback* observer) {
    fieldStones_.addObserver(observer);
}
void Pro::removeRainbowStonePopCallbacks(scenes::IFRainbowStonePopCallback* observer) {
    fieldStones_.removeObserver(observer);
}
void Pro::addGachaTicketChangedCallbacks(scenes::IFGachaTicketChangedCallback* observer) {
    _gachaTicketChangedCallbacks.add(observer);
}
void Pro::removeGachaTicketChangedCallbacks(scenes::IFGachaTicketChangedCallback* observer) {
    _gachaTicketChangedCallbacks.remove(observer);
}
void Pro::addNormalGachaStateChangedCallbacks(scenes::IFNormalGachaStateChangedCallback* observer) {
    _normalGachaStateChangeCallbacks.add(observer);
}
void Pro::removeNormalGachaStateChangedCallbacks(scenes::IFNormalGachaStateChangedCallback* observer) {
    _normalGachaStateChangeCallbacks.remove(observer);
}

void Pro::notifySalesPerDayChanged() {
    _salesPerDayChangedCallbacks.notify(true,
               [](scenes::IFSalesPerDayChangedCallback* o) { o->salesPerDayChangedCallback(); });
}

void Pro::notifyGachaTicketChanged() {
    _gachaTicketChangedCallbacks.notify(false,
               [](scenes::IFGachaTicketChangedCallback* o) { o->gachaTicketChangedCallback(); });
}

void Pro::notifyNormalGachaStateChanged(bool available) {
    _normalGachaStateChangeCallbacks.notify(false,
               [available](scenes::IFNormalGachaStateChangedCallback* o) {
                   o->normalGachaStateChangedCallback(available);
               });
}

// ---------------------------------------------------------------------------------------------------
// pastures, workshops, landmarks

Pro::AreaLevel* Pro::areaRow(uint32_t areaNo) {
    return const_cast<AreaLevel*>(std::as_const(*this).areaRow(areaNo));
}
const Pro::AreaLevel* Pro::areaRow(uint32_t areaNo) const {
    for (const auto& row : areaLevelData) {
        if (row.no == areaNo) return &row;
    }
    return nullptr;
}
Pro::FacilityLevel* Pro::factoryRow(uint32_t factoryNo) {
    return const_cast<FacilityLevel*>(std::as_const(*this).factoryRow(factoryNo));
}
const Pro::FacilityLevel* Pro::factoryRow(uint32_t factoryNo) const {
    for (const auto& row : factoryLevelData) {
        if (row.no == factoryNo) return &row;
    }
    return nullptr;
}
Pro::FacilityLevel* Pro::decorationRow(uint32_t no) {
    return const_cast<FacilityLevel*>(std::as_const(*this).decorationRow(no));
}
const Pro::FacilityLevel* Pro::decorationRow(uint32_t no) const {
    for (const auto& row : decorationLevelData) {
        if (row.no == no) return &row;
    }
    return nullptr;
}

int32_t Pro::currentAreaLevel(uint32_t areaNo) const {
    const AreaLevel* row = areaRow(areaNo);
    return row ? row->level : 0;
}

uint32_t Pro::currentFactoryLevel(uint32_t factoryNo) const {
    const FacilityLevel* row = factoryRow(factoryNo);
    return row ? row->level : 0;
}

uint32_t Pro::currentFactoryGrade(uint32_t factoryNo) const {
    const FacilityLevel* row = factoryRow(factoryNo);
    return row ? row->grade : 0;
}

uint32_t Pro::currentFactoryAreaLevel() const {
    uint32_t count = 0;
    for (const auto& row : factoryLevelData) {
        if (row.level == 0) break;
        ++count;
    }
    return count;
}

uint32_t Pro::unlockedAreaNo() const {
    for (uint32_t areaNo = Master::AIRSHIP_AREA; areaNo >= Master::FIRST_AREA; --areaNo) {
        if (currentAreaLevel(areaNo) >= 1) return areaNo;
    }
    return 0;
}

uint32_t Pro::updateAreaLevel(uint32_t areaNo, int32_t newLevel) {
    AreaLevel* row = areaRow(areaNo);
    if (!row) return Master::NONE_LOCATION;
    row->level = newLevel;
    return updateAreaUnlockCondition(areaNo, newLevel);
}

uint32_t Pro::updateFactoryLevel(uint32_t factoryNo, uint32_t newLevel) {
    FacilityLevel* row = factoryRow(factoryNo);
    if (!row) return Master::NONE_LOCATION;
    row->level = newLevel;
    updateSalesPerDayAndSheepSales();
    return updateAreaUnlockCondition(factoryNo, static_cast<int32_t>(newLevel));
}

void Pro::updateFactoryGrade(uint32_t factoryNo, uint32_t newGrade) {
    if (FacilityLevel* row = factoryRow(factoryNo)) {
        row->grade = newGrade;
        updateSalesPerDayAndSheepSales();
    }
    isAllFactoriesUpgraded =
        std::all_of(factoryLevelData.begin(), factoryLevelData.end(),
                    [](const FacilityLevel& r) { return r.grade >= ProLimits::MAX_FACTORY_GRADE; });
}

void Pro::updateUnlockedFactoryCount() {
    unlockedFactoryCount =
        static_cast<uint32_t>(std::count_if(factoryLevelData.begin(), factoryLevelData.end(),
                                            [](const FacilityLevel& r) { return r.level >= 1; }));
}

uint32_t Pro::updateAreaUnlockCondition(uint32_t facilityNo, int32_t) {
    struct Gate {
        uint32_t previousArea;
        uint32_t workshop;
        uint32_t area;
    };
    static constexpr Gate kGates[] = {
        {Master::FIRST_AREA, Master::MUFFLER_FACTORY, Master::TRAIN_AREA},
        {Master::TRAIN_AREA, Master::HAT_FACTORY, Master::MINING_AREA},
        {Master::MINING_AREA, Master::TIE_FACTORY, Master::BOAT_AREA},
        {Master::BOAT_AREA, Master::BAG_FACTORY, Master::AIRSHIP_AREA},
    };
    for (const Gate& gate : kGates) {
        if (facilityNo != gate.previousArea && facilityNo != gate.workshop) continue;
        if (currentAreaLevel(gate.area) == -1 && currentAreaLevel(gate.previousArea) >= 4 &&
            currentFactoryLevel(gate.workshop) >= 1) {
            updateAreaLevel(gate.area, 0);
            return gate.area;
        }
        return Master::NONE_LOCATION;
    }
    return Master::NONE_LOCATION;
}

bool Pro::existsCanGradeUpFactory() const {
    const Master* master = links_.master;
    if (!master || !master->price) return false;
    for (const auto& row : factoryLevelData) {
        if (row.level == 0 || row.grade >= ProLimits::MAX_FACTORY_GRADE) continue;
        const double stones = master->price->gradeUpStone(row.no, static_cast<int32_t>(row.grade) + 1);
        if (stones > 0 && stones <= wallet_.rainbowStone()) return true;
    }
    return false;
}

void Pro::updateTotalSheepCapacity() {
    const Master* master = links_.master;
    if (!master || !master->facility) {
        log("updateTotalSheepCapacity: no facility master; the capacity stays " +
            std::to_string(sheepCapacity));
        return;
    }
    double capacity = 0;
    for (const auto& row : areaLevelData) {
        for (int32_t level = 1; level <= row.level; ++level) {
            const double step = master->facility->additionalCapacity(row.no, level);
            if (std::isfinite(step) && step > 0) capacity += step;
        }
    }
    sheepCapacity = static_cast<uint32_t>(std::min(capacity, double(std::numeric_limits<uint32_t>::max())));
}

uint32_t Pro::fieldSheepCount() const {
    const data::FieldManager* field = fieldManager();
    return field ? static_cast<uint32_t>(field->allSheep.size()) : 0;
}

uint32_t Pro::totalSheepCount() const {
    return fieldSheepCount() + static_cast<uint32_t>(sheepLists_.size(SheepLists::Arrival::NewKind) +
                                                     sheepLists_.size(SheepLists::Arrival::MixedKind) +
                                                     sheepLists_.size(SheepLists::Place::Waiting));
}

uint32_t Pro::totalRemainingCapacity() const {
    const uint32_t count = totalSheepCount();
    return count >= sheepCapacity ? 0 : sheepCapacity - count;
}

uint32_t Pro::maxSheepNo() const {
    return progress_.isFinished(Tutorial::Expansion1) ? data::Master::SheepMaster::MAX_SHEEP_NO_EXPANSION1
                                        : data::Master::SheepMaster::MAX_SHEEP_NO_DEFAULT;
}

double Pro::updateDecorationBonus() {
    double bonus = 1;
    for (const auto& row : decorationLevelData) {
        if (row.level < 1) continue;
        bonus *= facilityRateOf(row.no, static_cast<int32_t>(row.level), static_cast<int32_t>(row.grade));
    }
    decorationBonus = bonus;
    return decorationBonus;
}

void Pro::addDecoration(uint32_t no) {
    FacilityLevel* row = decorationRow(no);
    if (!row) return;
    row->level = 1;
    updateDecorationBonus();
}

bool Pro::hasDecoration(uint32_t no) const {
    const FacilityLevel* row = decorationRow(no);
    return row && row->level >= 1;
}

uint32_t Pro::currentDecorationLevel(uint32_t no) const {
    const FacilityLevel* row = decorationRow(no);
    return row ? row->level : 0;
}

uint32_t Pro::currentDecorationGrade(uint32_t no) const {
    const FacilityLevel* row = decorationRow(no);
    return row ? row->grade : 0;
}

void Pro::updateDecorationLevel(uint32_t no, uint32_t newLevel) {
    FacilityLevel* row = decorationRow(no);
    if (!row) return;
    row->level = newLevel;
    updateDecorationBonus();
    updateSalesPerDayAndSheepSales();
}

void Pro::updateDecorationGrade(uint32_t no, uint32_t newGrade) {
    if (FacilityLevel* row = decorationRow(no)) row->grade = newGrade;
    updateDecorationBonus();
    updateSalesPerDayAndSheepSales();
    isAllDecorationUpgraded =
        decorationLevelData.size() > 1 &&
        std::all_of(decorationLevelData.begin(), decorationLevelData.end() - 1,
                    [](const FacilityLevel& r) { return r.grade >= ProLimits::MAX_DECORATION_GRADE; });
}

uint32_t Pro::decorationUnlockableState(uint32_t no) const {
    const Master* master = links_.master;
    const auto* info = master && master->decoration ? master->decoration->info(no) : nullptr;
    if (!info) {
        log("decorationUnlockableState: no landmark row for " + std::to_string(no) + "; it reads as locked");
        return 1;
    }
    if (info->placementAreaNo > unlockedAreaNo()) return 1;
    if (info->requiredAreaLevel > currentAreaLevel(info->placementAreaNo)) return 2;
    return 0;
}

int32_t Pro::nextDecoNo(bool unlockableOnly) const {
    int32_t candidate = -1;
    for (const auto& row : decorationLevelData) {
        if (row.level == 0) {
            candidate = static_cast<int32_t>(row.no);
            break;
        }
    }
    if (candidate == -1 || candidate == static_cast<int32_t>(Master::DECO_STATUE)) {
        candidate = static_cast<int32_t>(Master::DECO_CHICKEN);
    }
    if (unlockableOnly && decorationUnlockableState(static_cast<uint32_t>(candidate)) != 0) {
        candidate = candidate - 1 < static_cast<int32_t>(ProLimits::FIRST_DECORATION) ? -1 : candidate - 1;
    }
    return candidate;
}

bool Pro::isCompleteGachaDecoration() const {
    for (const auto& row : decorationLevelData) {
        if (row.no >= Master::DECO_STATUE) continue;
        if (row.level == 0) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// capture records

void Pro::addCapturedSheepCount(uint32_t no, uint32_t count) {
    totalCapturedSheepCount += count;
    todayCapturedSheepCount += count;
    for (auto& row : totalCapturedSheepCountByNo) {
        if (row.no == no) {
            row.count += count;
            return;
        }
    }
    totalCapturedSheepCountByNo.push_back({no, count});
    std::stable_sort(totalCapturedSheepCountByNo.begin(), totalCapturedSheepCountByNo.end(),
                     [](const CapturedCount& a, const CapturedCount& b) { return a.no > b.no; });
    if (totalSheepCapturedVarietyCount() >= kGodSheepVarietyCount) {
        progress_.set(Moment::GodSheepReleased);
        progress_.set(Moment::GodSheepPopPending);
    }
}

uint32_t Pro::capturedTotalSheepCountBy(uint32_t sheepNo) const {
    for (const auto& row : totalCapturedSheepCountByNo) {
        if (row.no == sheepNo) return row.count;
    }
    return 0;
}

uint32_t Pro::capturedTopSheepNo() const {
    return totalCapturedSheepCountByNo.empty() ? 1 : totalCapturedSheepCountByNo.front().no;
}

uint32_t Pro::totalSheepCapturedVarietyCount() const {
    const auto rows = static_cast<uint32_t>(totalCapturedSheepCountByNo.size());
    return capturedTotalSheepCountBy(0) > 0 ? rows - 1 : rows;
}

// ---------------------------------------------------------------------------------------------------
// money, stones, sales

void Pro::addMoney(double money, bool isSales, bool needsChangedCallback) {
    if (isSales && Wallet::isValidAmount(money)) ++totalFactoryProcessedCount;
    wallet_.addMoney(money, needsChangedCallback);
}

bool Pro::subMoney(double money) {
    return wallet_.subMoney(money);
}

double Pro::sheepSalesOf(uint32_t sheepNo) const {
    const Master* master = links_.master;
    if (!master || !master->sheep) return 0;
    const double sales = master->sheep->sales(sheepNo);
    if (std::isfinite(sales)) return sales;
    log("sheepSalesOf: kind " + std::to_string(sheepNo) + " has no sales value in the master; 0 is used");
    return 0;
}

// A rate that the master cannot give (a level beyond its table) counts as no rate: 0 for a workshop,
// 1 (no bonus) for a landmark, so that no figure derived from it becomes not-a-number.
double Pro::facilityRateOf(uint32_t facilityNo, int32_t level, int32_t grade) const {
    const double fallback = facilityNo >= ProLimits::FIRST_DECORATION ? 1 : 0;
    const Master* master = links_.master;
    if (!master || !master->facility) return fallback;
    const double rate = master->facility->rate(facilityNo, level, grade);
    if (std::isfinite(rate)) return rate;
    log("facilityRateOf: no rate for facility " + std::to_string(facilityNo) + " level " +
        std::to_string(level) + " grade " + std::to_string(grade) + "; " + SaveValue::numberText(fallback) +
        " is used");
    return fallback;
}

double Pro::factoryMultiplier() const {
    return std::pow(2.0, unlockedFactoryCount);
}

double Pro::updateSalesPerDayAndSheepSales() {
    const data::FieldManager* field = fieldManager();
    totalSheepSales = 0;
    size_t sheepCount = 0;
    if (field) {
        for (const auto& sheep : field->allSheep) totalSheepSales += sheepSalesOf(sheep->no);
        sheepCount = field->allSheep.size();
    }
    avgSheepSales = sheepCount > 0 ? totalSheepSales / static_cast<double>(sheepCount) : 0;
    double rateSum = 0;
    for (const auto& row : factoryLevelData) {
        if (row.level >= 1) {
            rateSum +=
                facilityRateOf(row.no, static_cast<int32_t>(row.level), static_cast<int32_t>(row.grade));
        }
    }
    const uint32_t oldCount = unlockedFactoryCount;
    updateUnlockedFactoryCount();
    avgFactoryRate = unlockedFactoryCount > 0 ? rateSum / unlockedFactoryCount : 1;
    const double base = totalSheepSales * avgFactoryRate * SHEEP_CYCLE_PER_DAY * decorationBonus;
    salesPerDay = base * factoryMultiplier();
    beforeSalesPerDay = base * std::pow(2.0, oldCount);
    if (salesPerDay > peakSalesPerDay) peakSalesPerDay = salesPerDay;
    notifySalesPerDayChanged();
    return salesPerDay;
}

double Pro::sheepSalesPerDay(uint32_t sheepNo) const {
    return sheepSalesOf(sheepNo) * avgFactoryRate * SHEEP_CYCLE_PER_DAY * decorationBonus *
           factoryMultiplier();
}

double Pro::factorySalesPerDay(uint32_t factoryNo, uint32_t rank, uint32_t grade) const {
    if (unlockedFactoryCount == 0) {
        log("factorySalesPerDay: no workshop is built; the day sales of " + std::to_string(factoryNo) +
            " read 0");
        return 0;
    }
    const double rate =
        rank == 0 ? 1 : facilityRateOf(factoryNo, static_cast<int32_t>(rank), static_cast<int32_t>(grade));
    return totalSheepSales / unlockedFactoryCount * rate * SHEEP_CYCLE_PER_DAY * decorationBonus *
           factoryMultiplier();
}

double Pro::calcWoolSales(uint32_t sheepNo, int32_t factoryNo, int32_t factoryRank,
                          int32_t factoryGrade) const {
    const double rate =
        factoryNo == -1 ? 1 : facilityRateOf(static_cast<uint32_t>(factoryNo), factoryRank, factoryGrade);
    return sheepSalesOf(sheepNo) * rate * decorationBonus * factoryMultiplier();
}

double Pro::calcWoolSalesFactoryAvg(uint32_t sheepNo) const {
    return sheepSalesOf(sheepNo) * avgFactoryRate * decorationBonus * factoryMultiplier();
}

void Pro::addRainbowStone(double num) {
    wallet_.addRainbowStone(num);
}

bool Pro::subRainbowStone(double num) {
    return wallet_.subRainbowStone(num);
}

uint32_t Pro::rewardedRainbowStone() const {
    return 10 * unlockedAreaNo();
}

// ---------------------------------------------------------------------------------------------------
// rainbow stones on the field

void Pro::popFallingRainbowStone(bool force) {
    if (!fieldStones_.tick(RAINBOW_STONE_POP_INTERVAL_SEC, force)) return;
    const uint32_t areas = std::min<uint32_t>(unlockedAreaNo(), FieldStones::PASTURES);
    const uint32_t cap = 10 * areas;
    if (fieldStones_.count() >= cap) {
        log("popFallingRainbowStone: the field holds " + std::to_string(fieldStones_.count()) +
            " stones, its maximum of " + std::to_string(cap) + "; none falls");
        return;
    }
    fieldStones_.drop(areas);
}

void Pro::pickedUpRainbowStone(uint32_t areaNo, uint32_t index) {
    if (!fieldStones_.pickUp(areaNo, index)) {
        log("pickedUpRainbowStone: no stone place " + std::to_string(areaNo) + "/" + std::to_string(index) +
            "; nothing is picked up");
        return;
    }
    addRainbowStone(1);
}

void Pro::removeAllFieldRainbowStones() {
    fieldStones_.clear();
}

uint32_t Pro::updateFieldRainbowStoneCount() {
    return fieldStones_.recount();
}

uint32_t Pro::calcBonusRainbowStone(uint32_t count) const {
    const double bonus = std::floor(count * RAINBOW_STONE_AUTO_RATE - count);
    return bonus <= 0 ? 1 : static_cast<uint32_t>(bonus);
}

bool Pro::shouldShowRainbowStoneAutoButton() const {
    return fieldStones_.count() >= 1 && currentAreaLevel(Master::TRAIN_AREA) >= 1;
}

uint32_t Pro::receiveRainbowStoneAuto() {
    const uint32_t count = updateFieldRainbowStoneCount();
    const uint32_t paid = count + calcBonusRainbowStone(count);
    removeAllFieldRainbowStones();
    rainbowStoneAutoUsed();
    addRainbowStone(paid);
    log("receiveRainbowStoneAuto: " + std::to_string(count) + " stones collected, " + std::to_string(paid) +
        " paid");
    return paid;
}

// ---------------------------------------------------------------------------------------------------
// charges and stocks

void Pro::goldenSheepUsed() {
    lastGoldenSheepUsedAt = nowMs();
    restoreGoldenSheepCharge();
    ++totalGoldenSheepRewardCount;
    if (debug_) debug_->addLogForGoldenSheep();
}

void Pro::updateGoldenSheepCharge() {
    if (goldenSheepChargeRemainingSec == 0 && goldenSheepChargedCallback) goldenSheepChargedCallback();
}

void Pro::amagoiUsed() {
    lastAmagoiUsedAt = nowMs();
    restoreAmagoiCharge();
    ++totalAmagoiRewardCount;
    if (debug_) debug_->addLogForAmagoi();
}

void Pro::updateAmagoiCharge() {
    if (amagoiChargeRemainingSec == 0 && amagoiChargedCallback) amagoiChargedCallback();
}

void Pro::rainbowStoneAutoUsed() {
    lastRainbowStoneAutoUsedAt = nowMs();
    ++totalRainbowStoneAutoRewardCount;
    if (debug_) debug_->addLogForRainbowStoneAuto();
}

void Pro::FeverUsed() {
    lastFeverAt = nowMs();
    restoreFeverCharge();
    ++totalFeverCount;
    ++todayFeverCount;
    if (debug_) debug_->addLogForFever();
}

bool Pro::isPassedFeverInterval() const {
    return feverChargeRemainingSec < FEVER_CHARGE_INTERVAL_SEC - FEVER_INTERVAL_SEC;
}

void Pro::updateFeverCharge() {
    if (feverChargeRemainingSec == 0 && feverChargedCallback) feverChargedCallback();
}

void Pro::feverChargeNow() {
    feverChargeRemainingSec = 0;
    ++totalFeverChargeRewardCount;
    if (debug_) debug_->addLogForFeverChargeReward();
    if (feverChargedCallback) feverChargedCallback();
}

void Pro::normalGachaUsed() {
    if (_normalGachaStock == 0) {
        warn("ノーマルガチャの在庫ないのに引こうとした。");
        return;
    }
    --_normalGachaStock;
    if (_normalGachaStock == 0) {
        lastNormalGachaEmptyAt = nowMs();
        restoreNormalGachaCharge();
        notifyNormalGachaStateChanged(false);
    }
    ++totalNormalGachaCount;
    ++todayGachaCount;
    if (debug_) debug_->addLogForNormalGacha();
}

double Pro::normalGachaPercentage() const {
    return static_cast<double>(_normalGachaRemainingSec) / NORMAL_GACHA_INTERVAL_SEC;
}

void Pro::updateNormalGachaCharge() {
    if (_normalGachaStock == 0 && _normalGachaRemainingSec == 0) {
        _normalGachaStock = NORMAL_GACHA_STOCK_MAX;
        notifyNormalGachaStateChanged(true);
    }
}

void Pro::addGachaTicket(int64_t count) {
    if (count < 0) {
        warn("addGachaTicket: " + std::to_string(count) +
             " is not a valid number of tickets; nothing changes");
        return;
    }
    _gachaTicket = static_cast<uint32_t>(std::min<int64_t>(STOCK_MAX, _gachaTicket + count));
    notifyGachaTicketChanged();
}

void Pro::subGachaTicket(int64_t count) {
    if (count < 0 || count > _gachaTicket) {
        warn("subGachaTicket: cannot take " + std::to_string(count) + " of " + std::to_string(_gachaTicket) +
             " tickets; nothing changes");
        return;
    }
    _gachaTicket -= static_cast<uint32_t>(count);
    notifyGachaTicketChanged();
}

void Pro::goldGachaUsed() {
    if (_gachaTicket < 1) {
        warn("ガチャチケットが足りないないのに引こうとした。ガチャチケット:" + std::to_string(_gachaTicket));
        return;
    }
    subGachaTicket(1);
    ++totalGoldGachaCount;
    ++todayGachaCount;
    if (debug_) debug_->addLogForGoldGacha();
}

void Pro::amiUsed() {
    if (_amiStock == 0) {
        warn("あみの在庫ないのに使おうとした。");
        return;
    }
    --_amiStock;
    if (_amiStock == 0) {
        lastAmiEmptiedAt = nowMs();
        restoreAmiCharge();
    }
}

int32_t Pro::amiChargeRemainingSec() const {
    if (lastAmiEmptiedAt == initDate()) return 0;
    const double left = static_cast<double>(_amiChargeRemainingSec) - _amiChargeBoostMSec / 1000.0;
    return left <= 0 ? 0 : static_cast<int32_t>(left);
}

void Pro::amiChargeBoost(uint32_t msec) {
    const uint64_t boost = static_cast<uint64_t>(_amiChargeBoostMSec) + msec;
    _amiChargeBoostMSec =
        static_cast<uint32_t>(std::min<uint64_t>(boost, std::numeric_limits<uint32_t>::max()));
    updateAmiChargeRemainingSec();
}

void Pro::amiChargeNow() {
    ++totalAmiChargeRewardCount;
    _amiChargeRemainingSec = 0;
    _amiChargeBoostMSec = 0;
    _amiStock = AMI_STOCK_REWARD;
    lastAmiEmptiedAt = initDate();
    if (amiChargeCallback) amiChargeCallback();
}

void Pro::updateAmiChargeRemainingSec() {
    if (static_cast<double>(_amiChargeRemainingSec) - _amiChargeBoostMSec / 1000.0 <= 0) {
        _amiChargeRemainingSec = 0;
        _amiChargeBoostMSec = 0;
    }
    if (lastAmiEmptiedAt == initDate()) return;
    if (_amiChargeRemainingSec == 0) {
        lastAmiEmptiedAt = initDate();
        if (_amiStock < AMI_STOCK_MAX) {
            _amiStock = AMI_STOCK_MAX;
            if (amiChargeCallback) amiChargeCallback();
        }
    }
}

void Pro::addToamiStock(int64_t num) {
    if (num < 0) {
        warn("addToamiStock: " + std::to_string(num) +
             " is not a valid number of throwing nets; nothing changes");
        return;
    }
    _toamiStock = static_cast<uint32_t>(std::min<int64_t>(STOCK_MAX, _toamiStock + num));
}

void Pro::toamiUsed() {
    if (_toamiStock == 0) {
        warn("とあみの在庫ないのに使おうとした。");
        return;
    }
    --_toamiStock;
}

bool Pro::addCaptureExp(double exp) {
    using data::Master::CaptureMaster;
    if (captureLevel >= CaptureMaster::MAX_CAPTURE_LEVEL) return false;
    if (!Wallet::isValidAmount(exp)) {
        warn("addCaptureExp: " + SaveValue::numberText(exp) + " is not a valid experience; nothing changes");
        return false;
    }
    captureExp += exp;
    bool raised = false;
    while (captureExp >= captureNextExp) {
        ++captureLevel;
        captureExp -= captureNextExp;
        raised = true;
        if (debug_) debug_->addLogForCaptureLevelUp(captureLevel);
        if (captureLevel >= CaptureMaster::MAX_CAPTURE_LEVEL) {
            captureExp = 0;
            break;
        }
        const Master* master = links_.master;
        const double next = master && master->capture ? master->capture->nextLevelExp(captureLevel)
                                                      : std::numeric_limits<double>::quiet_NaN();
        if (std::isfinite(next) && next > 0) {
            captureNextExp = next;
        } else {
            log("addCaptureExp: no experience for capture level " + std::to_string(captureLevel) + "; " +
                SaveValue::numberText(captureNextExp) + " is kept");
        }
    }
    return raised;
}

void Pro::addUnlockedCaptureArea(uint32_t captureAreaNo) {
    const size_t areas = data::Master::CaptureMaster::table.size();
    if (captureAreaNo < 1 || captureAreaNo > areas) {
        log("addUnlockedCaptureArea: no capture area " + std::to_string(captureAreaNo));
        return;
    }
    const auto it =
        std::lower_bound(unlockedCaptureAreaNos.begin(), unlockedCaptureAreaNos.end(), captureAreaNo);
    if (it != unlockedCaptureAreaNos.end() && *it == captureAreaNo) return;
    unlockedCaptureAreaNos.insert(it, captureAreaNo);
}

bool Pro::isUnlockedCaptureArea(uint32_t captureAreaNo) const {
    return std::find(unlockedCaptureAreaNos.begin(), unlockedCaptureAreaNos.end(), captureAreaNo) !=
           unlockedCaptureAreaNos.end();
}

bool Pro::isCompleteCaptureArea(uint32_t captureAreaNo) const {
    const Master* master = links_.master;
    if (!master || !master->capture) return false;
    const auto& kinds = master->capture->popSheepNoList(captureAreaNo);
    if (kinds.empty()) return false;
    return std::all_of(kinds.begin(), kinds.end(),
                       [this](uint32_t no) { return capturedTotalSheepCountBy(no) > 0; });
}

void Pro::recordMix() {
    ++totalMixCount;
    ++todayMixCount;
}

void Pro::restoreAmiCharge() {
    _amiChargeRemainingSec = remainingSecFrom(lastAmiEmptiedAt, AMI_CHARGE_INTERVAL_SEC);
}
void Pro::restoreNormalGachaCharge() {
    _normalGachaRemainingSec = remainingSecFrom(lastNormalGachaEmptyAt, NORMAL_GACHA_INTERVAL_SEC);
}
void Pro::restoreFeverCharge() {
    feverChargeRemainingSec = remainingSecFrom(lastFeverAt, FEVER_CHARGE_INTERVAL_SEC);
}
void Pro::restoreAmagoiCharge() {
    amagoiChargeRemainingSec = remainingSecFrom(lastAmagoiUsedAt, AMAGOI_CHARGE_INTERVAL_SEC);
}
void Pro::restoreGoldenSheepCharge() {
    goldenSheepChargeRemainingSec = remainingSecFrom(lastGoldenSheepUsedAt, GOLDEN_SHEEP_CHARGE_INTERVAL_SEC);
}

// ---------------------------------------------------------------------------------------------------
// save and load: every key is described once in the table; reset, save and load walk it

std::span<const SavedKey> Pro::savedKeys() {
    return ProSavedKeys::all();
}

void Pro::resetData() {
    for (const SavedKey& key : savedKeys()) {
        if (!key.keptByReset) ProSavedKeys::reset(*this, key);
    }
    progress_.set(Moment::GodSheepPopPending, false);
    isAllFactoriesUpgraded = false;
    isAllDecorationUpgraded = false;
    screens_.rememberCaptureArea(1);
    screens_.rememberFactoryPopTab(0);
    captureNextExp = 999;
    sheepCapacity = 0;
    decorationBonus = 0;
    salesPerDay = 0;
    beforeSalesPerDay = 0;
    peakSalesPerDay = 0;
    totalSheepSales = 0;
    avgSheepSales = 0;
    avgFactoryRate = 0;
    unlockedFactoryCount = 0;
    goldenSheepChargeRemainingSec = 0;
    amagoiChargeRemainingSec = 0;
    feverChargeRemainingSec = 0;
    _normalGachaRemainingSec = 0;
    existsCanReceiveRewardAchievement = false;
}

void Pro::saveData() {
    if (!links_.so) {
        log("saveData: no save store; nothing is saved");
        return;
    }
    putSaveData();
    links_.so->flush();
    dumpSaveData(SAVED_DATA_TAG);
}

void Pro::putSaveData() {
    if (!links_.so) return;
    SaveMap& d = links_.so->data;
    for (const SavedKey& key : savedKeys()) ProSavedKeys::save(*this, key, d);
}

void Pro::loadSavedData() {
    if (!links_.so) {
        log("loadSavedData: no save store; the first-run values stay");
        return;
    }
    SaveMap& d = links_.so->data;
    const SaveReader r(d, "Pro.loadSavedData: ");
    // The tutorial group is read only from saves that hold the opening tutorial; its flags then start
    // from false.
    const bool withTutorials = r.present("isFinishedOpTutorial") != nullptr;
    for (const SavedKey& key : savedKeys()) {
        if (key.tutorialGroup) {
            if (!withTutorials) continue;
            if (key.kind == SavedKey::Kind::Flag) ProSavedKeys::reset(*this, key);
        }
        ProSavedKeys::load(*this, key, r, d);
    }
}

// ---------------------------------------------------------------------------------------------------
// start of play, daily roll-over, idle bonus

void Pro::initialize() {
    if (progress_.has(Moment::FirstTime)) {
        progress_.set(Moment::FirstTime, false);
        initDates();
        for (uint32_t v : {7u, 8u}) {
            for (uint32_t h = 84; h <= 88; ++h) {
                sheepLists_.add(SheepLists::Place::LoadedField,
                                {1, true, "stay", "left", v, h, -1, -1, Master::FIRST_AREA,
                                 Master::NONE_LOCATION, false});
            }
        }
    }
    recomputeAllUpgradedFlags();
    if (!progress_.has(Moment::GodSheepReleased) && totalSheepCapturedVarietyCount() >= kGodSheepVarietyCount)
        progress_.set(Moment::GodSheepReleased);
    const Master* master = links_.master;
    const double next = master && master->capture ? master->capture->nextLevelExp(captureLevel)
                                                  : std::numeric_limits<double>::quiet_NaN();
    if (std::isfinite(next) && next > 0) {
        captureNextExp = next;
    } else if (captureLevel < data::Master::CaptureMaster::MAX_CAPTURE_LEVEL) {
        log("initialize: no experience for capture level " + std::to_string(captureLevel) + "; " +
            SaveValue::numberText(captureNextExp) + " is used");
    }
    refreshTimers();
    updateDaily();
    updateExistsCanReceiveRewardAchievement();
    updateUnlockedFactoryCount();
    updateTotalSheepCapacity();
    updateDecorationBonus();
    updateFieldRainbowStoneCount();
    dumpSaveData(INITIALIZE_TAG);
}

void Pro::recomputeAllUpgradedFlags() {
    isAllFactoriesUpgraded =
        std::all_of(factoryLevelData.begin(), factoryLevelData.end(),
                    [](const FacilityLevel& r) { return r.grade >= ProLimits::MAX_FACTORY_GRADE; });
    isAllDecorationUpgraded =
        decorationLevelData.size() > 1 &&
        std::all_of(decorationLevelData.begin(), decorationLevelData.end() - 1,
                    [](const FacilityLevel& r) { return r.grade >= ProLimits::MAX_DECORATION_GRADE; });
}

void Pro::initDates() {
    for (const SavedKey& key : savedKeys()) {
        if (key.kind == SavedKey::Kind::Date) ProSavedKeys::reset(*this, key);
    }
}

void Pro::updateDaily() {
    const int64_t now = nowMs();
    const auto today = platform::LocalDate::fields(now);
    const auto last = platform::LocalDate::fields(dailyAt);
    if (today.year == last.year && today.month == last.month && today.day == last.day) return;
    dailyAt = now;
    todayCapturedSheepCount = 0;
    todayFeverCount = 0;
    todayMixCount = 0;
    todayGachaCount = 0;
    todayDailyReceivedNos = {};
    const uint32_t first = utilities::RandomUtils::range(0, 1) == 0 ? 2 : 5;
    const uint32_t second = utilities::RandomUtils::range(0, 1) == 0 ? 3 : 4;
    todayDailyNos = {first, second, 1};
    log("updateDaily: a new day " + dateText(now) + ", missions " + uintListText(todayDailyNos));
}

void Pro::houchiCheck() {
    const int64_t never = initDate();
    log("houchiCheck: lastChudanAt " + dateText(lastChudanAt) + ", initDate " + dateText(never) + ", now " +
        dateText(nowMs()));
    if (lastChudanAt == never) return;
    const double awaySec = static_cast<double>(elapsedSince(lastChudanAt)) / 1000;
    const double awayDays = awaySec / SEC_PER_DAY;
    if (awaySec < kHouchiMinSec || !progress_.isFinished(Tutorial::Op)) {
        lastChudanAt = never;
        return;
    }
    unReceivedHouchiBonusPrice += awayDays * salesPerDay;
    if (unReceivedHouchiBonusPrice > kHouchiMaxDays * salesPerDay) {
        unReceivedHouchiBonusPrice = kHouchiMaxDays * salesPerDay;
    }
    const auto drops = std::min<uint32_t>(RAINBOW_STONE_MAX_POP,
                                          static_cast<uint32_t>(awaySec / RAINBOW_STONE_POP_INTERVAL_SEC));
    for (uint32_t i = 0; i < drops; ++i) popFallingRainbowStone(true);
    // A long absence refills the nets, but never takes away nets held beyond the refill.
    if (awaySec >= AMI_CHARGE_INTERVAL_SEC && _amiStock < AMI_STOCK_MAX) _amiStock = AMI_STOCK_MAX;
    lastChudanAt = never;
    log("houchiCheck: away " + SaveValue::numberText(awaySec) + " s, bonus " +
        SaveValue::numberText(unReceivedHouchiBonusPrice) + ", stone drops " + std::to_string(drops) +
        ", nets " + std::to_string(_amiStock));
}

void Pro::refreshTimers() {
    restoreAmiCharge();
    updateAmiChargeRemainingSec();
    restoreNormalGachaCharge();
    updateNormalGachaCharge();
    restoreFeverCharge();
    updateFeverCharge();
    restoreAmagoiCharge();
    updateAmagoiCharge();
    restoreGoldenSheepCharge();
    updateGoldenSheepCharge();
}

// ---------------------------------------------------------------------------------------------------
// interstitials, review, achievements, analytics

bool Pro::isGuardInterstitialNow() const {
    const int32_t sec =
        links_.adManager ? links_.adManager->getLastInterSec() : std::numeric_limits<int32_t>::max();
    const bool guard = sec < kInterstitialHoldSec && adState_.isFinishedFirstTimeInterstitial();
    log(std::string("isGuardInterstitialNow: ") + (guard ? "true" : "false") + " (" + std::to_string(sec) +
        " s since the last interstitial, first shown " + (adState_.isFinishedFirstTimeInterstitial() ? "yes" : "no") +
        ")");
    return guard;
}

bool Pro::needsShowInterstitial() const {
    return !isGuardInterstitialNow() && adState_.hasAny();
}

bool Pro::isShowInterstitialTime() const {
    return !isGuardInterstitialNow();
}

void Pro::resetInterstitialCondition() {
    adState_.clearMoments();
}

void Pro::showInterstitialNow(const std::string& eventName) {
    if (isGuardInterstitialNow()) {
        log("showInterstitialNow: " + eventName + " is held back");
        return;
    }
    if (links_.showInterNowCallback) {
        links_.showInterNowCallback(eventName);
    } else {
        log("showInterstitialNow: no scene controller to show " + eventName);
    }
    adState_.setFinishedFirstTimeInterstitial(true);
}

void Pro::updateInterstitialCondition() {
    adState_.setFinishedFirstTimeInterstitial(true);
    if (!links_.adManager) {
        log("updateInterstitialCondition: no ad facade");
        return;
    }
    links_.adManager->resetInterAdCondition();
    links_.adManager->resetRectanAdCondition();
}

bool Pro::needsShowReview() const {
    return !adState_.isFinishedReview() && totalSheepCapturedVarietyCount() >= kReviewVarietyCount;
}

uint32_t Pro::todayDailyClearedCount() const {
    return std::min<uint32_t>(2, static_cast<uint32_t>(todayDailyReceivedNos.size()));
}

void Pro::recordReceivedAchievement(const std::string& achievementType, int32_t no) {
    auto& list = achievementType == "daily" ? todayDailyReceivedNos : achievementReceivedNos;
    list.push_back(static_cast<uint32_t>(no));
}

double Pro::missionMeasure(const std::string& contentCode, bool daily) const {
    if (contentCode == "complete") return daily ? todayDailyClearedCount() : 0;
    if (contentCode == "sheep_capture") return daily ? todayCapturedSheepCount : totalCapturedSheepCount;
    if (contentCode == "sheep_collection") return daily ? 0 : totalSheepCapturedVarietyCount();
    if (contentCode == "fever") return daily ? todayFeverCount : totalFeverCount;
    if (contentCode == "mix") return daily ? todayMixCount : totalMixCount;
    if (contentCode == "gacha") return daily ? todayGachaCount : totalGachaCount();
    if (contentCode == "factory") return daily ? 0 : totalFactoryProcessedCount;
    return 0;
}

void Pro::updateExistsCanReceiveRewardAchievement() {
    using data::Master::MasterCell;
    constexpr size_t kTarget = 3;
    constexpr size_t kContentCode = 7;
    existsCanReceiveRewardAchievement = false;
    const Master* master = links_.master;
    if (!master || !master->achievement) return;
    const auto contains = [](const std::vector<uint32_t>& list, uint32_t no) {
        return std::find(list.begin(), list.end(), no) != list.end();
    };
    const auto reached = [this](const std::vector<std::string>& row, bool daily) {
        return missionMeasure(MasterCell::textAt(row, kContentCode), daily) >=
               MasterCell::doubleAt(row, kTarget);
    };
    auto& dailyList = master->achievement->dailyList();
    for (uint32_t no : todayDailyNos) {
        const auto it = dailyList.find(std::to_string(no));
        if (it == dailyList.end() || contains(todayDailyReceivedNos, no)) continue;
        if (reached(it->second, true)) {
            existsCanReceiveRewardAchievement = true;
            return;
        }
    }
    for (const auto& [key, row] : master->achievement->achievementList()) {
        if (contains(achievementReceivedNos, MasterCell::uintAt(row, 0))) continue;
        if (reached(row, false)) {
            existsCanReceiveRewardAchievement = true;
            return;
        }
    }
}

void Pro::sendEventForUnlock(uint32_t facilityNo, int32_t level) {
    const Master* master = links_.master;
    if (!master || !master->facility || !links_.analytics) {
        log("sendEventForUnlock: no facility master or analytics; " + std::to_string(facilityNo) +
            " not sent");
        return;
    }
    const std::string& code = master->facility->code(facilityNo);
    const std::string name = facilityNo >= ProLimits::FIRST_FACTORY
                                 ? "Unlock-" + upper(code)
                                 : "Unlock-" + upper(code + "_" + std::to_string(level));
    links_.analytics->sendEventUnique(name);
}

void Pro::sendEventForUnlockCaptureArea(uint32_t areaNo) {
    if (!links_.analytics) return;
    links_.analytics->sendEventUnique("UnlockCaptureArea-" + std::to_string(areaNo));
}

void Pro::sendEventForCompleteSheep() {
    if (links_.analytics) links_.analytics->sendEventUnique("SheepComplete");
}

void Pro::sendEventForCompleteSheep2() {
    if (links_.analytics) links_.analytics->sendEventUnique("SheepComplete2");
}

void Pro::dumpSaveData(const char* tag) const {
    const std::string frame = std::string("============== ") + tag + " ==============";
    platform::Log::write(frame);
    platform::Log::write("lastChudanAt: " + dateText(lastChudanAt));
    platform::Log::write("totalElapsedSec: " + SaveValue::numberText(totalElapsedSec) +
                         ", elapsedSec: " + SaveValue::numberText(elapsedSec));
    platform::Log::write(
        "money: " + SaveValue::numberText(wallet_.money()) + ", rainbowStone: " + std::to_string(wallet_.rainbowStone()) +
        ", unReceivedHouchiBonusPrice: " + SaveValue::numberText(unReceivedHouchiBonusPrice));
    platform::Log::write("totalCapturedSheepCount: " + std::to_string(totalCapturedSheepCount) +
                         ", totalFeverCount: " + std::to_string(totalFeverCount) +
                         ", totalMixCount: " + std::to_string(totalMixCount) +
                         ", totalGachaCount: " + std::to_string(totalGachaCount()) +
                         ", totalFactoryProcessedCount: " + std::to_string(totalFactoryProcessedCount));
    platform::Log::write("today: captured " + std::to_string(todayCapturedSheepCount) + ", fever " +
                         std::to_string(todayFeverCount) + ", mix " + std::to_string(todayMixCount) +
                         ", gacha " + std::to_string(todayGachaCount));
    platform::Log::write("dailyAt: " + dateText(dailyAt) + ", lastFeverAt: " + dateText(lastFeverAt) +
                         ", lastAmiEmptiedAt: " + dateText(lastAmiEmptiedAt) +
                         ", lastNormalGachaEmptyAt: " + dateText(lastNormalGachaEmptyAt));
    platform::Log::write("lastGoldenSheepUsedAt: " + dateText(lastGoldenSheepUsedAt) +
                         ", lastAmagoiUsedAt: " + dateText(lastAmagoiUsedAt) +
                         ", lastRainbowStoneAutoUsedAt: " + dateText(lastRainbowStoneAutoUsedAt));
    platform::Log::write("captureLevel: " + std::to_string(captureLevel) +
                         ", unlockedCaptureAreaNos: " + uintListText(unlockedCaptureAreaNos) +
                         ", feverStockPoint: " + std::to_string(feverStockPoint));
    platform::Log::write(frame);
}

}  // namespace tovinka
