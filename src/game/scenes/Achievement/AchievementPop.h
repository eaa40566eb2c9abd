#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"

namespace tovinka::scenes::Achievement {

class ReceivedPop;
class ScrollContainer;

// Today's three daily missions and, per achievement genre, the achievement the player works on.
// A reached row's receive button grants its reward and records it, then shows it in the received
// popup through this popup's own presenter; the list is rebuilt once that popup has appeared.
// Nothing here saves: the owner saves when this popup has gone.
class AchievementPop : public lib::PopUp::BasePopUp {
public:
    explicit AchievementPop(const common::Services& services);
    ~AchievementPop() override;

    // Rebuilds the list and scrolls it to the top; the owner calls it before every showing.
    void initialize();
    // The base step, the presenter, the list's scroll and the received popup.
    void playLoop() override;
    void dispose() override;

    // Grants a row's reward by its code, records the row and shows the received popup. A number
    // already recorded is refused, so a reward is never granted twice.
    void receive(const std::string& achievementType, int32_t no, const std::string& rewardType, double rewardNum);

    const std::shared_ptr<ScrollContainer>& list() const { return scrollContainer; }
    const std::shared_ptr<ReceivedPop>& receivedPop() const { return receivedPop_; }
    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }

private:
    void makeList();

    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<ScrollContainer> scrollContainer;
    // The own presenter's layer: transition clips are laid out for the stage, and this popup's origin
    // is the stage's centre.
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<ReceivedPop> receivedPop_;
};

}  // namespace tovinka::scenes::Achievement
