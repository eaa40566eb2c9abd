#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/SheepData.h"
#include "data/WoolData.h"
#include "pro/SavedKey.h"
#include "pro/AdState.h"
#include "pro/FieldStones.h"
#include "pro/ObserverList.h"
#include "pro/Progress.h"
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
// conditions, with their observers and their save and load.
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

    struct AreaLevel {
        uint32_t no;
        int32_t level;  // -1 locked, 0 unlockable, 1 to 4 built
        bool operator==(const AreaLevel&) const = default;
    };
    struct FacilityLevel {
        uint32_t no;
        uint32_t level;
        uint32_t grade;
        bool operator==(const FacilityLevel&) const = default;
    };
    struct CapturedCount {
        uint32_t no;
        uint32_t count;
        bool operator==(const CapturedCount&) const = default;
    };
    using FieldRainbowStones = FieldStones::Table;

    static constexpr double SEC_PER_DAY = 300;
    static constexpr double SHEEP_CYCLE_PER_DAY = 5;
    static constexpr uint32_t RAINBOW_STONE_POP_INTERVAL_SEC = 120;
    static constexpr uint32_t RAINBOW_STONE_MAX_POP = 50;
    static constexpr double RAINBOW_STONE_AUTO_RATE = 1.2;
    static constexpr uint32_t AMI_STOCK_MAX = 5;
    static constexpr uint32_t AMI_STOCK_REWARD = 10;
    static constexpr uint32_t AMI_CHARGE_INTERVAL_SEC = 900;
    static constexpr uint32_t TOAMI_REWARD = 3;
    static constexpr uint32_t FEVER_CHARGE_INTERVAL_SEC = 3600;
    static constexpr uint32_t FEVER_INTERVAL_SEC = 300;
    static constexpr uint32_t GACHA_TICKET_REWARD = 3;
    static constexpr uint32_t NORMAL_GACHA_STOCK_MAX = 3;
    static constexpr uint32_t NORMAL_GACHA_INTERVAL_SEC = 300;
    static constexpr uint32_t GOLDEN_SHEEP_CHARGE_INTERVAL_SEC = 600;
    static constexpr uint32_t AMAGOI_CHARGE_INTERVAL_SEC = 600;
    static constexpr uint32_t RAINBOW_STONE_MAX = Wallet::RAINBOW_STONE_MAX;
    static constexpr uint32_t STOCK_MAX = 99;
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
    static int64_t initDate();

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

    // ---- frame and second ----
    void everyFrameCallback();
    void everySecCallback() override;
    // (totalElapsedSec) in days of 24 hours, for the balance log.
    double totalElapsedDay() const;
    void traceSheepCount(const std::string& comment) const;

    // ---- observers ----
    void addMoneyAndRainbowStoneChangedCallbacks(scenes::IFMoneyAndStoneChangedCallback* observer);
    void removeMoneyAndRainbowStoneChangedCallbacks(scenes::IFMoneyAndStoneChangedCallback* observer);
    void addSalesPerDayChangedCallbacks(scenes::IFSalesPerDayChangedCallback* observer);
    void removeSalesPerDayChangedCallbacks(scenes::IFSalesPerDayChangedCallback* observer);
    void addRainbowStonePopCallbacks(scenes::IFRainbowStonePopCallback* observer);
    void removeRainbowStonePopCallbacks(scenes::IFRainbowStonePopCallback* observer);
    void addGachaTicketChangedCallbacks(scenes::IFGachaTicketChangedCallback* observer);
    void removeGachaTicketChangedCallbacks(scenes::IFGachaTicketChangedCallback* observer);
    void addNormalGachaStateChangedCallbacks(scenes::IFNormalGachaStateChangedCallback* observer);
    void removeNormalGachaStateChangedCallbacks(scenes::IFNormalGachaStateChangedCallback* observer);

    // ---- pastures, workshops, landmarks ----
    int32_t currentAreaLevel(uint32_t areaNo) const;
    uint32_t currentFactoryLevel(uint32_t factoryNo) const;
    uint32_t currentFactoryGrade(uint32_t factoryNo) const;
    uint32_t currentFactoryAreaLevel() const;
    uint32_t unlockedAreaNo() const;
    uint32_t updateAreaLevel(uint32_t areaNo, int32_t newLevel);
    uint32_t updateFactoryLevel(uint32_t factoryNo, uint32_t newLevel);
    void updateFactoryGrade(uint32_t factoryNo, uint32_t newGrade);
    void updateUnlockedFactoryCount();
    uint32_t updateAreaUnlockCondition(uint32_t facilityNo, int32_t newLevel);
    bool existsCanGradeUpFactory() const;
    void updateTotalSheepCapacity();
    uint32_t totalSheepCapacity() const { return sheepCapacity; }
    uint32_t fieldSheepCount() const;
    uint32_t totalSheepCount() const;
    // Capacity left; 0 when more sheep are held than fit.
    uint32_t totalRemainingCapacity() const;
    uint32_t maxSheepNo() const;
    double updateDecorationBonus();
    void addDecoration(uint32_t no);
    bool hasDecoration(uint32_t no) const;
    uint32_t currentDecorationLevel(uint32_t no) const;
    uint32_t currentDecorationGrade(uint32_t no) const;
    void updateDecorationLevel(uint32_t no, uint32_t newLevel);
    void updateDecorationGrade(uint32_t no, uint32_t newGrade);
    uint32_t decorationUnlockableState(uint32_t no) const;
    int32_t nextDecoNo(bool unlockableOnly = false) const;
    bool isCompleteGachaDecoration() const;

    // ---- capture records ----
    void addCapturedSheepCount(uint32_t no, uint32_t count);
    uint32_t capturedTotalSheepCountBy(uint32_t sheepNo) const;
    uint32_t capturedTopSheepNo() const;
    uint32_t totalSheepCapturedVarietyCount() const;

    // ---- money, stones, sales ----
    double money() const { return wallet_.money(); }
    void addMoney(double money, bool isSales = false, bool needsChangedCallback = true);
    bool subMoney(double money);
    double updateSalesPerDayAndSheepSales();
    double sheepSalesPerDay(uint32_t sheepNo) const;
    double factorySalesPerDay(uint32_t factoryNo, uint32_t rank, uint32_t grade) const;
    double calcWoolSales(uint32_t sheepNo, int32_t factoryNo, int32_t factoryRank,
                         int32_t factoryGrade) const;
    double calcWoolSalesFactoryAvg(uint32_t sheepNo) const;
    double initialMoney() const { return 500; }
    double rewardedMoney() const { return peakSalesPerDay * 15; }
    double calcCoinBonusPrice() const { return salesPerDay; }
    double duplicateDecoPrice() const { return peakSalesPerDay * 5; }
    uint32_t rainbowStone() const { return wallet_.rainbowStone(); }
    void addRainbowStone(double num);
    bool subRainbowStone(double num);
    uint32_t rewardedRainbowStone() const;
    std::array<double, 2> exchangeStoneToMoneyRate() const { return {50, rewardedMoney()}; }
    std::array<double, 2> exchangeStoneToToamiRate() const { return {50, TOAMI_REWARD}; }

    // ---- field rainbow stones ----
    void popFallingRainbowStone(bool force = false);
    void pickedUpRainbowStone(uint32_t areaNo, uint32_t index);
    void removeAllFieldRainbowStones();
    uint32_t updateFieldRainbowStoneCount();
    uint32_t fieldRainbowStoneCount() const { return fieldStones_.count(); }
    uint32_t calcBonusRainbowStone(uint32_t count) const;
    bool shouldShowRainbowStoneAutoButton() const;
    // The auto-collect video's grant: pays every stone lying on the field now plus its bonus, clears
    // the field, records the video, and returns the stones paid.
    uint32_t receiveRainbowStoneAuto();

    // ---- charges and stocks ----
    void goldenSheepUsed();
    bool isChargedGoldenSheep() const { return goldenSheepChargeRemainingSec == 0; }
    void updateGoldenSheepCharge();
    void amagoiUsed();
    bool isChargedAmagoi() const { return amagoiChargeRemainingSec == 0; }
    void updateAmagoiCharge();
    void rainbowStoneAutoUsed();
    void FeverUsed();
    bool isChargedFever() const { return feverChargeRemainingSec == 0; }
    bool isPassedFeverInterval() const;
    void updateFeverCharge();
    void feverChargeNow();
    uint32_t normalGachaStock() const { return _normalGachaStock; }
    void normalGachaUsed();
    uint32_t normalGachaRemainingSec() const { return _normalGachaRemainingSec; }
    double normalGachaPercentage() const;
    void updateNormalGachaCharge();
    uint32_t goldGachaStock() const { return _gachaTicket; }
    void addGachaTicket(int64_t count);
    void subGachaTicket(int64_t count);
    void goldGachaUsed();
    uint32_t amiStock() const { return _amiStock; }
    void amiUsed();
    int32_t amiChargeRemainingSec() const;
    uint32_t amiChargeBoostMSec() const { return _amiChargeBoostMSec; }
    void amiChargeBoost(uint32_t msec);
    void amiChargeNow();
    void updateAmiChargeRemainingSec();
    uint32_t toamiStock() const { return _toamiStock; }
    void addToamiStock(int64_t num);
    void toamiUsed();
    bool addCaptureExp(double exp);
    double remainingCaptureExp() const { return captureNextExp - captureExp; }
    void addUnlockedCaptureArea(uint32_t captureAreaNo);
    bool isUnlockedCaptureArea(uint32_t captureAreaNo) const;
    bool isCompleteCaptureArea(uint32_t captureAreaNo) const;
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
    void refreshTimers();

    // ---- interstitials, review, achievements, analytics ----
    bool isGuardInterstitialNow() const;
    bool needsShowInterstitial() const;
    bool isShowInterstitialTime() const;
    void resetInterstitialCondition();
    void showInterstitialNow(const std::string& eventName);
    void updateInterstitialCondition();
    bool needsShowReview() const;
    uint32_t todayDailyClearedCount() const;
    uint32_t totalGachaCount() const { return totalGoldGachaCount + totalNormalGachaCount; }
    void recordReceivedAchievement(const std::string& achievementType, int32_t no);
    void updateExistsCanReceiveRewardAchievement();
    // A mission row's current count by its genre code: today's counter for a daily, the lifetime one
    // for an achievement; 0 for a genre without a counter.
    double missionMeasure(const std::string& contentCode, bool daily) const;
    void sendEventForUnlock(uint32_t facilityNo, int32_t level);
    void sendEventForUnlockCaptureArea(uint32_t areaNo);
    void sendEventForCompleteSheep();
    void sendEventForCompleteSheep2();

    // ---- application links and developer switches ----
    bool DEBUG_REWARD_SKIP = false;
    std::vector<std::string> logData;
    double draggableX = -1100;
    double draggableY = 3380;
    double draggableScale = 1;

    // ---- flow, tutorial and screen memory ----
    bool isAllFactoriesUpgraded = false;
    bool isAllDecorationUpgraded = false;

    // ---- game clock ----
    double elapsedSec = 0;
    double totalElapsedSec = 0;

    // ---- facilities ----
    std::vector<AreaLevel> areaLevelData;
    std::vector<FacilityLevel> factoryLevelData;
    std::vector<FacilityLevel> decorationLevelData;
    double decorationBonus = 0;
    uint32_t sheepCapacity = 0;
    uint32_t unlockedFactoryCount = 0;

    // ---- capture records ----
    std::vector<CapturedCount> totalCapturedSheepCountByNo;
    uint32_t totalCapturedSheepCount = 0;
    uint32_t captureLevel = 1;
    double captureExp = 0;
    double captureNextExp = 999;
    std::vector<uint32_t> unlockedCaptureAreaNos;
    uint32_t mixRollCount = 0;

    // ---- sales ----
    double salesPerDay = 0;
    double beforeSalesPerDay = 0;
    double peakSalesPerDay = 0;
    double totalSheepSales = 0;
    double avgSheepSales = 0;
    double avgFactoryRate = 0;

    // ---- charges (dates in epoch milliseconds) ----
    int64_t lastAmiEmptiedAt;
    std::function<void()> amiChargeCallback;
    uint32_t goldGachaNoHitCount = 5;
    int64_t lastNormalGachaEmptyAt;
    int64_t lastFeverAt;
    uint32_t feverChargeRemainingSec = 0;
    uint32_t feverStockPoint = 0;
    std::function<void()> feverChargedCallback;
    int64_t lastAmagoiUsedAt;
    uint32_t amagoiChargeRemainingSec = 0;
    std::function<void()> amagoiChargedCallback;
    int64_t lastGoldenSheepUsedAt;
    uint32_t goldenSheepChargeRemainingSec = 0;
    std::function<void()> goldenSheepChargedCallback;
    int64_t lastRainbowStoneAutoUsedAt;

    // ---- idle bonus, daily missions, achievements ----
    int64_t lastChudanAt;
    double unReceivedHouchiBonusPrice = 0;
    int64_t dailyAt;
    std::vector<uint32_t> todayDailyNos;
    std::vector<uint32_t> todayDailyReceivedNos;
    std::vector<uint32_t> achievementReceivedNos;
    bool existsCanReceiveRewardAchievement = false;
    uint32_t todayCapturedSheepCount = 0;
    uint32_t todayFeverCount = 0;
    uint32_t todayMixCount = 0;
    uint32_t todayGachaCount = 0;

    // ---- lifetime counters ----
    uint32_t totalFeverCount = 0;
    uint32_t totalMixCount = 0;
    uint32_t totalGoldGachaCount = 0;
    uint32_t totalNormalGachaCount = 0;
    uint32_t totalFactoryProcessedCount = 0;
    uint32_t totalSkipCount = 0;
    uint32_t totalHouchiRewardCount = 0;
    uint32_t totalGoldGachaRewardCount = 0;
    uint32_t totalAmiChargeRewardCount = 0;
    uint32_t totalToamiGetRewardCount = 0;
    uint32_t totalFeverChargeRewardCount = 0;
    uint32_t totalFeverResultRewardCount = 0;
    uint32_t totalAmagoiRewardCount = 0;
    uint32_t totalGoldenSheepRewardCount = 0;
    uint32_t totalRainbowStoneAutoRewardCount = 0;
    uint32_t totalMixRewardCount = 0;

private:
    void notifySalesPerDayChanged();
    void notifyGachaTicketChanged();
    void notifyNormalGachaStateChanged(bool available);
    void restoreAmiCharge();
    void restoreNormalGachaCharge();
    void restoreFeverCharge();
    void restoreAmagoiCharge();
    void restoreGoldenSheepCharge();
    void recomputeAllUpgradedFlags();
    AreaLevel* areaRow(uint32_t areaNo);
    const AreaLevel* areaRow(uint32_t areaNo) const;
    FacilityLevel* factoryRow(uint32_t factoryNo);
    const FacilityLevel* factoryRow(uint32_t factoryNo) const;
    FacilityLevel* decorationRow(uint32_t no);
    const FacilityLevel* decorationRow(uint32_t no) const;
    double sheepSalesOf(uint32_t sheepNo) const;
    double facilityRateOf(uint32_t facilityNo, int32_t level, int32_t grade) const;
    double factoryMultiplier() const;
    void dumpSaveData(const char* tag) const;

    Links links_;
    SheepLists sheepLists_;
    Progress progress_;
    ScreenMemory screens_;
    AdState adState_;
    Wallet wallet_;
    FieldStones fieldStones_;
    data::GameManager* gameManager_ = nullptr;
    data::DebugManager* debug_ = nullptr;

    uint32_t _amiStock = AMI_STOCK_MAX;
    uint32_t _amiChargeRemainingSec = 0;
    uint32_t _amiChargeBoostMSec = 0;
    uint32_t _toamiStock = TOAMI_REWARD;
    uint32_t _gachaTicket = 0;
    uint32_t _normalGachaStock = NORMAL_GACHA_STOCK_MAX;
    uint32_t _normalGachaRemainingSec = 0;

    ObserverList<scenes::IFSalesPerDayChangedCallback> _salesPerDayChangedCallbacks;
    ObserverList<scenes::IFGachaTicketChangedCallback> _gachaTicketChangedCallbacks;
    ObserverList<scenes::IFNormalGachaStateChangedCallback> _normalGachaStateChangeCallbacks;
};

}  // namespace tovinka
