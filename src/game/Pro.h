#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "data/SheepData.h"
#include "data/WoolData.h"
#include "pro/AdState.h"
#include "pro/CaptureRecords.h"
#include "pro/Charges.h"
#include "pro/DeveloperSwitches.h"
#include "pro/Facilities.h"
#include "pro/FieldStones.h"
#include "pro/GameClock.h"
#include "pro/IdleBonus.h"
#include "pro/Missions.h"
#include "pro/ProDates.h"
#include "pro/Progress.h"
#include "pro/Records.h"
#include "pro/Sales.h"
#include "pro/SavedKey.h"
#include "pro/ScreenMemory.h"
#include "pro/SheepLists.h"
#include "pro/Wallet.h"
#include "scenes/IFEverySecCallback.h"
#include "system/SaveValue.h"

namespace tovinka {

namespace data {
class DebugManager;
class FieldManager;
class GameManager;
namespace Master {
class Master;
}
}  // namespace data
namespace system {
class IFAdConditions;
class MyAnalytics;
class MySqlLite;
class SaveReader;
}  // namespace system
namespace scenes {
class IFGachaTicketChangedCallback;
class IFMoneyAndStoneChangedCallback;
class IFNormalGachaStateChangedCallback;
class IFRainbowStonePopCallback;
class IFSalesPerDayChangedCallback;
}  // namespace scenes

// The player state: everything the player owns and has done, the game clock and every charge
// countdown, the farm's sales figures, the idle bonus, the daily missions and the interstitial
// conditions, with their observers and their save and load. Each group of values is a part that owns
// them and keeps their bounds; the player state runs the rules that span parts (a use of a charge is
// also a lifetime count, a workshop level changes the sales) and is what scenes ask.
class Pro : public scenes::IFEverySecCallback {
    friend class ProSavedKeys;
    friend class ProSaveCodecs;

public:
    // The root's services the player state works with; any of them may be absent in tests, and an
    // operation that needs an absent one logs and skips that part.
    struct Links {
        system::MySqlLite* so = nullptr;
        data::Master::Master* master = nullptr;
        // Registers the game's sounds with the sound facade; empty: there is no facade.
        std::function<void()> registerSoundsCallback;
        system::IFAdConditions* adManager = nullptr;
        system::MyAnalytics* analytics = nullptr;
        // Shows an interstitial under the curtain without a scene change (the scene controller's).
        std::function<void(const std::string& eventName)> showInterNowCallback;
    };

    using AreaLevel = Facilities::AreaLevel;
    using FacilityLevel = Facilities::FacilityLevel;
    using CapturedCount = CaptureRecords::CapturedCount;
    using FieldRainbowStones = FieldStones::Table;

    static constexpr double SEC_PER_DAY = GameClock::SEC_PER_DAY;
    static constexpr double SHEEP_CYCLE_PER_DAY = Sales::SHEEP_CYCLE_PER_DAY;
    static constexpr uint32_t RAINBOW_STONE_POP_INTERVAL_SEC = 120;
    static constexpr uint32_t RAINBOW_STONE_MAX_POP = 50;
    static constexpr double RAINBOW_STONE_AUTO_RATE = 1.2;
    static constexpr uint32_t AMI_STOCK_MAX = Charges::AMI_STOCK_MAX;
    static constexpr uint32_t AMI_STOCK_REWARD = Charges::AMI_STOCK_REWARD;
    static constexpr uint32_t AMI_CHARGE_INTERVAL_SEC = Charges::AMI_CHARGE_INTERVAL_SEC;
    static constexpr uint32_t TOAMI_REWARD = Charges::TOAMI_REWARD;
    static constexpr uint32_t FEVER_CHARGE_INTERVAL_SEC = Charges::FEVER_CHARGE_INTERVAL_SEC;
    static constexpr uint32_t FEVER_INTERVAL_SEC = Charges::FEVER_INTERVAL_SEC;
    static constexpr uint32_t GACHA_TICKET_REWARD = 3;
    static constexpr uint32_t NORMAL_GACHA_STOCK_MAX = Charges::NORMAL_GACHA_STOCK_MAX;
    static constexpr uint32_t NORMAL_GACHA_INTERVAL_SEC = Charges::NORMAL_GACHA_INTERVAL_SEC;
    static constexpr uint32_t GOLDEN_SHEEP_CHARGE_INTERVAL_SEC = Charges::GOLDEN_SHEEP_CHARGE_INTERVAL_SEC;
    static constexpr uint32_t AMAGOI_CHARGE_INTERVAL_SEC = Charges::AMAGOI_CHARGE_INTERVAL_SEC;
    static constexpr uint32_t RAINBOW_STONE_MAX = Wallet::RAINBOW_STONE_MAX;
    static constexpr uint32_t STOCK_MAX = Charges::STOCK_MAX;
    static constexpr uint32_t MONEY_CALLBACK_INTERVAL_FRAMES = Wallet::MONEY_CALLBACK_INTERVAL_FRAMES;
    // The texts under which the header of the developer log blocks stands.
    static constexpr const char* SAVED_DATA_TAG = "SAVED DATA";
    static constexpr const char* INITIALIZE_TAG = "INITIALIZE";

    // The state after the first-run reset, with the sound catalogue registered.
    explicit Pro(Links links);
    ~Pro() override = default;
    Pro(const Pro&) = delete;
    Pro& operator=(const Pro&) = delete;

    // The date that stands for "never" and "no countdown runs": 2000-01-01 00:00:00.000 local time.
    static int64_t initDate() { return ProDates::initDate(); }

    // ---- services ----
    const Links& links() const { return links_; }
    // The game manager that drives this state; it sets and clears itself.
    void setGameManager(data::GameManager* gameManager) { gameManager_ = gameManager; }
    data::GameManager* gameManager() const { return gameManager_; }
    // The balance log whose hooks the player state's own events call; the root sets it, null clears it.
    void setDebugManager(data::DebugManager* debug) { debug_ = debug; }
    data::DebugManager* debugManager() const { return debug_; }
    // The field model of the game manager, or null while none exists.
    data::FieldManager* fieldManager() const;
    // Fills the sound engine with the catalogue of named effects and tracks.
    void registerSounds();

    // ---- parts ----
    SheepLists& sheepLists() { return sheepLists_; }
    const SheepLists& sheepLists() const { return sheepLists_; }
    Progress& progress() { return progress_; }
    const Progress& progress() const { return progress_; }
    ScreenMemory& screens() { return screens_; }
    const ScreenMemory& screens() const { return screens_; }
    AdState& adState() { return adState_; }
    const AdState& adState() const { return adState_; }
    Wallet& wallet() { return wallet_; }
    const Wallet& wallet() const { return wallet_; }
    FieldStones& fieldStones() { return fieldStones_; }
    const FieldStones& fieldStones() const { return fieldStones_; }
    Facilities& facilities() { return facilities_; }
    const Facilities& facilities() const { return facilities_; }
    Sales& sales() { return sales_; }
    const Sales& sales() const { return sales_; }
    Charges& charges() { return charges_; }
    const Charges& charges() const { return charges_; }
    CaptureRecords& captures() { return captures_; }
    const CaptureRecords& captures() const { return captures_; }
    Records& records() { return records_; }
    const Records& records() const { return records_; }
    Missions& missions() { return missions_; }
    const Missions& missions() const { return missions_; }
    IdleBonus& idleBonus() { return idleBonus_; }
    const IdleBonus& idleBonus() const { return idleBonus_; }
    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    DeveloperSwitches& developer() { return developer_; }
    const DeveloperSwitches& developer() const { return developer_; }

    // ---- frame and second ----
    void everyFrameCallback();
    void everySecCallback() override;
    // (totalElapsedSec) in days of 24 hours, for the balance log.
    double totalElapsedDay() const { return clock_.totalElapsedDay(); }
    void traceSheepCount(const std::string& comment) const;

    // ---- observers ----
    void addMoneyAndRainbowStoneChangedCallbacks(scenes::IFMoneyAndStoneChangedCallback* observer) {
        wallet_.addObserver(observer);
    }
    void removeMoneyAndRainbowStoneChangedCallbacks(scenes::IFMoneyAndStoneChangedCallback* observer) {
        wallet_.removeObserver(observer);
    }
    void addSalesPerDayChangedCallbacks(scenes::IFSalesPerDayChangedCallback* observer) {
        sales_.addObserver(observer);
    }
    void removeSalesPerDayChangedCallbacks(scenes::IFSalesPerDayChangedCallback* observer) {
        sales_.removeObserver(observer);
    }
    void addRainbowStonePopCallbacks(scenes::IFRainbowStonePopCallback* observer) {
        fieldStones_.addObserver(observer);
    }
    void removeRainbowStonePopCallbacks(scenes::IFRainbowStonePopCallback* observer) {
        fieldStones_.removeObserver(observer);
    }
    void addGachaTicketChangedCallbacks(scenes::IFGachaTicketChangedCallback* observer) {
        charges_.addGachaTicketObserver(observer);
    }
    void removeGachaTicketChangedCallbacks(scenes::IFGachaTicketChangedCallback* observer) {
        charges_.removeGachaTicketObserver(observer);
    }
    void addNormalGachaStateChangedCallbacks(scenes::IFNormalGachaStateChangedCallback* observer) {
        charges_.addNormalGachaObserver(observer);
    }
    void removeNormalGachaStateChangedCallbacks(scenes::IFNormalGachaStateChangedCallback* observer) {
        charges_.removeNormalGachaObserver(observer);
    }

    // ---- pastures, workshops, landmarks ----
    int32_t currentAreaLevel(uint32_t areaNo) const { return facilities_.currentAreaLevel(areaNo); }
    uint32_t currentFactoryLevel(uint32_t factoryNo) const {
        return facilities_.currentFactoryLevel(factoryNo);
    }
    uint32_t currentFactoryGrade(uint32_t factoryNo) const {
        return facilities_.currentFactoryGrade(factoryNo);
    }
    uint32_t currentFactoryAreaLevel() const { return facilities_.currentFactoryAreaLevel(); }
    uint32_t unlockedAreaNo() const { return facilities_.unlockedAreaNo(); }
    uint32_t updateAreaLevel(uint32_t areaNo, int32_t newLevel) {
        return facilities_.updateAreaLevel(areaNo, newLevel);
    }
    uint32_t updateFactoryLevel(uint32_t factoryNo, uint32_t newLevel);
    void updateFactoryGrade(uint32_t factoryNo, uint32_t newGrade);
    void updateUnlockedFactoryCount() { facilities_.updateUnlockedFactoryCount(); }
    uint32_t updateAreaUnlockCondition(uint32_t facilityNo, int32_t newLevel) {
        return facilities_.updateAreaUnlockCondition(facilityNo, newLevel);
    }
    bool existsCanGradeUpFactory() const {
        return facilities_.existsCanGradeUpFactory(wallet_.rainbowStone());
    }
    void updateTotalSheepCapacity() { facilities_.updateTotalSheepCapacity(); }
    uint32_t totalSheepCapacity() const { return facilities_.sheepCapacity(); }
    uint32_t fieldSheepCount() const;
    uint32_t totalSheepCount() const;
    // Capacity left; 0 when more sheep are held than fit.
    uint32_t totalRemainingCapacity() const;
    uint32_t maxSheepNo() const;
    double updateDecorationBonus() { return facilities_.updateDecorationBonus(); }
    void addDecoration(uint32_t no) { facilities_.addDecoration(no); }
    bool hasDecoration(uint32_t no) const { return facilities_.hasDecoration(no); }
    uint32_t currentDecorationLevel(uint32_t no) const { return facilities_.currentDecorationLevel(no); }
    uint32_t currentDecorationGrade(uint32_t no) const { return facilities_.currentDecorationGrade(no); }
    void updateDecorationLevel(uint32_t no, uint32_t newLevel);
    void updateDecorationGrade(uint32_t no, uint32_t newGrade);
    uint32_t decorationUnlockableState(uint32_t no) const {
        return facilities_.decorationUnlockableState(no);
    }
    int32_t nextDecoNo(bool unlockableOnly = false) const { return facilities_.nextDecoNo(unlockableOnly); }
    bool isCompleteGachaDecoration() const { return facilities_.isCompleteGachaDecoration(); }

    // ---- capture records ----
    void addCapturedSheepCount(uint32_t no, uint32_t count);
    uint32_t capturedTotalSheepCountBy(uint32_t sheepNo) const {
        return captures_.capturedTotalSheepCountBy(sheepNo);
    }
    uint32_t capturedTopSheepNo() const { return captures_.capturedTopSheepNo(); }
    uint32_t totalSheepCapturedVarietyCount() const { return captures_.totalSheepCapturedVarietyCount(); }

    // ---- money, stones, sales ----
    double money() const { return wallet_.money(); }
    void addMoney(double money, bool isSales = false, bool needsChangedCallback = true);
    bool subMoney(double money) { return wallet_.subMoney(money); }
    double updateSalesPerDayAndSheepSales();
    double sheepSalesPerDay(uint32_t sheepNo) const;
    double factorySalesPerDay(uint32_t factoryNo, uint32_t rank, uint32_t grade) const;
    double calcWoolSales(uint32_t sheepNo, int32_t factoryNo, int32_t factoryRank,
                         int32_t factoryGrade) const;
    double calcWoolSalesFactoryAvg(uint32_t sheepNo) const;
    double initialMoney() const { return 500; }
    double rewardedMoney() const { return sales_.peakSalesPerDay() * 15; }
    double calcCoinBonusPrice() const { return sales_.salesPerDay(); }
    double duplicateDecoPrice() const { return sales_.peakSalesPerDay() * 5; }
    uint32_t rainbowStone() const { return wallet_.rainbowStone(); }
    void addRainbowStone(double num) { wallet_.addRainbowStone(num); }
    bool subRainbowStone(double num) { return wallet_.subRainbowStone(num); }
    uint32_t rewardedRainbowStone() const { return 10 * unlockedAreaNo(); }
    std::array<double, 2> exchangeStoneToMoneyRate() const { return {50, rewardedMoney()}; }
    std::array<double, 2> exchangeStoneToToamiRate() const { return {50, TOAMI_REWARD}; }

    // ---- field rainbow stones ----
    void popFallingRainbowStone(bool force = false);
    void pickedUpRainbowStone(uint32_t areaNo, uint32_t index);
    void removeAllFieldRainbowStones() { fieldStones_.clear(); }
    uint32_t updateFieldRainbowStoneCount() { return fieldStones_.recount(); }
    uint32_t fieldRainbowStoneCount() const { return fieldStones_.count(); }
    uint32_t calcBonusRainbowStone(uint32_t count) const;
    bool shouldShowRainbowStoneAutoButton() const;
    // The auto-collect video's grant: pays every stone lying on the field now plus its bonus, clears
    // the field, records the video, and returns the stones paid.
    uint32_t receiveRainbowStoneAuto();

    // ---- charges and stocks ----
    void goldenSheepUsed();
    bool isChargedGoldenSheep() const { return charges_.isChargedGoldenSheep(); }
    void updateGoldenSheepCharge() { charges_.updateGoldenSheepCharge(); }
    void amagoiUsed();
    bool isChargedAmagoi() const { return charges_.isChargedAmagoi(); }
    void updateAmagoiCharge() { charges_.updateAmagoiCharge(); }
    void rainbowStoneAutoUsed();
    void FeverUsed();
    bool isChargedFever() const { return charges_.isChargedFever(); }
    bool isPassedFeverInterval() const { return charges_.isPassedFeverInterval(); }
    void updateFeverCharge() { charges_.updateFeverCharge(); }
    void feverChargeNow();
    uint32_t normalGachaStock() const { return charges_.normalGachaStock(); }
    void normalGachaUsed();
    uint32_t normalGachaRemainingSec() const { return charges_.normalGachaRemainingSec(); }
    double normalGachaPercentage() const { return charges_.normalGachaPercentage(); }
    void updateNormalGachaCharge() { charges_.updateNormalGachaCharge(); }
    uint32_t goldGachaStock() const { return charges_.goldGachaStock(); }
    void addGachaTicket(int64_t count) { charges_.addGachaTicket(count); }
    void subGachaTicket(int64_t count) { charges_.subGachaTicket(count); }
    void goldGachaUsed();
    uint32_t amiStock() const { return charges_.amiStock(); }
    void amiUsed() { charges_.amiUsed(); }
    int32_t amiChargeRemainingSec() const { return charges_.amiChargeRemainingSec(); }
    uint32_t amiChargeBoostMSec() const { return charges_.amiChargeBoostMSec(); }
    void amiChargeBoost(uint32_t msec) { charges_.amiChargeBoost(msec); }
    void amiChargeNow();
    void updateAmiChargeRemainingSec() { charges_.updateAmiChargeRemainingSec(); }
    uint32_t toamiStock() const { return charges_.toamiStock(); }
    void addToamiStock(int64_t num) { charges_.addToamiStock(num); }
    void toamiUsed() { charges_.toamiUsed(); }
    bool addCaptureExp(double exp) { return captures_.addCaptureExp(exp, debug_); }
    double remainingCaptureExp() const { return captures_.remainingCaptureExp(); }
    void addUnlockedCaptureArea(uint32_t captureAreaNo) { captures_.addUnlockedCaptureArea(captureAreaNo); }
    bool isUnlockedCaptureArea(uint32_t captureAreaNo) const {
        return captures_.isUnlockedCaptureArea(captureAreaNo);
    }
    bool isCompleteCaptureArea(uint32_t captureAreaNo) const {
        return captures_.isCompleteCaptureArea(captureAreaNo);
    }
    void recordMix();

    // ---- save and load ----
    // The saved keys in load order.
    static std::span<const SavedKey> savedKeys();

    void resetData();
    // Puts every saved key into the store's values, then flushes them (only changed keys are written).
    void saveData();
    // Puts every saved key into the store's values without flushing (to see whether anything changed).
    void putSaveData();
    void loadSavedData();
    void overwriteDebugData() {}

    // ---- start of play, daily roll-over, idle bonus ----
    void initialize();
    void initDates();
    void updateDaily();
    void houchiCheck();
    void refreshTimers() { charges_.refreshTimers(); }

    // ---- interstitials, review, achievements, analytics ----
    bool isGuardInterstitialNow() const { return adState_.isGuardInterstitialNow(links_.adManager); }
    bool needsShowInterstitial() const { return !isGuardInterstitialNow() && adState_.hasAny(); }
    bool isShowInterstitialTime() const { return !isGuardInterstitialNow(); }
    void resetInterstitialCondition() { adState_.clearMoments(); }
    void showInterstitialNow(const std::string& eventName);
    void updateInterstitialCondition() { adState_.updateInterstitialCondition(links_.adManager); }
    bool needsShowReview() const;
    uint32_t todayDailyClearedCount() const { return missions_.todayDailyClearedCount(); }
    uint32_t totalGachaCount() const { return records_.totalGachaCount(); }
    void recordReceivedAchievement(const std::string& achievementType, int32_t no) {
        missions_.recordReceivedAchievement(achievementType, no);
    }
    void updateExistsCanReceiveRewardAchievement();
    // A mission row's current count by its genre code: today's counter for a daily, the lifetime one
    // for an achievement; 0 for a genre without a counter.
    double missionMeasure(const std::string& contentCode, bool daily) const;
    void sendEventForUnlock(uint32_t facilityNo, int32_t level);
    void sendEventForUnlockCaptureArea(uint32_t areaNo);
    void sendEventForCompleteSheep();
    void sendEventForCompleteSheep2();

private:
    double sheepSalesOf(uint32_t sheepNo) const;
    double factoryMultiplier() const;
    void dumpSaveData(const char* tag) const;

    Links links_;
    SheepLists sheepLists_;
    Progress progress_;
    ScreenMemory screens_;
    AdState adState_;
    Wallet wallet_;
    FieldStones fieldStones_;
    Facilities facilities_{links_.master};
    Sales sales_;
    Charges charges_;
    CaptureRecords captures_{links_.master};
    Records records_;
    Missions missions_;
    IdleBonus idleBonus_;
    GameClock clock_;
    DeveloperSwitches developer_;
    data::GameManager* gameManager_ = nullptr;
    data::DebugManager* debug_ = nullptr;
};

}  // namespace tovinka
