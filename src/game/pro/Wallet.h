#pragma once

#include <cstdint>

#include "pro/ObserverList.h"

namespace tovinka {

namespace scenes {
class IFMoneyAndStoneChangedCallback;
}

// The player's money and rainbow stones. Every change tells the observers; a run of money gains (the
// farm's sales come many to the second) is told at most once every few frames.
class Wallet {
    friend class ProSavedKeys;

public:
    static constexpr uint32_t RAINBOW_STONE_MAX = 9999;
    static constexpr uint32_t MONEY_CALLBACK_INTERVAL_FRAMES = 10;

    // A finite number of at least 0: the only amounts of money or stones that change anything.
    static bool isValidAmount(double amount);

    double money() const { return money_; }
    uint32_t rainbowStone() const { return rainbowStone_; }

    // False, and nothing changes, for an amount that is not a finite number of at least 0.
    bool addMoney(double amount, bool needsChangedCallback = true);
    // False, and nothing changes, for an invalid price or one above the money held.
    bool subMoney(double price);
    // Stones beyond the maximum are not kept.
    bool addRainbowStone(double count);
    bool subRainbowStone(double count);

    // Counts down the frames a money notice is held back, and tells a held-back one at the end.
    void everyFrame();
    // The frames until the next money notice may be told, and whether one waits for them.
    uint32_t noticeHoldFrames() const { return holdFrames_; }
    bool isNoticeWaiting() const { return noticeWaiting_; }
    // Holds money notices back for that many frames, dropping one that waits (for tests that pin the
    // frames a screen is drawn with).
    void holdNotices(uint32_t frames);

    void addObserver(scenes::IFMoneyAndStoneChangedCallback* observer) { observers_.add(observer); }
    void removeObserver(scenes::IFMoneyAndStoneChangedCallback* observer) { observers_.remove(observer); }

private:
    void notify();

    double money_ = 0;
    uint32_t rainbowStone_ = 0;
    uint32_t holdFrames_ = 0;
    bool noticeWaiting_ = false;
    ObserverList<scenes::IFMoneyAndStoneChangedCallback> observers_;
};

}  // namespace tovinka
