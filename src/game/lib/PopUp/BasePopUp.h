#pragma once

#include "lib/PopUp/IFPopUp.h"
#include "common/BaseScreen.h"

namespace tovinka::lib::PopUp {

// The base of every popup: the lifecycle a popup provider drives, with its registered buttons live
// only between didAppear and the next close or willDisappear.
class BasePopUp : public common::BaseScreen, public IFPopUp {
public:
    explicit BasePopUp(const common::Services& services) : BaseScreen(services) {}

    bool isShowing() const override { return showing; }
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return nullptr; }
    void willAppear() override;
    void didAppear() override;
    void willDisappear() override;
    void didDisappear() override;
    void close() override;
    void cancelClose() override { needClose = false; }
    bool shouldClose() const override { return needClose; }
    void playLoop() override { rectanPlayLoop(); }
    std::shared_ptr<platform::DisplayObject> popUpDisplay() override { return shared_from_this(); }

    bool showing = false;

protected:
    bool needClose = false;
};

}  // namespace tovinka::lib::PopUp
