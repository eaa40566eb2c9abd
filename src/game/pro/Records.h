#pragma once

#include <cstdint>

namespace tovinka {

// The lifetime counters: what was done over all play, and the rewarded videos watched for each reward.
enum class Total {
    Fever,
    Mix,
    GoldGacha,
    NormalGacha,
    FactoryProcessed,  // products sold
    Skip,              // time skips of the developer tools
    HouchiReward,
    GoldGachaReward,
    AmiChargeReward,
    ToamiGetReward,
    FeverChargeReward,
    FeverResultReward,
    AmagoiReward,
    GoldenSheepReward,
    RainbowStoneAutoReward,
    MixReward,
};

// Today's counters, cleared when the calendar day turns.
enum class Today { CapturedSheep, Fever, Mix, Gacha };

// The counters that the missions, achievements and the balance log read.
class Records {
    friend class ProSavedKeys;

public:
    uint32_t total(Total counter) const { return const_cast<Records&>(*this).slot(counter); }
    void count(Total counter, uint32_t times = 1) { slot(counter) += times; }
    void setTotal(Total counter, uint32_t value) { slot(counter) = value; }

    uint32_t today(Today counter) const { return const_cast<Records&>(*this).slot(counter); }
    void count(Today counter, uint32_t times = 1) { slot(counter) += times; }
    void setToday(Today counter, uint32_t value) { slot(counter) = value; }
    void clearToday() { todayCaptured_ = todayFever_ = todayMix_ = todayGacha_ = 0; }

    // Gold and free pulls together.
    uint32_t totalGachaCount() const { return goldGacha_ + normalGacha_; }

private:
    uint32_t& slot(Total counter);
    uint32_t& slot(Today counter);

    uint32_t fever_ = 0;
    uint32_t mix_ = 0;
    uint32_t goldGacha_ = 0;
    uint32_t normalGacha_ = 0;
    uint32_t factoryProcessed_ = 0;
    uint32_t skip_ = 0;
    uint32_t houchiReward_ = 0;
    uint32_t goldGachaReward_ = 0;
    uint32_t amiChargeReward_ = 0;
    uint32_t toamiGetReward_ = 0;
    uint32_t feverChargeReward_ = 0;
    uint32_t feverResultReward_ = 0;
    uint32_t amagoiReward_ = 0;
    uint32_t goldenSheepReward_ = 0;
    uint32_t rainbowStoneAutoReward_ = 0;
    uint32_t mixReward_ = 0;
    uint32_t todayCaptured_ = 0;
    uint32_t todayFever_ = 0;
    uint32_t todayMix_ = 0;
    uint32_t todayGacha_ = 0;
};

}  // namespace tovinka
