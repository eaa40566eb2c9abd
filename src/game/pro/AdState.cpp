/*
 * Holds back an interstitial that would follow too soon on the last one, and starts the facade's
 * ad conditions anew once one has been shown.
 */
#include "pro/AdState.h"

#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "system/IFAdConditions.h"

namespace tovinka {

namespace {

constexpr int32_t kInterstitialHoldSec = 60;

void log(const std::string& text) {
    platform::Log::write("Pro." + text);
}

}  // namespace

bool AdState::isGuardInterstitialNow(const system::IFAdConditions* ads) const {
    // Without a facade the elapsed time becomes the largest int32_t, so nothing is guarded.
    // Otherwise 59 s still guards and 60 s no longer does.
    const int32_t sec = ads ? ads->getLastInterSec() : std::numeric_limits<int32_t>::max();
    const bool guard = sec < kInterstitialHoldSec && firstTimeInterstitial_;
    log(std::string("isGuardInterstitialNow: ") + (guard ? "true" : "false") + " (" + std::to_string(sec) +
        " s since the last interstitial, first shown " + (firstTimeInterstitial_ ? "yes" : "no") + ")");
    return guard;
}

void AdState::updateInterstitialCondition(system::IFAdConditions* ads) {
    // Set before the null check, so the flag is recorded even without a facade.
    firstTimeInterstitial_ = true;
    if (!ads) {
        log("updateInterstitialCondition: no ad facade");
        return;
    }
    ads->resetInterAdCondition();
    ads->resetRectanAdCondition();
}

}  // namespace tovinka
