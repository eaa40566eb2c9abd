#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tovinka::common {
struct Services;
}
namespace tovinka::platform {
class MovieClip;
}
namespace tovinka::scenes::Common {
class RewardErrorPop;
class RewardPop;
class RewardResultPop;
}  // namespace tovinka::scenes::Common

namespace tovinka::scenes::MainGame {

class FarmStage;

// The farm's rewarded offers: the golden sheep's money, the rewarded stones, the collection of the
// stones lying on the field and the fever charge. Each offer is a new reward popup whose grant is
// saved inside its video callback; a finished video then shows its result (after the collection
// screen for the stones collected), a failed one the error.
class FarmOffers {
public:
    // The rewarded offers, by the mode their popups report.
    static constexpr const char* MODE_MONEY = "money";
    static constexpr const char* MODE_RAINBOW_STONE = "rainbow_stone";
    static constexpr const char* MODE_RAINBOW_STONE_AUTO = "rainbow_stone_auto";
    static constexpr const char* MODE_FEVER = "fever";
    // The stone collection screen's steps, in frames after the one before.
    static constexpr uint32_t COLLECTION_START_DELAY = 10;
    static constexpr uint32_t COLLECTION_CLOSE_DELAY = 40;
    static constexpr uint32_t COLLECTION_HIDE_DELAY = 10;

    // autoButton and collectionScreen are the screen's clips, read when used.
    FarmOffers(const common::Services& services, FarmStage& stage,
               const std::shared_ptr<platform::MovieClip>& autoButton,
               const std::shared_ptr<platform::MovieClip>& collectionScreen);
    ~FarmOffers();
    FarmOffers(const FarmOffers&) = delete;
    FarmOffers& operator=(const FarmOffers&) = delete;

    void showGoldenSheepOffer();
    void showRainbowStoneOffer();
    void showRainbowStoneAutoOffer();
    // No callback and no blur: a finished video charges the fever and opens the fever scene.
    void showFeverOffer();
    // The 60-frame collection screen, then the result popup with rewardedStones.
    void showCollectionScreen();
    // The offer and its result step while they show.
    void playLoop();
    // The screen is left: a video answer after this grants nothing.
    void leave() { alive.reset(); }
    void release();

    std::shared_ptr<Common::RewardPop> rewardPop;
    std::shared_ptr<Common::RewardResultPop> rewardResultPop;
    std::shared_ptr<Common::RewardErrorPop> rewardErrorPop;
    // The stones of the last collection, shown by its result.
    double rewardedStones = 0;

private:
    // The offer shown with its grant (none for the fever).
    void showRewardPop(std::function<void(Common::RewardPop&)> initialise, std::function<void()> grant, bool blur);
    void rewardPopClosed();
    void showRewardResultPop(std::function<void(Common::RewardResultPop&)> set);
    void rewardResultPopClosed();
    void showRewardErrorPop(uint32_t rewardResult);

    const common::Services& services;
    FarmStage& stage;
    const std::shared_ptr<platform::MovieClip>& autoButton;
    const std::shared_ptr<platform::MovieClip>& collectionScreen;
    // Held by the video callbacks: expired once the screen has been left.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace tovinka::scenes::MainGame
