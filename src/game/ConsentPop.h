#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace tovinka {

namespace lib {
class TextScrollBar;
}

// The game's own consent dialog: a backdrop and a panel with the consent text, its scroll bar and the
// agree and disagree buttons. A plain clip on the clip it is shown in, not a popup of the framework;
// the buttons answer the pointer's release on them directly and make no sound.
class ConsentPop : public platform::MovieClip {
public:
    ConsentPop(std::shared_ptr<platform::DisplayObjectContainer> parentScreen, std::function<void()> agreeCallback,
               std::function<void()> disagreeCallback);
    ~ConsentPop() override;

    // Shows both children and puts the dialog on top of its parent.
    void show();
    // Hides both children and takes the dialog off its parent.
    void hide();
    // Whether the dialog is shown.
    bool isShown() const { return shown_; }
    // The panel's buttons (null when the art lacks them).
    const std::shared_ptr<platform::MovieClip>& agreeButton() const { return agreeButton_; }
    const std::shared_ptr<platform::MovieClip>& disagreeButton() const { return disagreeButton_; }
    // The consent text's scroll bar (null when the art lacks the text or the bar).
    lib::TextScrollBar* scrollBar() const { return scrollBar_.get(); }

private:
    void setChildrenVisible(bool visible);
    void onRelease(bool agree);

    std::weak_ptr<platform::DisplayObjectContainer> parentScreen_;
    std::function<void()> agreeCallback_;
    std::function<void()> disagreeCallback_;
    std::shared_ptr<platform::DisplayObject> background_;
    std::shared_ptr<platform::MovieClip> pop_;
    std::shared_ptr<platform::MovieClip> agreeButton_;
    std::shared_ptr<platform::MovieClip> disagreeButton_;
    std::unique_ptr<lib::TextScrollBar> scrollBar_;
    std::vector<std::pair<std::shared_ptr<platform::MovieClip>, platform::ListenerId>> listeners_;
    bool shown_ = false;
};

}  // namespace tovinka
