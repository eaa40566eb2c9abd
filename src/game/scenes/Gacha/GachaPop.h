#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"
#include "scenes/Gacha/GachaDraw.h"
#include "scenes/Gacha/GachaTab.h"
#include "scenes/IFEverySecCallback.h"
#include "scenes/IFNormalGachaStateChangedCallback.h"

namespace tovinka {
class Pro;
}
namespace tovinka::data {
class DebugManager;
}
namespace tovinka::scenes::Common {
class RewardErrorPop;
class RewardPop;
class RewardResultPop;
}  // namespace tovinka::scenes::Common
namespace tovinka::scenes::Gacha::DecorationListPop {
class DecorationListPop;
}

namespace tovinka::scenes::Gacha {

class DuplicateDecorationPop;
class NewDecorationPop;

// The two capsule machines: free pulls from a stock that refills, and golden pulls for tickets that
// win landmarks. A pull spends, draws and grants, and saves before the capsule plays; a landmark
// capsule then announces itself in a popup of its own. Without a ticket the golden machine offers a
// ticket video instead. The owner reads isDropNewDeco and dropDecoNo once the popup has closed.
class GachaPop : public lib::PopUp::BasePopUp,
                 public IFEverySecCallback,
                 public IFNormalGachaStateChangedCallback {
public:
    static constexpr const char* ITEM_DECORATION_NEW = "decoration_new";
    static constexpr const char* ITEM_DECORATION_DUPLICATE = "decoration_duplicate";
    static constexpr const char* ITEM_GACHA_TICKET = "gacha_ticket";
    static constexpr const char* ITEM_RAINBOW_STONE = "rainbow_stone";
    static constexpr const char* ITEM_TOAMI = "toami";
    // Frames from the capsule's drop to its opening.
    static constexpr uint32_t BOX_OPEN_DELAY_FRAMES = 28;
    // A landmark capsule: frames from the opening to its popup, then to the pull's end.
    static constexpr uint32_t DECORATION_POP_DELAY_FRAMES = 15;
    static constexpr uint32_t DECORATION_END_DELAY_FRAMES = 60;
    // Any other capsule: frames from the opening to the pull's end, longer when the machine is now empty.
    static constexpr uint32_t ITEM_END_DELAY_FRAMES = 20;
    static constexpr uint32_t EMPTY_END_DELAY_FRAMES = 30;
    // What the golden machine's prize list shows per unlocked pasture, and its nets.
    static constexpr uint32_t GOLD_STONE_RATE = 5;
    static constexpr uint32_t GOLD_TOAMI_COUNT = 3;

    // Builds the art, the taps of its five buttons, its own presenter; the normal machine selected.
    explicit GachaPop(const common::Services& services);
    ~GachaPop() override;

    // One draw with a fresh draw number, granted to the player state.
    static GachaDrop decideDropItem(Pro& pro, data::DebugManager& debug, bool isGold);

    // The base step, the delays, the own presenter and every child popup that exists.
    void playLoop() override;
    void everySecCallback() override;
    // A refill refreshes the whole view; the stock running out changes nothing here.
    void normalGachaStateChangedCallback(bool available) override;
    void willAppear() override;
    void didAppear() override;
    void willDisappear() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }
    const GachaTab& normalTab() const { return normalButton; }
    const GachaTab& goldTab() const { return goldButton; }
    const std::shared_ptr<NewDecorationPop>& newDecorationPop() const { return newDecoPop; }
    const std::shared_ptr<DuplicateDecorationPop>& duplicateDecorationPop() const { return dupDecoPop; }
    const std::shared_ptr<DecorationListPop::DecorationListPop>& decorationListPop() const { return decoListPop; }
    const std::shared_ptr<Common::RewardPop>& offerPop() const { return rewardPop; }
    const std::shared_ptr<Common::RewardResultPop>& resultPop() const { return rewardResultPop; }
    const std::shared_ptr<Common::RewardErrorPop>& errorPop() const { return rewardErrorPop; }

    bool isSelectedGold = false;
    bool isPlayingAnimation = false;
    std::string dropItem;
    int32_t dropDecoNo = -1;
    bool isDropNewDeco = false;

private:
    void refresh();
    void refreshEverySec();
    void refreshGold(const Pro& pro);
    void refreshNormal(const Pro& pro);
    // Taps are ignored while a pull runs or a popup of this one shows.
    bool isBusy(const char* what) const;
    void tapCloseButton();
    void tapNormalButton();
    void tapGoldButton();
    void tapDecorationButton();
    void tapWumbButton();
    void gacha();
    void openCapsule();
    void endPull();
    void offerTickets();
    void offerClosed();
    void showError(bool noAd);
    void setNum(const std::shared_ptr<platform::MovieClip>& holder, uint32_t count);
    // Each child popup that exists, in a fixed order (without building a list every frame).
    void forEachChild(const std::function<void(lib::PopUp::BasePopUp&)>& step) const;

    lib::delay::DelayProvider delays;
    // The own presenter's layer: transition clips are laid out for the stage, and this popup's
    // origin is the stage's centre.
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> title;
    std::shared_ptr<platform::MovieClip> list;
    std::shared_ptr<platform::MovieClip> mainImage;
    std::shared_ptr<platform::MovieClip> wumbButton;
    std::shared_ptr<platform::MovieClip> decorationButton;
    std::shared_ptr<platform::MovieClip> closeButton;
    GachaTab normalButton;
    GachaTab goldButton;
    std::shared_ptr<NewDecorationPop> newDecoPop;
    std::shared_ptr<DuplicateDecorationPop> dupDecoPop;
    std::shared_ptr<DecorationListPop::DecorationListPop> decoListPop;
    std::shared_ptr<Common::RewardPop> rewardPop;
    std::shared_ptr<Common::RewardResultPop> rewardResultPop;
    // Result popups replaced while still on screen, disposed with this popup.
    std::vector<std::shared_ptr<Common::RewardResultPop>> replacedResultPops;
    std::shared_ptr<Common::RewardErrorPop> rewardErrorPop;
    bool registered = false;
};

}  // namespace tovinka::scenes::Gacha
