#pragma once

#include <cstdint>
#include <memory>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::CaptureGame {

// Asks whether to use a gold-sheep ticket on a number of sheep worth a coin total; the owner reads
// isUseGoldSheepTicket once it has disappeared.
class GoldSheepTicketPop : public lib::PopUp::BasePopUp {
public:
    static constexpr const char* SYMBOL = "GoldSheepTicketPop";

    explicit GoldSheepTicketPop(const common::Services& services);

    // Shows the sheep count and the coin total and clears the answer.
    void initialize(uint32_t sheepCount, double coin);
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    // The player chose to use the ticket.
    bool isUseGoldSheepTicket = false;

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> okButton;
    std::shared_ptr<platform::MovieClip> cancelButton;
    platform::TextField* sheepCountText = nullptr;
    platform::TextField* coinText = nullptr;

private:
    void answer(bool use);
};

}  // namespace tovinka::scenes::CaptureGame
