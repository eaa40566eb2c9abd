#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "pro/ObserverList.h"

namespace tovinka {

namespace scenes {
class IFGachaTicketChangedCallback;
class IFNormalGachaStateChangedCallback;
}  // namespace scenes

// The stocks the player spends (nets, throwing nets, gold capsule tickets, free pulls) and the
// countdowns that refill them or make a reward ready again (nets, free pulls, fever, the rain of
// stones, the golden sheep), with the dates they run from (epoch milliseconds; the never-date while
// none runs). Ticket and free-pull changes tell their observers; a countdown that ends calls its
// callback.
class Charges {
    friend class ProSavedKeys;

public:
    static constexpr uint32_t AMI_STOCK_MAX = 5;
    static constexpr uint32_t AMI_STOCK_REWARD = 10;
    static constexpr uint32_t AMI_CHARGE_INTERVAL_SEC = 900;
    static constexpr uint32_t TOAMI_REWARD = 3;
    static constexpr uint32_t FEVER_CHARGE_INTERVAL_SEC = 3600;
    static constexpr uint32_t FEVER_INTERVAL_SEC = 300;
    static constexpr uint32_t NORMAL_GACHA_STOCK_MAX = 3;
    static constexpr uint32_t NORMAL_GACHA_INTERVAL_SEC = 300;
    static constexpr uint32_t GOLDEN_SHEEP_CHARGE_INTERVAL_SEC = 600;
    static constexpr uint32_t AMAGOI_CHARGE_INTERVAL_SEC = 600;
    static constexpr uint32_t STOCK_MAX = 99;
    static constexpr uint32_t GOLD_GACHA_NO_HIT_FIRST_RUN = 5;

    using Callback = std::function<void()>;

    // Counts every running countdown down by one second.
    void everySec();
    // Recomputes every countdown from its date and the wall clock (start of play and resume).
    void refreshTimers();
    // Clears the countdowns that are not saved (the reset of a new game).
    void resetCountdowns();
    // Moves every date that far into the past (the developer tools' time skip).
    void shiftDatesBack(int64_t ms);

    // ---- nets ----
    uint32_t amiStock() const { return amiStock_; }
    void amiUsed();
    int32_t amiChargeRemainingSec() const;
    uint32_t amiChargeBoostMSec() const { return amiChargeBoostMSec_; }
    void amiChargeBoost(uint32_t msec);
    // Fills the nets to the reward stock at once and stops the charge.
    void amiChargeNow();
    void updateAmiChargeRemainingSec();
    // A long absence refills the nets, but never takes away nets held beyond the refill.
    void refillAmiAfterAbsence();
    int64_t lastAmiEmptiedAt() const { return lastAmiEmptiedAt_; }
    void setLastAmiEmptiedAt(int64_t date) { lastAmiEmptiedAt_ = date; }
    const Callback& amiChargeCallback() const { return amiChargeCallback_; }
    void setAmiChargeCallback(Callback callback) { amiChargeCallback_ = std::move(callback); }

    // ---- throwing nets ----
    uint32_t toamiStock() const { return toamiStock_; }
    void addToamiStock(int64_t num);
    void toamiUsed();

    // ---- capsule tickets and free pulls ----
    uint32_t goldGachaStock() const { return gachaTicket_; }
    void addGachaTicket(int64_t count);
    void subGachaTicket(int64_t count);
    // Spends one ticket; false, and nothing changes, without one.
    bool goldGachaUsed();
    uint32_t goldGachaNoHitCount() const { return goldGachaNoHitCount_; }
    void setGoldGachaNoHitCount(uint32_t count) { goldGachaNoHitCount_ = count; }
    void countGoldGachaNoHit() { ++goldGachaNoHitCount_; }
    uint32_t normalGachaStock() const { return normalGachaStock_; }
    // Spends one free pull; false, and nothing changes, without one.
    bool normalGachaUsed();
    uint32_t normalGachaRemainingSec() const { return normalGachaRemainingSec_; }
    double normalGachaPercentage() const;
    void updateNormalGachaCharge();
    int64_t lastNormalGachaEmptyAt() const { return lastNormalGachaEmptyAt_; }
    void setLastNormalGachaEmptyAt(int64_t date) { lastNormalGachaEmptyAt_ = date; }

    // ---- fever ----
    void feverUsed();
    bool isChargedFever() const { return feverChargeRemainingSec_ == 0; }
    bool isPassedFeverInterval() const;
    void updateFeverCharge();
    // Ends the fever countdown at once; the callback follows with updateFeverCharge.
    void clearFeverCharge() { feverChargeRemainingSec_ = 0; }
    uint32_t feverChargeRemainingSec() const { return feverChargeRemainingSec_; }
    // At most the whole countdown.
    void setFeverChargeRemainingSec(uint32_t sec);
    uint32_t feverStockPoint() const { return feverStockPoint_; }
    void setFeverStockPoint(uint32_t points) { feverStockPoint_ = points; }
    int64_t lastFeverAt() const { return lastFeverAt_; }
    void setLastFeverAt(int64_t date) { lastFeverAt_ = date; }
    const Callback& feverChargedCallback() const { return feverChargedCallback_; }
    void setFeverChargedCallback(Callback callback) { feverChargedCallback_ = std::move(callback); }

    // ---- rain of stones (amagoi) ----
    void amagoiUsed();
    bool isChargedAmagoi() const { return amagoiChargeRemainingSec_ == 0; }
    void updateAmagoiCharge();
    uint32_t amagoiChargeRemainingSec() const { return amagoiChargeRemainingSec_; }
    void setAmagoiChargeRemainingSec(uint32_t sec);
    int64_t lastAmagoiUsedAt() const { return lastAmagoiUsedAt_; }
    void setLastAmagoiUsedAt(int64_t date) { lastAmagoiUsedAt_ = date; }
    const Callback& amagoiChargedCallback() const { return amagoiChargedCallback_; }
    void setAmagoiChargedCallback(Callback callback) { amagoiChargedCallback_ = std::move(callback); }

    // ---- golden sheep ----
    void goldenSheepUsed();
    bool isChargedGoldenSheep() const { return goldenSheepChargeRemainingSec_ == 0; }
    void updateGoldenSheepCharge();
    uint32_t goldenSheepChargeRemainingSec() const { return goldenSheepChargeRemainingSec_; }
    void setGoldenSheepChargeRemainingSec(uint32_t sec);
    int64_t lastGoldenSheepUsedAt() const { return lastGoldenSheepUsedAt_; }
    void setLastGoldenSheepUsedAt(int64_t date) { lastGoldenSheepUsedAt_ = date; }
    const Callback& goldenSheepChargedCallback() const { return goldenSheepChargedCallback_; }
    void setGoldenSheepChargedCallback(Callback callback) {
        goldenSheepChargedCallback_ = std::move(callback);
    }

    // ---- stone auto-collect ----
    void rainbowStoneAutoUsed();
    int64_t lastRainbowStoneAutoUsedAt() const { return lastRainbowStoneAutoUsedAt_; }
    void setLastRainbowStoneAutoUsedAt(int64_t date) { lastRainbowStoneAutoUsedAt_ = date; }

    // ---- observers ----
    void addGachaTicketObserver(scenes::IFGachaTicketChangedCallback* observer) {
        ticketObservers_.add(observer);
    }
    void removeGachaTicketObserver(scenes::IFGachaTicketChangedCallback* observer) {
        ticketObservers_.remove(observer);
    }
    void addNormalGachaObserver(scenes::IFNormalGachaStateChangedCallback* observer) {
        normalGachaObservers_.add(observer);
    }
    void removeNormalGachaObserver(scenes::IFNormalGachaStateChangedCallback* observer) {
        normalGachaObservers_.remove(observer);
    }

private:
    void notifyGachaTicketChanged();
    void notifyNormalGachaStateChanged(bool available);

    uint32_t amiStock_ = AMI_STOCK_MAX;
    uint32_t amiChargeRemainingSec_ = 0;
    uint32_t amiChargeBoostMSec_ = 0;
    int64_t lastAmiEmptiedAt_ = 0;
    Callback amiChargeCallback_;
    uint32_t toamiStock_ = TOAMI_REWARD;
    uint32_t gachaTicket_ = 0;
    uint32_t goldGachaNoHitCount_ = GOLD_GACHA_NO_HIT_FIRST_RUN;
    uint32_t normalGachaStock_ = NORMAL_GACHA_STOCK_MAX;
    uint32_t normalGachaRemainingSec_ = 0;
    int64_t lastNormalGachaEmptyAt_ = 0;
    int64_t lastFeverAt_ = 0;
    uint32_t feverChargeRemainingSec_ = 0;
    uint32_t feverStockPoint_ = 0;
    Callback feverChargedCallback_;
    int64_t lastAmagoiUsedAt_ = 0;
    uint32_t amagoiChargeRemainingSec_ = 0;
    Callback amagoiChargedCallback_;
    int64_t lastGoldenSheepUsedAt_ = 0;
    uint32_t goldenSheepChargeRemainingSec_ = 0;
    Callback goldenSheepChargedCallback_;
    int64_t lastRainbowStoneAutoUsedAt_ = 0;
    ObserverList<scenes::IFGachaTicketChangedCallback> ticketObservers_;
    ObserverList<scenes::IFNormalGachaStateChangedCallback> normalGachaObservers_;
};

}  // namespace tovinka
