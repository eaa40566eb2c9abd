/*
 * Stores the waiting idle bonus only if it is finite and not negative; anything else is logged and
 * the earlier amount stays.
 */
#include "pro/IdleBonus.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "system/SaveValue.h"

namespace tovinka {

void IdleBonus::setUnReceivedHouchiBonusPrice(double price) {
    if (!std::isfinite(price) || price < 0) {
        platform::Log::warning("Pro <WARNING> setUnReceivedHouchiBonusPrice: " +
                               system::SaveValue::numberText(price) + " is not a valid amount; nothing changes");
        return;
    }
    unReceivedPrice_ = price;
}

}  // namespace tovinka
