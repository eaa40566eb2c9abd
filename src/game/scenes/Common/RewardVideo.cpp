/*
 * Ties each ad answer to the play that asked for it, through a numbered state shared weakly with
 * the callback.
 */
#include "scenes/Common/RewardVideo.h"

#include "Pro.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "system/AdManager.h"

namespace tovinka::scenes::Common {

bool RewardVideo::skipsVideo(const Pro& pro) {
    // A desktop has no video network: every offer grants at once.
    return pro.developer().debugRewardSkip() || platform::Device::instance().isDesktop();
}

void RewardVideo::play(system::AdManager& ads, const std::string& tag, Handler onResult) {
    state->pending = true;
    const uint32_t thisPlay = ++state->playNo;
    // Held weakly, so after cancel or destruction the lock fails and the late answer is dropped.
    std::weak_ptr<State> weak = state;
    ads.playRewardedAd(tag, [weak, thisPlay, onResult = std::move(onResult)](const std::string& result) {
        auto current = weak.lock();
        if (!current || !current->pending || current->playNo != thisPlay) {
            platform::Log::write("RewardVideo: video result \"" + result + "\" for an ended play; skipped");
            return;
        }
        // Cleared before the handler runs, so a play started inside it keeps its own pending flag.
        current->pending = false;
        onResult(result);
    });
}

}  // namespace tovinka::scenes::Common
