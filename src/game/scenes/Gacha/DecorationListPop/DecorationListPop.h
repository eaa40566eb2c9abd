#pragma once

#include <memory>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::Gacha::DecorationListPop {

class ScrollContainer;

// The 19 landmarks of the golden machine in number order with the owned count; owned ones show
// picture, name and bonus, the others a locked row. Filled again at each opening.
class DecorationListPop : public lib::PopUp::BasePopUp {
public:
    explicit DecorationListPop(const common::Services& services);
    ~DecorationListPop() override;

    // The count and every row, from the player's landmark table.
    void initialize();
    // The base step and the scroller's.
    void playLoop() override;
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    const std::shared_ptr<ScrollContainer>& rows() const { return scrollContainer; }

private:
    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> closeButton;
    platform::TextField* countText = nullptr;
    std::shared_ptr<ScrollContainer> scrollContainer;
};

}  // namespace tovinka::scenes::Gacha::DecorationListPop
