#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/ClipCommon.h"

namespace tovinka::lib {
class SoundMaster;
}
namespace tovinka::platform {
class TextField;
}
namespace tovinka::system {
class MyClickManager;
}

namespace tovinka::scenes::Achievement {

// One row of the missions list: the task, a gauge of the count against the target, the reward, and
// a receive button that is live only while the target is reached and the reward not yet received.
class AchievementListContent : public common::ClipCommon {
public:
    static constexpr double GAUGE_WIDTH = 216;

    using ReceiveCallback =
        std::function<void(const std::string& achievementType, int32_t no, const std::string& rewardType,
                           double rewardNum)>;

    // Builds the row's art and puts the tap handler on its receive button; both services outlive the row.
    AchievementListContent(system::MyClickManager& taps, lib::SoundMaster& sound);
    ~AchievementListContent() override;

    // Fills the row. A target of 0 shows a full gauge.
    void initialize(int32_t no, const std::string& achievementType, const std::string& genre, uint32_t total,
                    uint32_t current, const std::string& rewardType, double rewardNum, bool isReceived);
    void dispose() override;

    // The receive button is live: the target is reached and the reward not yet received.
    static bool isReceivable(uint32_t total, uint32_t current, bool isReceived) {
        return current >= total && !isReceived;
    }
    // The task text of a genre with the target in place; "Undefined" for an unknown genre.
    static std::string descriptionOf(const std::string& genre, uint32_t target);
    // Fills a reward item clip: the "money" face with the money text, or the "other" face with the
    // reward's icon and "× " and the amount; the inner clip is centred on the item.
    static void fillRewardItem(platform::MovieClip& rewardItem, const std::string& rewardType, double rewardNum);

    std::string achievementType;
    int32_t no = 0;
    std::string rewardType;
    double rewardNum = 0;
    ReceiveCallback tapReceiveButtonCallback;

    // The receive button takes taps now.
    bool isReceivable() const { return receivable; }
    std::shared_ptr<platform::MovieClip> receiveButton;

private:
    void tapReceiveButton();

    system::MyClickManager& taps;
    lib::SoundMaster& sound;
    bool receivable = false;
    std::shared_ptr<platform::MovieClip> frame;
    std::shared_ptr<platform::MovieClip> icon;
    std::shared_ptr<platform::MovieClip> gauge;
    std::shared_ptr<platform::MovieClip> rewardItem;
    std::shared_ptr<platform::MovieClip> completeMark;
    std::shared_ptr<platform::MovieClip> fullCompleteMark;
    platform::TextField* descriptionText = nullptr;
    platform::TextField* gaugeText = nullptr;
};

}  // namespace tovinka::scenes::Achievement
