/*
 * Runs the player's stocks and recharge countdowns. Using something up stores the current time and
 * derives the remaining seconds from it; everySec then counts those down, while refreshTimers
 * works them out again from the stored dates. Both hand over to the update methods, which refill a
 * stock or call the callback once the remaining time is 0. A countdown value set directly
 * therefore lasts only until the next refreshTimers, because the date still decides.
 */
#include "pro/Charges.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "pro/ProDates.h"
#include "scenes/IFGachaTicketChangedCallback.h"
#include "scenes/IFNormalGachaStateChangedCallback.h"

namespace tovinka {

namespace {

void warn(const std::string& text) {
    platform::Log::warning("Pro <WARNING> " + text);
}

void call(const Charges::Callback& callback) {
    // Calling an empty std::function throws, so a callback that was not set is skipped.
    if (callback) callback();
}

}  // namespace

void Charges::everySec() {
    // The check for a running countdown keeps the unsigned value from wrapping below 0. It also
    // limits the update to running countdowns, so an end is reported on the tick from 1 to 0 and
    // not again every second after it.
    if (amiChargeRemainingSec_ > 0) {
        --amiChargeRemainingSec_;
        updateAmiChargeRemainingSec();
    }
    if (normalGachaRemainingSec_ > 0) {
        --normalGachaRemainingSec_;
        updateNormalGachaCharge();
    }
    if (feverChargeRemainingSec_ > 0) {
        --feverChargeRemainingSec_;
        updateFeverCharge();
    }
    if (amagoiChargeRemainingSec_ > 0) {
        --amagoiChargeRemainingSec_;
        updateAmagoiCharge();
    }
    if (goldenSheepChargeRemainingSec_ > 0) {
        --goldenSheepChargeRemainingSec_;
        updateGoldenSheepCharge();
    }
}

void Charges::refreshTimers() {
    amiChargeRemainingSec_ = ProDates::remainingSecFrom(lastAmiEmptiedAt_, AMI_CHARGE_INTERVAL_SEC);
    // Unlike in everySec, the updates here run even at 0. A charge that ended while nothing was
    // ticking is thus completed, and the fever, amagoi and golden sheep callbacks are called again
    // if they were already charged.
    updateAmiChargeRemainingSec();
    normalGachaRemainingSec_ = ProDates::remainingSecFrom(lastNormalGachaEmptyAt_, NORMAL_GACHA_INTERVAL_SEC);
    updateNormalGachaCharge();
    feverChargeRemainingSec_ = ProDates::remainingSecFrom(lastFeverAt_, FEVER_CHARGE_INTERVAL_SEC);
    updateFeverCharge();
    amagoiChargeRemainingSec_ = ProDates::remainingSecFrom(lastAmagoiUsedAt_, AMAGOI_CHARGE_INTERVAL_SEC);
    updateAmagoiCharge();
    goldenSheepChargeRemainingSec_ =
        ProDates::remainingSecFrom(lastGoldenSheepUsedAt_, GOLDEN_SHEEP_CHARGE_INTERVAL_SEC);
    updateGoldenSheepCharge();
}

// The dates and the net countdown are left alone, and no callback is called.
void Charges::resetCountdowns() {
    goldenSheepChargeRemainingSec_ = 0;
    amagoiChargeRemainingSec_ = 0;
    feverChargeRemainingSec_ = 0;
    normalGachaRemainingSec_ = 0;
}

void Charges::shiftDatesBack(int64_t ms) {
    // Only the dates move; the running countdowns follow at the next refreshTimers.
    for (int64_t* date : {&lastFeverAt_, &lastAmagoiUsedAt_, &lastGoldenSheepUsedAt_,
                          &lastRainbowStoneAutoUsedAt_, &lastAmiEmptiedAt_, &lastNormalGachaEmptyAt_}) {
        *date -= ms;
    }
}

// ---------------------------------------------------------------------------------------------------
// nets

void Charges::amiUsed() {
    if (amiStock_ == 0) {
        warn("あみの在庫ないのに使おうとした。");
        return;
    }
    --amiStock_;
    // The charge starts when the last net is gone, not with each net used: going from 5 to 4
    // starts nothing.
    if (amiStock_ == 0) {
        lastAmiEmptiedAt_ = ProDates::nowMs();
        amiChargeRemainingSec_ = ProDates::remainingSecFrom(lastAmiEmptiedAt_, AMI_CHARGE_INTERVAL_SEC);
    }
}

int32_t Charges::amiChargeRemainingSec() const {
    if (lastAmiEmptiedAt_ == ProDates::initDate()) return 0;
    // The boost is subtracted in floating point, as an unsigned difference could wrap. With 900 s
    // left and a boost of 1500 ms the result is 898.5, returned as 898.
    const double left = static_cast<double>(amiChargeRemainingSec_) - amiChargeBoostMSec_ / 1000.0;
    return left <= 0 ? 0 : static_cast<int32_t>(left);
}

void Charges::amiChargeBoost(uint32_t msec) {
    // The sum is formed in 64 bits and capped, so a large boost cannot wrap round to a small one.
    // It is kept apart from the remaining seconds because refreshTimers overwrites those from the
    // date.
    const uint64_t boost = static_cast<uint64_t>(amiChargeBoostMSec_) + msec;
    amiChargeBoostMSec_ =
        static_cast<uint32_t>(std::min<uint64_t>(boost, std::numeric_limits<uint32_t>::max()));
    // Applied at once, so a boost that covers the rest refills the nets without waiting for the
    // next tick. With no charge running it is discarded.
    updateAmiChargeRemainingSec();
}

void Charges::amiChargeNow() {
    amiChargeRemainingSec_ = 0;
    amiChargeBoostMSec_ = 0;
    // The stock is set to 10, not raised by 10, whatever was held before.
    amiStock_ = AMI_STOCK_REWARD;
    // The never-date marks the charge as stopped, so a later update does not take it for one that
    // has just ended.
    lastAmiEmptiedAt_ = ProDates::initDate();
    call(amiChargeCallback_);
}

void Charges::updateAmiChargeRemainingSec() {
    // With 100 s left, a boost of 100000 ms ends the charge. The boost is cleared along with it
    // and does not carry over to the next one.
    if (static_cast<double>(amiChargeRemainingSec_) - amiChargeBoostMSec_ / 1000.0 <= 0) {
        amiChargeRemainingSec_ = 0;
        amiChargeBoostMSec_ = 0;
    }
    if (lastAmiEmptiedAt_ == ProDates::initDate()) return;
    if (amiChargeRemainingSec_ == 0) {
        // Clearing the date before the callback makes the refill happen once per charge.
        lastAmiEmptiedAt_ = ProDates::initDate();
        // A stock already at or above 5 is kept, and then the callback is not called either.
        if (amiStock_ < AMI_STOCK_MAX) {
            amiStock_ = AMI_STOCK_MAX;
            call(amiChargeCallback_);
        }
    }
}

void Charges::refillAmiAfterAbsence() {
    if (amiStock_ < AMI_STOCK_MAX) amiStock_ = AMI_STOCK_MAX;
}

// ---------------------------------------------------------------------------------------------------
// throwing nets

void Charges::addToamiStock(int64_t num) {
    if (num < 0) {
        warn("addToamiStock: " + std::to_string(num) +
             " is not a valid number of throwing nets; nothing changes");
        return;
    }
    // The cap cuts off the excess: 98 nets plus 3 gives 99.
    toamiStock_ = static_cast<uint32_t>(std::min<int64_t>(STOCK_MAX, toamiStock_ + num));
}

void Charges::toamiUsed() {
    if (toamiStock_ == 0) {
        warn("とあみの在庫ないのに使おうとした。");
        return;
    }
    --toamiStock_;
}

// ---------------------------------------------------------------------------------------------------
// capsule tickets and free pulls

void Charges::addGachaTicket(int64_t count) {
    if (count < 0) {
        warn("addGachaTicket: " + std::to_string(count) +
             " is not a valid number of tickets; nothing changes");
        return;
    }
    gachaTicket_ = static_cast<uint32_t>(std::min<int64_t>(STOCK_MAX, gachaTicket_ + count));
    notifyGachaTicketChanged();
}

void Charges::subGachaTicket(int64_t count) {
    // Both bounds are checked before the narrowing cast and the unsigned subtraction. A count of 0
    // passes and still notifies the observers.
    if (count < 0 || count > gachaTicket_) {
        warn("subGachaTicket: cannot take " + std::to_string(count) + " of " + std::to_string(gachaTicket_) +
             " tickets; nothing changes");
        return;
    }
    gachaTicket_ -= static_cast<uint32_t>(count);
    notifyGachaTicketChanged();
}

bool Charges::goldGachaUsed() {
    if (gachaTicket_ < 1) {
        warn("ガチャチケットが足りないないのに引こうとした。ガチャチケット:" + std::to_string(gachaTicket_));
        return false;
    }
    // Going through subGachaTicket lets the observers learn of the spent ticket.
    subGachaTicket(1);
    return true;
}

bool Charges::normalGachaUsed() {
    if (normalGachaStock_ == 0) {
        warn("ノーマルガチャの在庫ないのに引こうとした。");
        return false;
    }
    --normalGachaStock_;
    // Only the last free pull starts the countdown and tells the observers that none is available;
    // going from 3 to 2 does neither.
    if (normalGachaStock_ == 0) {
        lastNormalGachaEmptyAt_ = ProDates::nowMs();
        normalGachaRemainingSec_ =
            ProDates::remainingSecFrom(lastNormalGachaEmptyAt_, NORMAL_GACHA_INTERVAL_SEC);
        notifyNormalGachaStateChanged(false);
    }
    return true;
}

double Charges::normalGachaPercentage() const {
    // A fraction of the wait still left, not a number up to 100: 150 of 300 s gives 0.5, and 0
    // means no wait.
    return static_cast<double>(normalGachaRemainingSec_) / NORMAL_GACHA_INTERVAL_SEC;
}

void Charges::updateNormalGachaCharge() {
    // Both conditions are needed, because the countdown also stands at 0 while pulls are left. The
    // refill brings back all 3 at once, and observers hear of it after the stock has changed.
    if (normalGachaStock_ == 0 && normalGachaRemainingSec_ == 0) {
        normalGachaStock_ = NORMAL_GACHA_STOCK_MAX;
        notifyNormalGachaStateChanged(true);
    }
}

// ---------------------------------------------------------------------------------------------------
// fever, rain of stones, golden sheep, stone auto-collect

void Charges::feverUsed() {
    lastFeverAt_ = ProDates::nowMs();
    feverChargeRemainingSec_ = ProDates::remainingSecFrom(lastFeverAt_, FEVER_CHARGE_INTERVAL_SEC);
}

bool Charges::isPassedFeverInterval() const {
    // The short interval is read off the long countdown: 3600 - 300 = 3300, so 3300 s remaining is
    // still false and 3299 is true. A fully charged fever also passes.
    return feverChargeRemainingSec_ < FEVER_CHARGE_INTERVAL_SEC - FEVER_INTERVAL_SEC;
}

void Charges::updateFeverCharge() {
    // Nothing remembers that the callback was already called, so each call made at 0 calls it
    // again.
    if (feverChargeRemainingSec_ == 0) call(feverChargedCallback_);
}

void Charges::setFeverChargeRemainingSec(uint32_t sec) {
    // Capping at the full interval keeps isPassedFeverInterval in step with the range it compares
    // against. lastFeverAt_ is unchanged.
    feverChargeRemainingSec_ = std::min(sec, FEVER_CHARGE_INTERVAL_SEC);
}

void Charges::amagoiUsed() {
    lastAmagoiUsedAt_ = ProDates::nowMs();
    amagoiChargeRemainingSec_ = ProDates::remainingSecFrom(lastAmagoiUsedAt_, AMAGOI_CHARGE_INTERVAL_SEC);
}

void Charges::updateAmagoiCharge() {
    if (amagoiChargeRemainingSec_ == 0) call(amagoiChargedCallback_);
}

void Charges::setAmagoiChargeRemainingSec(uint32_t sec) {
    amagoiChargeRemainingSec_ = std::min(sec, AMAGOI_CHARGE_INTERVAL_SEC);
}

void Charges::goldenSheepUsed() {
    lastGoldenSheepUsedAt_ = ProDates::nowMs();
    // Derived from the date just stored, by the same formula as in refreshTimers, so both give the
    // same countdown.
    goldenSheepChargeRemainingSec_ =
        ProDates::remainingSecFrom(lastGoldenSheepUsedAt_, GOLDEN_SHEEP_CHARGE_INTERVAL_SEC);
}

void Charges::updateGoldenSheepCharge() {
    if (goldenSheepChargeRemainingSec_ == 0) call(goldenSheepChargedCallback_);
}

void Charges::setGoldenSheepChargeRemainingSec(uint32_t sec) {
    goldenSheepChargeRemainingSec_ = std::min(sec, GOLDEN_SHEEP_CHARGE_INTERVAL_SEC);
}

void Charges::rainbowStoneAutoUsed() {
    // Only the date is kept; no countdown in this class runs from it.
    lastRainbowStoneAutoUsedAt_ = ProDates::nowMs();
}

// ---------------------------------------------------------------------------------------------------
// observers

void Charges::notifyGachaTicketChanged() {
    ticketObservers_.notify(false,
                            [](scenes::IFGachaTicketChangedCallback* o) { o->gachaTicketChangedCallback(); });
}

void Charges::notifyNormalGachaStateChanged(bool available) {
    // The new state is passed along, true after a refill and false once the last pull is spent, so
    // observers need not ask for the stock.
    normalGachaObservers_.notify(false, [available](scenes::IFNormalGachaStateChangedCallback* o) {
        o->normalGachaStateChangedCallback(available);
    });
}

}  // namespace tovinka
