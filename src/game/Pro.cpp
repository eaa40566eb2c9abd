/*
 * Runs the rules that reach across the parts of the player state: a change goes to the part that
 * owns the value, and the counts, sales figures and log hooks that depend on it follow. Sales are
 * built in steps, from sheep prices, workshop rates and the landmark bonus stored in the
 * facilities part, so those stored values have to be refreshed before the sales are. Construction
 * puts first-run values in place, loading overwrites them from the store, and initialize then
 * derives what depends on them, so loading belongs before it. Most services may be null, and the
 * methods that need one check for it first.
 */
#include "Pro.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/DebugManager.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"
#include "pro/NumberListText.h"
#include "pro/ProLimits.h"
#include "pro/ProSavedKeys.h"
#include "system/MyAnalytics.h"
#include "system/MySqlLite.h"
#include "system/SaveReader.h"

namespace tovinka {

using data::Master::Master;
using system::SaveMap;
using system::SaveReader;
using system::SaveValue;

namespace {

void log(const std::string& text) {
    platform::Log::write("Pro." + text);
}

std::string dateText(int64_t date) {
    return platform::LocalDate::format(date);
}

std::string upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// An absence shorter than this many seconds earns nothing in houchiCheck.
constexpr double kHouchiMinSec = 60;
// The waiting idle bonus is held to this many days of the current day sales.
constexpr double kHouchiMaxDays = 36;
constexpr uint32_t kReviewVarietyCount = 15;
// Used both at the moment of capture and at start-up, so the two checks agree on when the
// threshold is reached.
constexpr uint32_t kGodSheepVarietyCount = 129;

}  // namespace

// ---------------------------------------------------------------------------------------------------
// construction, services

Pro::Pro(Links links) : links_(std::move(links)) {
    // resetData skips the keys marked keptByReset, so they get their first value here; together
    // the two loops cover the whole table. A later resetData leaves these keys as they are.
    for (const SavedKey& key : savedKeys()) {
        if (key.keptByReset) ProSavedKeys::reset(*this, key);
    }
    resetData();
    registerSounds();
}

// The game manager keeps ownership of the field, so callers test the result for null and don't
// store it beyond the manager's life.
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

// The clock advances first, so the countdowns and the stone timer run after this second has been
// added. The stone call is unforced and does nothing until the interval has passed.
void Pro::everySecCallback() {
    clock_.tick();
    charges_.everySec();
    popFallingRainbowStone();
}

// Cage, mix machine and mix ball appear here although totalSheepCount leaves them out, so the
// logged numbers can add up to more than that total.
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
// pastures, workshops, landmarks

uint32_t Pro::updateFactoryLevel(uint32_t factoryNo, uint32_t newLevel) {
    // When the level is not taken, the sales stay as they are and NONE_LOCATION tells the caller
    // that no area was unlocked.
    if (!facilities_.setFactoryLevel(factoryNo, newLevel)) return Master::NONE_LOCATION;
    updateSalesPerDayAndSheepSales();
    return facilities_.updateAreaUnlockCondition(factoryNo, static_cast<int32_t>(newLevel));
}

void Pro::updateFactoryGrade(uint32_t factoryNo, uint32_t newGrade) {
    // Sales are recalculated only if the grade was taken, while the all-upgraded flag is worked
    // out again in either case.
    if (facilities_.setFactoryGrade(factoryNo, newGrade)) updateSalesPerDayAndSheepSales();
    facilities_.updateAllFactoriesUpgraded();
}

uint32_t Pro::fieldSheepCount() const {
    const data::FieldManager* field = fieldManager();
    return field ? static_cast<uint32_t>(field->allSheep.size()) : 0;
}

// Counts the sheep on the field, both arrival lists and the waiting list. Sheep in the cage, the
// mix machine or the mix ball take up no capacity here, which matters to anyone moving sheep
// between lists.
uint32_t Pro::totalSheepCount() const {
    return fieldSheepCount() + static_cast<uint32_t>(sheepLists_.size(SheepLists::Arrival::NewKind) +
                                                     sheepLists_.size(SheepLists::Arrival::MixedKind) +
                                                     sheepLists_.size(SheepLists::Place::Waiting));
}

uint32_t Pro::totalRemainingCapacity() const {
    const uint32_t count = totalSheepCount();
    const uint32_t capacity = facilities_.sheepCapacity();
    // The comparison comes before the subtraction because both values are unsigned: with 23 sheep
    // and room for 20, 20 - 23 would wrap to 4294967293 instead of giving 0.
    return count >= capacity ? 0 : capacity - count;
}

// The upper limit of sheep numbers rises once the Expansion1 tutorial is finished.
uint32_t Pro::maxSheepNo() const {
    return progress_.isFinished(Tutorial::Expansion1) ? data::Master::SheepMaster::MAX_SHEEP_NO_EXPANSION1
                                                      : data::Master::SheepMaster::MAX_SHEEP_NO_DEFAULT;
}

void Pro::updateDecorationLevel(uint32_t no, uint32_t newLevel) {
    if (!facilities_.setDecorationLevel(no, newLevel)) return;
    // The bonus is refreshed before the sales because updateSalesPerDayAndSheepSales reads the
    // stored bonus and doesn't compute it. Swapped, the sales would lag one upgrade behind.
    facilities_.updateDecorationBonus();
    updateSalesPerDayAndSheepSales();
}

void Pro::updateDecorationGrade(uint32_t no, uint32_t newGrade) {
    facilities_.setDecorationGrade(no, newGrade);
    // Same order as for a level: first the bonus, then the sales that multiply by it.
    facilities_.updateDecorationBonus();
    updateSalesPerDayAndSheepSales();
    facilities_.updateAllDecorationUpgraded();
}

// ---------------------------------------------------------------------------------------------------
// capture records

void Pro::addCapturedSheepCount(uint32_t no, uint32_t count) {
    records_.count(Today::CapturedSheep, count);
    // The variety is compared only when the capture part answers true, so further captures that
    // get false don't raise the pending moment again. Today's counter above goes up in either
    // case.
    if (captures_.addCapturedSheepCount(no, count) &&
        captures_.totalSheepCapturedVarietyCount() >= kGodSheepVarietyCount) {
        progress_.set(Moment::GodSheepReleased);
        progress_.set(Moment::GodSheepPopPending);
    }
}

// ---------------------------------------------------------------------------------------------------
// money, stones, sales

void Pro::addMoney(double money, bool isSales, bool needsChangedCallback) {
    // Only sales with a valid amount count as processed by a workshop, so a rejected amount can't
    // advance the factory achievement. Money from other sources passes straight to the wallet.
    if (isSales && Wallet::isValidAmount(money)) records_.count(Total::FactoryProcessed);
    wallet_.addMoney(money, needsChangedCallback);
}

double Pro::sheepSalesOf(uint32_t sheepNo) const {
    const Master* master = links_.master;
    if (!master || !master->sheep) return 0;
    const double sales = master->sheep->sales(sheepNo);
    // One NaN or infinite price would spread through the sum over the field and spoil the total
    // sales, so such a kind counts as 0 and is logged.
    if (std::isfinite(sales)) return sales;
    log("sheepSalesOf: kind " + std::to_string(sheepNo) + " has no sales value in the master; 0 is used");
    return 0;
}

// Uses the stored number of unlocked workshops, so it is only as fresh as the last
// updateUnlockedFactoryCount.
double Pro::factoryMultiplier() const {
    return Sales::factoryMultiplier(facilities_.unlockedFactoryCount());
}

// Gathers the sales inputs from the field and the facilities and hands them to the sales part in
// one call. Call it after a change to the sheep on the field, a workshop or the landmark bonus;
// nothing here detects such changes by itself.
double Pro::updateSalesPerDayAndSheepSales() {
    Sales::Inputs inputs;
    if (const data::FieldManager* field = fieldManager()) {
        for (const auto& sheep : field->allSheep) inputs.totalSheepSales += sheepSalesOf(sheep->no);
        inputs.sheepCount = field->allSheep.size();
    }
    inputs.factoryRateSum = facilities_.builtFactoryRateSum();
    // Read before the recount on the next line, since afterwards the old number is gone and the
    // sales part could no longer compare before with after.
    inputs.factoryCountBefore = facilities_.unlockedFactoryCount();
    facilities_.updateUnlockedFactoryCount();
    inputs.factoryCount = facilities_.unlockedFactoryCount();
    inputs.decorationBonus = facilities_.decorationBonus();
    return sales_.update(inputs);
}

// The day value of one sheep: the average wool price from calcWoolSalesFactoryAvg times the wool
// cycles in a day.
double Pro::sheepSalesPerDay(uint32_t sheepNo) const {
    return sheepSalesOf(sheepNo) * sales_.avgFactoryRate() * SHEEP_CYCLE_PER_DAY *
           facilities_.decorationBonus() * factoryMultiplier();
}

double Pro::factorySalesPerDay(uint32_t factoryNo, uint32_t rank, uint32_t grade) const {
    const uint32_t built = facilities_.unlockedFactoryCount();
    // The total is divided by this count below, so without a workshop the method leaves here
    // rather than divide by zero.
    if (built == 0) {
        log("factorySalesPerDay: no workshop is built; the day sales of " + std::to_string(factoryNo) +
            " read 0");
        return 0;
    }
    // Rank 0 has no rate to look up and counts as the neutral factor 1.
    const double rate = rank == 0 ? 1
                                  : facilities_.facilityRateOf(factoryNo, static_cast<int32_t>(rank),
                                                               static_cast<int32_t>(grade));
    // The field's sales are split evenly over the built workshops and then scaled by this one's
    // rate: a total of 600 over 3 workshops is 200 each, and a rate of 1.5 makes it 300 before the
    // day, bonus and workshop factors.
    return sales_.totalSheepSales() / built * rate * SHEEP_CYCLE_PER_DAY * facilities_.decorationBonus() *
           factoryMultiplier();
}

double Pro::calcWoolSales(uint32_t sheepNo, int32_t factoryNo, int32_t factoryRank,
                          int32_t factoryGrade) const {
    // A factoryNo of -1 means no particular workshop and prices the wool at rate 1. The test has
    // to come before the cast, which would turn -1 into a huge workshop number.
    const double rate = factoryNo == -1 ? 1
                                        : facilities_.facilityRateOf(static_cast<uint32_t>(factoryNo),
                                                                     factoryRank, factoryGrade);
    return sheepSalesOf(sheepNo) * rate * facilities_.decorationBonus() * factoryMultiplier();
}

// Like calcWoolSales, but with the average rate of the workshops, for when it isn't known which
// one will process the wool.
double Pro::calcWoolSalesFactoryAvg(uint32_t sheepNo) const {
    return sheepSalesOf(sheepNo) * sales_.avgFactoryRate() * facilities_.decorationBonus() *
           factoryMultiplier();
}

// ---------------------------------------------------------------------------------------------------
// rainbow stones on the field

void Pro::popFallingRainbowStone(bool force) {
    // The timer decides first, and force is passed on to it. A forced call still has to pass the
    // field limit below.
    if (!fieldStones_.tick(RAINBOW_STONE_POP_INTERVAL_SEC, force)) return;
    // The number of areas is held to the pastures the stone table has. With 3 areas the field
    // limit is 30 stones; with 0 areas it is 0, so the method returns before drop is called.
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
    // The stone is paid only after the field part confirms the pick-up, so a place it refuses pays
    // nothing.
    if (!fieldStones_.pickUp(areaNo, index)) {
        log("pickedUpRainbowStone: no stone place " + std::to_string(areaNo) + "/" + std::to_string(index) +
            "; nothing is picked up");
        return;
    }
    addRainbowStone(1);
}

uint32_t Pro::calcBonusRainbowStone(uint32_t count) const {
    // The product is a double, so the subtraction can't wrap. The fraction is cut off and the
    // bonus is at least 1: 12 stones give 14.4 - 12 = 2.4, so 2; 4 stones give 0.8, which would be
    // 0 and becomes 1.
    const double bonus = std::floor(count * RAINBOW_STONE_AUTO_RATE - count);
    return bonus <= 0 ? 1 : static_cast<uint32_t>(bonus);
}

// Needs a stone on the field and the train area at level 1 or higher. receiveRainbowStoneAuto
// doesn't repeat these tests, so callers rely on this one.
bool Pro::shouldShowRainbowStoneAutoButton() const {
    return fieldStones_.count() >= 1 && currentAreaLevel(Master::TRAIN_AREA) >= 1;
}

uint32_t Pro::receiveRainbowStoneAuto() {
    // The stones are recounted and the pay fixed before the field is cleared, since the count is
    // lost afterwards. With 12 stones lying there, 12 + 2 = 14 are paid.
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
// charges and stocks: the part keeps the stock and the countdown; the player state counts the use

void Pro::goldenSheepUsed() {
    charges_.goldenSheepUsed();
    records_.count(Total::GoldenSheepReward);
    if (debug_) debug_->addLogForGoldenSheep();
}

void Pro::amagoiUsed() {
    charges_.amagoiUsed();
    records_.count(Total::AmagoiReward);
    if (debug_) debug_->addLogForAmagoi();
}

void Pro::rainbowStoneAutoUsed() {
    charges_.rainbowStoneAutoUsed();
    records_.count(Total::RainbowStoneAutoReward);
    if (debug_) debug_->addLogForRainbowStoneAuto();
}

// Counted twice on purpose: the lifetime count serves the achievements and today's count the daily
// missions.
void Pro::FeverUsed() {
    charges_.feverUsed();
    records_.count(Total::Fever);
    records_.count(Today::Fever);
    if (debug_) debug_->addLogForFever();
}

// The charge state is updated last, after the countdown has been cleared, so that it is worked out
// from the cleared value.
void Pro::feverChargeNow() {
    charges_.clearFeverCharge();
    records_.count(Total::FeverChargeReward);
    if (debug_) debug_->addLogForFeverChargeReward();
    charges_.updateFeverCharge();
}

void Pro::normalGachaUsed() {
    // The charge part may turn the use down; then nothing is counted or logged, so the counters
    // match the draws that took place. goldGachaUsed follows the same rule.
    if (!charges_.normalGachaUsed()) return;
    records_.count(Total::NormalGacha);
    records_.count(Today::Gacha);
    if (debug_) debug_->addLogForNormalGacha();
}

void Pro::goldGachaUsed() {
    if (!charges_.goldGachaUsed()) return;
    records_.count(Total::GoldGacha);
    records_.count(Today::Gacha);
    if (debug_) debug_->addLogForGoldGacha();
}

void Pro::amiChargeNow() {
    records_.count(Total::AmiChargeReward);
    charges_.amiChargeNow();
}

void Pro::recordMix() {
    records_.count(Total::Mix);
    records_.count(Today::Mix);
}

// ---------------------------------------------------------------------------------------------------
// save and load: every key is described once in the table; reset, save and load walk it

std::span<const SavedKey> Pro::savedKeys() {
    return ProSavedKeys::all();
}

// Brings the player state back to its first-run values, except for the keys marked keptByReset.
// The values set after the loop bypass the table; capacity, landmark bonus, workshop count and
// next exp are worked out again in initialize.
void Pro::resetData() {
    for (const SavedKey& key : savedKeys()) {
        if (!key.keptByReset) ProSavedKeys::reset(*this, key);
    }
    progress_.set(Moment::GodSheepPopPending, false);
    facilities_.setAllFactoriesUpgraded(false);
    facilities_.setAllDecorationUpgraded(false);
    screens_.rememberCaptureArea(1);
    screens_.rememberFactoryPopTab(0);
    captures_.resetNextExp();
    facilities_.setSheepCapacity(0);
    facilities_.setDecorationBonus(0);
    sales_.reset();
    facilities_.resetUnlockedFactoryCount();
    charges_.resetCountdowns();
    missions_.setExistsCanReceiveRewardAchievement(false);
}

void Pro::saveData() {
    if (!links_.so) {
        log("saveData: no save store; nothing is saved");
        return;
    }
    // The values must be in the store before the flush, which would otherwise write the previous
    // state.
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
    // A key that is skipped keeps its present value, so load onto a freshly reset state. When the
    // opening tutorial key is present, each tutorial flag is cleared first, and a flag the save
    // doesn't hold therefore can't keep an earlier true.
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
    // The flag is cleared at once, so the starting herd is handed out a single time per save. The
    // loops add 2 x 5 = 10 entries, one for each pair of v and h.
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
    facilities_.updateAllFactoriesUpgraded();
    facilities_.updateAllDecorationUpgraded();
    // Covers a save that already has enough kinds but not the flag. Unlike a capture during play,
    // this leaves GodSheepPopPending alone.
    if (!progress_.has(Moment::GodSheepReleased) && totalSheepCapturedVarietyCount() >= kGodSheepVarietyCount)
        progress_.set(Moment::GodSheepReleased);
    captures_.refreshNextExp();
    refreshTimers();
    // The day rolls over before the reward check, because the daily missions are measured by
    // today's counters; the other way round, the check would judge them by the previous day's
    // counts.
    updateDaily();
    updateExistsCanReceiveRewardAchievement();
    updateUnlockedFactoryCount();
    updateTotalSheepCapacity();
    updateDecorationBonus();
    // The stored stone count is rebuilt from the table, as popFallingRainbowStone compares that
    // count with the field limit.
    updateFieldRainbowStoneCount();
    dumpSaveData(INITIALIZE_TAG);
}

// Touches the date keys alone, including those that resetData keeps, so a first run starts with no
// countdown left over.
void Pro::initDates() {
    for (const SavedKey& key : savedKeys()) {
        if (key.kind == SavedKey::Kind::Date) ProSavedKeys::reset(*this, key);
    }
}

void Pro::updateDaily() {
    // Today's counters are cleared only when the mission part reports a new day, which makes
    // repeated calls within one day harmless to them.
    if (missions_.updateDaily()) records_.clearToday();
}

// Pays for the time since the game was suspended: money, fallen stones and nets. It uses the
// stored day sales and doesn't recalculate them, so they must be current before the call.
void Pro::houchiCheck() {
    const int64_t never = initDate();
    const int64_t suspendedAt = idleBonus_.lastChudanAt();
    log("houchiCheck: lastChudanAt " + dateText(suspendedAt) + ", initDate " + dateText(never) + ", now " +
        dateText(ProDates::nowMs()));
    // The init date means that no suspension is waiting to be paid.
    if (suspendedAt == never) return;
    const double awaySec = static_cast<double>(ProDates::elapsedSince(suspendedAt)) / 1000;
    const double awayDays = awaySec / SEC_PER_DAY;
    // Too short an absence, or one before the opening tutorial is done, is discarded rather than
    // kept: the mark is cleared, so the time isn't added to the next absence.
    if (awaySec < kHouchiMinSec || !progress_.isFinished(Tutorial::Op)) {
        idleBonus_.setLastChudanAt(never);
        return;
    }
    const double salesPerDay = sales_.salesPerDay();
    // Adds to what is still uncollected and limits the sum, not just the new share. At day sales
    // of 1000, 12 hours add 0.5 x 1000 = 500; with 35800 already waiting the sum of 36300 is cut
    // to 36 x 1000 = 36000.
    const double bonus = idleBonus_.unReceivedHouchiBonusPrice() + awayDays * salesPerDay;
    idleBonus_.setUnReceivedHouchiBonusPrice(std::min(bonus, kHouchiMaxDays * salesPerDay));
    // One drop per full 120 seconds, up to 50: an hour gives 30, and from 6000 seconds on the
    // number no longer grows.
    const auto drops = std::min<uint32_t>(RAINBOW_STONE_MAX_POP,
                                          static_cast<uint32_t>(awaySec / RAINBOW_STONE_POP_INTERVAL_SEC));
    // Forced, because the missed intervals have already been counted above. The field limit still
    // applies, so a full field takes none of them.
    for (uint32_t i = 0; i < drops; ++i) popFallingRainbowStone(true);
    if (awaySec >= AMI_CHARGE_INTERVAL_SEC) charges_.refillAmiAfterAbsence();
    // Clearing the mark ends this absence, so a second call returns early instead of paying it
    // again.
    idleBonus_.setLastChudanAt(never);
    log("houchiCheck: away " + SaveValue::numberText(awaySec) + " s, bonus " +
        SaveValue::numberText(idleBonus_.unReceivedHouchiBonusPrice()) + ", stone drops " +
        std::to_string(drops) + ", nets " + std::to_string(charges_.amiStock()));
}

// ---------------------------------------------------------------------------------------------------
// interstitials, review, achievements, analytics

void Pro::showInterstitialNow(const std::string& eventName) {
    // A held-back interstitial also leaves the first-time flag untouched, so the first one still
    // counts as outstanding.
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

bool Pro::needsShowReview() const {
    return !adState_.isFinishedReview() && totalSheepCapturedVarietyCount() >= kReviewVarietyCount;
}

// Some genres exist on one side only: "complete" has just a daily count, "sheep_collection" and
// "factory" just a lifetime one, and the other side reads 0. A new genre code needs its own branch
// here, or its missions stay at 0.
double Pro::missionMeasure(const std::string& contentCode, bool daily) const {
    if (contentCode == "complete") return daily ? todayDailyClearedCount() : 0;
    if (contentCode == "sheep_capture")
        return daily ? records_.today(Today::CapturedSheep) : captures_.totalCapturedSheepCount();
    if (contentCode == "sheep_collection") return daily ? 0 : totalSheepCapturedVarietyCount();
    if (contentCode == "fever") return daily ? records_.today(Today::Fever) : records_.total(Total::Fever);
    if (contentCode == "mix") return daily ? records_.today(Today::Mix) : records_.total(Total::Mix);
    if (contentCode == "gacha") return daily ? records_.today(Today::Gacha) : totalGachaCount();
    if (contentCode == "factory") return daily ? 0 : records_.total(Total::FactoryProcessed);
    return 0;
}

void Pro::updateExistsCanReceiveRewardAchievement() {
    // The measure is passed as a function, so the mission part can ask for counts by genre without
    // knowing the parts that hold them.
    missions_.updateExistsCanReceiveRewardAchievement(
        links_.master, [this](const std::string& code, bool daily) { return missionMeasure(code, daily); });
}

void Pro::sendEventForUnlock(uint32_t facilityNo, int32_t level) {
    const Master* master = links_.master;
    if (!master || !master->facility || !links_.analytics) {
        log("sendEventForUnlock: no facility master or analytics; " + std::to_string(facilityNo) +
            " not sent");
        return;
    }
    const std::string& code = master->facility->code(facilityNo);
    // Facilities below FIRST_FACTORY carry the level in the name, so each level is an event of its
    // own; workshops send one name whatever the level. A code "abc" at level 2 becomes
    // "Unlock-ABC_2", or "Unlock-ABC" for a workshop.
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

// Writes a readable extract of the state to the log, not the full set of saved keys, between two
// identical frame lines that carry the tag. It changes nothing, so it can be called at any point.
void Pro::dumpSaveData(const char* tag) const {
    const auto total = [this](Total counter) { return std::to_string(records_.total(counter)); };
    const auto today = [this](Today counter) { return std::to_string(records_.today(counter)); };
    const std::string frame = std::string("============== ") + tag + " ==============";
    platform::Log::write(frame);
    platform::Log::write("lastChudanAt: " + dateText(idleBonus_.lastChudanAt()));
    platform::Log::write("totalElapsedSec: " + SaveValue::numberText(clock_.totalElapsedSec()) +
                         ", elapsedSec: " + SaveValue::numberText(clock_.elapsedSec()));
    platform::Log::write("money: " + SaveValue::numberText(wallet_.money()) + ", rainbowStone: " +
                         std::to_string(wallet_.rainbowStone()) + ", unReceivedHouchiBonusPrice: " +
                         SaveValue::numberText(idleBonus_.unReceivedHouchiBonusPrice()));
    platform::Log::write("totalCapturedSheepCount: " + std::to_string(captures_.totalCapturedSheepCount()) +
                         ", totalFeverCount: " + total(Total::Fever) + ", totalMixCount: " +
                         total(Total::Mix) + ", totalGachaCount: " + std::to_string(totalGachaCount()) +
                         ", totalFactoryProcessedCount: " + total(Total::FactoryProcessed));
    platform::Log::write("today: captured " + today(Today::CapturedSheep) + ", fever " + today(Today::Fever) +
                         ", mix " + today(Today::Mix) + ", gacha " + today(Today::Gacha));
    platform::Log::write("dailyAt: " + dateText(missions_.dailyAt()) +
                         ", lastFeverAt: " + dateText(charges_.lastFeverAt()) +
                         ", lastAmiEmptiedAt: " + dateText(charges_.lastAmiEmptiedAt()) +
                         ", lastNormalGachaEmptyAt: " + dateText(charges_.lastNormalGachaEmptyAt()));
    platform::Log::write("lastGoldenSheepUsedAt: " + dateText(charges_.lastGoldenSheepUsedAt()) +
                         ", lastAmagoiUsedAt: " + dateText(charges_.lastAmagoiUsedAt()) +
                         ", lastRainbowStoneAutoUsedAt: " + dateText(charges_.lastRainbowStoneAutoUsedAt()));
    platform::Log::write("captureLevel: " + std::to_string(captures_.captureLevel()) +
                         ", unlockedCaptureAreaNos: " + numberListText(captures_.unlockedCaptureAreaNos()) +
                         ", feverStockPoint: " + std::to_string(charges_.feverStockPoint()));
    platform::Log::write(frame);
}

}  // namespace tovinka
