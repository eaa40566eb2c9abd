#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tovinka {
class Pro;
}
namespace tovinka::common {
struct Services;
}
namespace tovinka::scenes::Common {
class PopupPresenter;
class RewardErrorPop;
class RewardPop;
class RewardResultPop;
}  // namespace tovinka::scenes::Common

namespace tovinka::scenes::MixRoom {

// The mix room's rewarded boost: a finished video grants its rolls (saved at once) and shows the
// result, whose close lets the room take up the new experience; a failed one shows the error.
class MixRollOffer {
public:
    // boosted follows the close of the result; isLeaving tells whether the room is being left, when a
    // late video grants nothing. The services build the popups; their player state outlives the offer.
    MixRollOffer(const common::Services& services, Common::PopupPresenter& popups, std::string logName,
                 std::function<void()> boosted, std::function<bool()> isLeaving);
    ~MixRollOffer();
    MixRollOffer(const MixRollOffer&) = delete;
    MixRollOffer& operator=(const MixRollOffer&) = delete;

    void offer();
    // Its popups step whenever they exist.
    void playLoop();
    void dispose();

    std::shared_ptr<Common::RewardPop> rewardPop;
    std::shared_ptr<Common::RewardResultPop> rewardResultPop;
    std::shared_ptr<Common::RewardErrorPop> rewardErrorPop;

private:
    void videoFinished();
    void offerClosed();

    const common::Services& services;
    Pro& pro;
    Common::PopupPresenter& popups;
    std::string logName;
    std::function<void()> boosted;
    std::function<bool()> isLeaving;
};

}  // namespace tovinka::scenes::MixRoom
