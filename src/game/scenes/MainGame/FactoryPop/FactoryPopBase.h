#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "data/UpgradeRule.h"
#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"
#include "scenes/MainGame/FactoryPop/IFFactoryPop.h"
#include "scenes/MainGame/FactoryPop/FactoryListContent.h"

namespace tovinka::platform {
class TextField;
}
namespace tovinka::scenes::Gacha::DecorationListPop {
class DecorationListPop;
}
namespace tovinka::scenes::MainGame::FactoryGradeUpPop {
class FactoryGradeUpPop;
}
namespace tovinka::scenes::MainGame::ExchangePop {
class ExchangePop;
}

namespace tovinka::scenes::MainGame::FactoryPop {

class FactoryListScrollContainer;

// What the two upgrade popups share: the money board kept live while shown, the rank-up and grade-up
// handlers that pay first and then upgrade, the waiting time that refuses further taps, the grade-up
// result, the exchange popup and the own presenter they are shown on.
class FactoryPopBase : public lib::PopUp::BasePopUp, public IFFactoryPop, public IFMoneyAndStoneChangedCallback {
public:
    // Frames after a rank-up during which taps are refused.
    static constexpr uint32_t RANK_UP_WAIT_FRAMES = 5;
    // Frames from a grade-up to its result popup.
    static constexpr uint32_t GRADE_UP_POP_DELAY_FRAMES = 30;
    // The interstitial asked for when the grade-up result has gone.
    static constexpr const char* GRADE_UP_INTERSTITIAL = "FactoryGradeUp";

    ~FactoryPopBase() override;

    void setFactoryUpdateCallback(UpdateCallback callback) override { factoryUpdateCallback = std::move(callback); }
    void setDecorationUpdateCallback(UpdateCallback callback) override;

    // The popup lifecycle of the base, reached through either interface.
    bool isShowing() const override { return BasePopUp::isShowing(); }
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void willAppear() override;
    void didAppear() override;
    void willDisappear() override;
    void didDisappear() override { BasePopUp::didDisappear(); }
    void close() override { BasePopUp::close(); }
    void cancelClose() override { BasePopUp::cancelClose(); }
    bool shouldClose() const override { return BasePopUp::shouldClose(); }
    // The base step, the delays, the own presenter, the lists, then the child popups.
    void playLoop() override;
    std::shared_ptr<platform::DisplayObject> popUpDisplay() override { return BasePopUp::popUpDisplay(); }
    void dispose() override;

    // Redraws the money board and the list on view.
    void moneyAndStoneChangedCallback() override;

    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }
    const std::shared_ptr<FactoryGradeUpPop::FactoryGradeUpPop>& gradeUpPop() const { return gradeUpPop_; }
    const std::shared_ptr<ExchangePop::ExchangePop>& exchangePop() const { return exchangePop_; }

    // From a rank-up until RANK_UP_WAIT_FRAMES later, and from a grade-up until a child popup has gone.
    bool isWaiting = false;

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> moneyBoard;
    std::shared_ptr<platform::MovieClip> exchangeButton;
    std::shared_ptr<platform::MovieClip> closeButton;

protected:
    FactoryPopBase(const common::Services& services, const char* symbol);

    // The list the player sees now.
    virtual FactoryListScrollContainer* listOnView() = 0;
    // Each list the popup holds.
    virtual void forEachList(const std::function<void(FactoryListScrollContainer&)>& step) = 0;
    // Whether the exchange button comes on screen once the popup has appeared.
    virtual bool showsExchangeButton() const = 0;
    // The child popups beyond the grade-up result and the exchange, stepped and disposed with them.
    virtual lib::PopUp::BasePopUp* extraChild() const { return nullptr; }

    // The row handlers of one kind of facility.
    FactoryListContent::TapCallback rankUpHandler(bool decoration);
    FactoryListContent::TapCallback gradeUpHandler(bool decoration);
    // A button tap that is refused while waiting or while the popup is not resting on screen.
    bool isRefused() const;
    // A child over this popup; taps wait until it has gone, then closed (when given) follows.
    void showChild(const std::shared_ptr<lib::PopUp::IFPopUp>& child, std::function<void()> closed = nullptr);
    // A part shown at once and played from "show", or played from "hide".
    static void playIn(const std::shared_ptr<platform::MovieClip>& part);
    static void playOut(const std::shared_ptr<platform::MovieClip>& part);

    UpdateCallback factoryUpdateCallback;
    UpdateCallback decorationUpdateCallback;

private:
    static data::UpgradeRule::Facility facilityOf(bool decoration);
    bool rankUp(bool decoration, double cost, uint32_t facilityNo);
    bool gradeUp(bool decoration, double cost, uint32_t facilityNo);
    void showGradeUpPop(bool decoration, uint32_t facilityNo, uint32_t rank, uint32_t grade);
    void drawMoneyBoard();
    void tapExchangeButton();

    lib::delay::DelayProvider delays;
    // The own presenter's layer (see StageCentre).
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<FactoryGradeUpPop::FactoryGradeUpPop> gradeUpPop_;
    std::shared_ptr<ExchangePop::ExchangePop> exchangePop_;
    platform::TextField* moneyText = nullptr;
    platform::TextField* rainbowStoneText = nullptr;
    bool observing = false;
};

}  // namespace tovinka::scenes::MainGame::FactoryPop
