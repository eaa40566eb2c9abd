#pragma once

#include <memory>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::scenes::MainGame::HelpPop {

// Two pages of help, "play" and "money", turned by the left and right buttons. Made anew for every
// opening, so each starts on "play".
class HelpPop : public lib::PopUp::BasePopUp {
public:
    explicit HelpPop(const common::Services& services);

    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    void tapRightButton();
    void tapLeftButton();
    // The page on show.
    std::string page() const;

    std::shared_ptr<platform::MovieClip> background;
    std::shared_ptr<platform::MovieClip> title;
    std::shared_ptr<platform::MovieClip> contents;
    std::shared_ptr<platform::MovieClip> closeButton;
    std::shared_ptr<platform::MovieClip> leftButton;
    std::shared_ptr<platform::MovieClip> rightButton;

private:
    void showPage(const std::string& page);
    void playButtonSound();
};

}  // namespace tovinka::scenes::MainGame::HelpPop
