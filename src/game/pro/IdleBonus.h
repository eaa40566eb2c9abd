#pragma once

#include <cstdint>

namespace tovinka {

// The idle bonus: when the game was last suspended (the never-date once the absence is counted) and
// the money the absence earned that waits to be collected.
class IdleBonus {
    friend class ProSavedKeys;

public:
    int64_t lastChudanAt() const { return lastChudanAt_; }
    void setLastChudanAt(int64_t date) { lastChudanAt_ = date; }
    void shiftLastChudanAtBack(int64_t ms) { lastChudanAt_ -= ms; }

    double unReceivedHouchiBonusPrice() const { return unReceivedPrice_; }
    // A finite amount of at least 0; others change nothing.
    void setUnReceivedHouchiBonusPrice(double price);

private:
    int64_t lastChudanAt_ = 0;
    double unReceivedPrice_ = 0;
};

}  // namespace tovinka
