#pragma once

#include <memory>

namespace tovinka::common {
struct Services;
}
namespace tovinka::scenes::Common {
class PopupPresenter;
class RewardErrorPop;
class RewardPop;
class RewardResultPop;
}  // namespace tovinka::scenes::Common

namespace tovinka::scenes::CaptureGame {

// The rewarded refill of throwing nets in a capture visit: the offer, then the nets granted and saved
// with their result after a finished video, or the error after a failed one.
class NetRefillOffer {
public:
    // The services outlive the offer.
    NetRefillOffer(const common::Services& services, Common::PopupPresenter& popups);
    ~NetRefillOffer();
    NetRefillOffer(const NetRefillOffer&) = delete;
    NetRefillOffer& operator=(const NetRefillOffer&) = delete;

    void offer();
    // The offer and its answers step whenever they exist.
    void playLoop();
    void dispose();

    std::shared_ptr<Common::RewardPop> reward;
    std::shared_ptr<Common::RewardResultPop> rewardResult;
    std::shared_ptr<Common::RewardErrorPop> rewardError;

private:
    void offerClosed();

    const common::Services& services;
    Common::PopupPresenter& popups;
};

}  // namespace tovinka::scenes::CaptureGame
