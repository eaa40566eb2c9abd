/*
 * Changes the money and rainbow stones after checking the amount, and tells the observers about
 * it. A refused change logs a warning, returns false and leaves the balance as it was. Gains of
 * money that come during a hold are gathered into one notice, which everyFrame sends when the hold
 * runs out; spending and stone changes notify at once.
 */
#include "pro/Wallet.h"

#include <cmath>

#include "platform/core/Log.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"
#include "system/SaveValue.h"

namespace tovinka {

namespace {

void warn(const std::string& text) {
    platform::Log::warning("Pro <WARNING> " + text);
}

std::string numberText(double value) {
    return system::SaveValue::numberText(value);
}

}  // namespace

bool Wallet::isValidAmount(double amount) {
    // Zero is accepted. NaN must be refused here, since it would pass the balance comparison in
    // subMoney and turn the balance into NaN.
    return std::isfinite(amount) && amount >= 0;
}

bool Wallet::addMoney(double amount, bool needsChangedCallback) {
    if (!isValidAmount(amount)) {
        warn("addMoney: the amount " + numberText(amount) + " is not a valid gain; nothing changes");
        return false;
    }
    money_ += amount;
    if (!needsChangedCallback) return true;
    if (holdFrames_ == 0) {
        notify();
    } else {
        noticeWaiting_ = true;
    }
    return true;
}

bool Wallet::subMoney(double price) {
    if (!isValidAmount(price)) {
        warn("subMoney: the price " + numberText(price) + " is not a valid price; nothing changes");
        return false;
    }
    if (money_ < price) {
        warn("所持金以上に使おうとした。");
        return false;
    }
    money_ -= price;
    notify();
    return true;
}

bool Wallet::addRainbowStone(double count) {
    if (!isValidAmount(count)) {
        warn("addRainbowStone: " + numberText(count) + " is not a valid number of stones; nothing changes");
        return false;
    }
    const double total = static_cast<double>(rainbowStone_) + count;
    // The cap is applied before the cast, as converting a double too large for uint32_t is
    // undefined. Fractions are cut: 10 stones plus 2.7 gives 12.
    rainbowStone_ = total >= RAINBOW_STONE_MAX ? RAINBOW_STONE_MAX : static_cast<uint32_t>(total);
    notify();
    return true;
}

bool Wallet::subRainbowStone(double count) {
    if (!isValidAmount(count)) {
        warn("subRainbowStone: " + numberText(count) + " is not a valid number of stones; nothing changes");
        return false;
    }
    if (static_cast<double>(rainbowStone_) < count) {
        warn("虹の石の所持数以上に使おうとした。");
        return false;
    }
    // The remainder is cut to a whole number, so 10 stones less 2.5 leaves 7.
    rainbowStone_ = static_cast<uint32_t>(static_cast<double>(rainbowStone_) - count);
    notify();
    return true;
}

void Wallet::everyFrame() {
    if (holdFrames_ == 0) return;
    --holdFrames_;
    if (holdFrames_ == 0 && noticeWaiting_) notify();
}

void Wallet::holdNotices(uint32_t frames) {
    holdFrames_ = frames;
    // Drops a notice already waiting, so the end of this hold stays silent unless another gain
    // asks for one.
    noticeWaiting_ = false;
}

void Wallet::notify() {
    observers_.notify(true, [](scenes::IFMoneyAndStoneChangedCallback* o) { o->moneyAndStoneChangedCallback(); });
    noticeWaiting_ = false;
    // Each notice starts a new hold, which spaces out the notices of frequent gains.
    holdFrames_ = MONEY_CALLBACK_INTERVAL_FRAMES;
}

}  // namespace tovinka
