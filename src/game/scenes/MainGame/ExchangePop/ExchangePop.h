#pragma once

#include <array>
#include <memory>
#include <string>

#include "lib/PopUp/BasePopUp.h"
#include "lib/PopUp/PopUpProvider.h"

namespace tovinka::platform {
class TextField;
}
namespace tovinka::scenes::Common {
class RewardResultPop;
}

namespace tovinka::scenes::MainGame::ExchangePop {

class ConfirmPop;

// Trades rainbow stones: one offer for money, one for throwing nets. Each offer is read when the popup
// is initialised and kept while it is open; a confirmed trade takes the stones, grants the proceeds
// and shows the shared result popup. Its buttons take taps as soon as it is on screen.
class ExchangePop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* SYMBOL = "ExchangePop";
    static constexpr const char* TARGET_MONEY = "money";
    static constexpr const char* TARGET_TOAMI = "toami";

    explicit ExchangePop(const common::Services& services);
    ~ExchangePop() override;

    // Reads both offers, fills the texts and sets the buttons.
    void initialize();
    // Each offer button is live exactly when the stones held cover it.
    void refresh();
    // The base step, the own presenter and the child popups.
    void playLoop() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }
    const std::shared_ptr<ConfirmPop>& confirmPop() const { return confirm; }
    const std::shared_ptr<Common::RewardResultPop>& resultPop() const { return result; }

    // "money" or "toami" after a tap on an offer; empty at first and after each initialisation.
    std::string selectedTarget;
    // [stones paid, amount received] of each offer.
    std::array<double, 2> exchangeMoneyRate{};
    std::array<double, 2> exchangeToamiRate{};

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> moneyExchangeButton;
    std::shared_ptr<platform::MovieClip> toamiExchangeButton;
    std::shared_ptr<platform::MovieClip> closeButton;

private:
    void tapOffer(const char* target);
    void confirmDisappeared();
    // Takes the stones of the selected offer and grants it; false (and a log line) when they are gone.
    bool trade();
    void setButton(const std::shared_ptr<platform::MovieClip>& button, bool live);
    // Taps are taken only while the popup rests on screen with nothing over it.
    bool isLive() const;

    // The own presenter's layer (see FactoryPop::StageCentre).
    std::shared_ptr<platform::MovieClip> popUpLayer;
    lib::PopUp::PopUpProvider popUpProvider;
    std::shared_ptr<ConfirmPop> confirm;
    std::shared_ptr<Common::RewardResultPop> result;
};

}  // namespace tovinka::scenes::MainGame::ExchangePop
