#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::MainGame::ExchangePop {

// Asks whether to trade the stones for the offer shown; the owner reads didTapExchangeButton once it
// has disappeared. Its buttons take taps as soon as it is on screen.
class ConfirmPop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* SYMBOL = "scenes.MainGame.ExchangePop.ConfirmPop";
    static constexpr const char* MONEY_MESSAGE = "Exchange rainbow stones for sheep coins?";
    static constexpr const char* TOAMI_MESSAGE = "Exchange rainbow stones for parachute nets?";

    explicit ConfirmPop(const common::Services& services);

    // The key "money" shows the money offer; any other key the net offer.
    void initialize(const std::string& key, uint32_t stones, double amount);
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    bool didTapExchangeButton = false;

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> targetIcon;
    std::shared_ptr<platform::MovieClip> exchangeButton;
    std::shared_ptr<platform::MovieClip> cancelButton;
    platform::TextField* messageText = nullptr;
    platform::TextField* rainbowStoneText = nullptr;
    platform::TextField* targetText = nullptr;
};

}  // namespace tovinka::scenes::MainGame::ExchangePop
