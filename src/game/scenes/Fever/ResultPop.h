#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lib/FadeProvider.h"
#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"
#include "scenes/Common/RewardVideo.h"

namespace tovinka::scenes::Common {
class RewardErrorPop;
}

namespace tovinka::scenes::Fever {

// The end of a fever: pays the points as money and the gauge prize, saving both together with the
// new gauge stock before it shows, then reveals the sum, the money and the gauge filling from the
// stock carried in, with the present box when the gauge filled. A video doubles the money once.
class ResultPop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* EVENT_NAME = "FeverDouble";
    static constexpr const char* ITEM_GACHA_TICKET = "gacha_ticket";
    static constexpr const char* ITEM_RAINBOW_STONE = "rainbow_stone";
    static constexpr uint32_t STONE_PRIZE = 10;
    static constexpr uint32_t TICKET_PRIZE = 1;
    static constexpr double GAUGE_FRAMES = 25;
    static constexpr int CONTENTS_STOP_FRAME = 22;

    explicit ResultPop(const common::Services& services);
    ~ResultPop() override;

    // The fever's points, the gauge points (stock plus points), the full gauge, whether it filled
    // during this fever and the stock the fever started from. Grants and saves.
    void initialize(uint32_t woolPoint, uint32_t bonusCurrent, uint32_t bonusMax, bool isBonusCleared,
                    uint32_t stockCarriedIn);
    void didAppear() override;
    void playLoop() override;
    void dispose() override;

    void tapCloseButton();
    void tapRewardButton();
    // The doubling video's result: only "finished" pays, and only once.
    void videoFinishedCallback(const std::string& result);

    double gotMoney = 0;
    bool isBonusCleared = false;
    std::string bonusItem;
    uint32_t bonusItemCount = 0;
    double gaugeCurrent = 0;
    double gaugeStop = 0;
    double gaugeMax = 0;
    double gaugeRemain = 0;
    double gaugeAddPoint = 0;
    bool isPlayingBonusGaugeAnimation = false;
    bool isRewarded = false;

    const std::shared_ptr<Common::RewardErrorPop>& errorPop() const { return rewardErrorPop; }
    std::shared_ptr<platform::MovieClip> part(const std::string& name) const;
    // The present box's contents clip.
    const std::shared_ptr<platform::MovieClip>& boxContents() const { return contents; }
    bool isVideoPlaying() const { return video.isPlaying(); }

private:
    void refreshBonusGauge();
    void updatePrice(double amount);
    void setFormula(uint32_t woolPoint, double sales);
    void startGauge(double from, double stop, std::function<void()> finished);
    void gaugePlayLoop();
    void openPresentBox();
    void closingStep();
    void showError(bool noAd);
    void payDouble();

    std::function<void()> gaugeFinishedCallback;
    Common::RewardVideo video;
    lib::delay::DelayProvider delays;
    lib::FadeProvider fades;
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<Common::RewardErrorPop> rewardErrorPop;

    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> detail;
    std::shared_ptr<platform::MovieClip> formulaHeader;
    std::shared_ptr<platform::MovieClip> formula;
    std::shared_ptr<platform::MovieClip> totalPrice;
    std::shared_ptr<platform::MovieClip> getIcon;
    std::shared_ptr<platform::MovieClip> bonusGauge;
    std::shared_ptr<platform::MovieClip> clearedGauge;
    std::shared_ptr<platform::MovieClip> rewardButton;
    std::shared_ptr<platform::MovieClip> rewardedIcon;
    std::shared_ptr<platform::MovieClip> presentBox;
    std::shared_ptr<platform::MovieClip> contents;
    std::shared_ptr<platform::MovieClip> veradi;
};

}  // namespace tovinka::scenes::Fever
