/*
 * Builds the consent dialog from the art library, ties its two buttons to a pair of callbacks, and
 * puts the dialog on its parent screen or takes it off. The constructor looks up the parts once
 * and leaves them hidden; show() and hide() then switch the backdrop and panel together with the
 * dialog's place in the display list. A release on either button goes through onRelease(), which
 * passes the answer on only while shown_ is set. Answering does not close the dialog by itself:
 * that is left to the callback. Parts the art lacks stay null and are tested before use.
 */
#include "ConsentPop.h"

#include "lib/TextScrollBar.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace tovinka {

using platform::Log;

ConsentPop::ConsentPop(std::shared_ptr<platform::DisplayObjectContainer> parentScreen,
                       std::function<void()> agreeCallback, std::function<void()> disagreeCallback)
    : parentScreen_(parentScreen),
      agreeCallback_(std::move(agreeCallback)),
      disagreeCallback_(std::move(disagreeCallback)) {
    if (!platform::ArtLibrary::instance().buildInto(*this, "ConsentPop")) {
        Log::write("ConsentPop: no art \"ConsentPop\"; the dialog shows nothing");
    }
    background_ = getChildByName("background");
    // The title waits behind the question: none of it takes a tap until the player has answered.
    if (background_) background_->setModalCover(true);
    pop_ = getChildAs<platform::MovieClip>("pop");
    if (pop_) {
        agreeButton_ = pop_->getChildAs<platform::MovieClip>("agreeButton");
        disagreeButton_ = pop_->getChildAs<platform::MovieClip>("disagreeButton");
        auto text = std::dynamic_pointer_cast<platform::TextField>(pop_->getChildByName("consentText"));
        auto bar = pop_->getChildAs<platform::MovieClip>("scrollBar");
        if (text && bar) {
            scrollBar_ = std::make_unique<lib::TextScrollBar>(bar, text, pop_->getChildByName("textMask"), pop_);
        } else {
            Log::write("ConsentPop: the panel lacks \"consentText\" or \"scrollBar\"; the text does not scroll");
        }
    }
    // One handler serves both buttons; the bool carried with each says which answer its release
    // gives.
    for (const auto& choice : {std::pair{agreeButton_, true}, std::pair{disagreeButton_, false}}) {
        const auto& button = choice.first;
        const bool agree = choice.second;
        if (!button) {
            Log::write(std::string("ConsentPop: the panel lacks \"") + (agree ? "agreeButton" : "disagreeButton") +
                       "\"");
            continue;
        }
        const auto id = button->addEventListener(platform::MouseEvent::MOUSE_UP,
                                                 [this, agree](platform::Event&) { onRelease(agree); });
        // The id is kept with its button because the destructor needs both to take the handler off
        // again.
        listeners_.emplace_back(button, id);
    }
    setChildrenVisible(false);
}

// The handlers capture this, and a button may outlive the dialog if something else holds it, so
// they are removed before the members go.
ConsentPop::~ConsentPop() {
    for (auto& [button, id] : listeners_) button->removeEventListener(id);
}

void ConsentPop::setChildrenVisible(bool visible) {
    if (background_) background_->setVisible(visible);
    if (pop_) pop_->setVisible(visible);
}

void ConsentPop::show() {
    shown_ = true;
    setChildrenVisible(true);
    auto parent = parentScreen_.lock();
    if (!parent) {
        Log::write("ConsentPop: the parent screen is gone; nothing to show the dialog on");
        return;
    }
    // A dialog already on this parent is taken off first, so that adding it again puts it on top.
    // The caller must hold its own reference, since the parent gives up its one here.
    if (this->parent() == parent.get()) parent->removeChild(this);
    parent->addChild(shared_from_this());
}

void ConsentPop::hide() {
    shown_ = false;
    setChildrenVisible(false);
    if (auto* parent = this->parent()) parent->removeChild(this);
}

void ConsentPop::onRelease(bool agree) {
    // Answers count only between show() and hide(), whatever the pointer still delivers.
    if (!shown_) {
        Log::write(std::string("ConsentPop: a release on the hidden dialog's ") + (agree ? "agree" : "disagree") +
                   " button is ignored");
        return;
    }
    Log::write(agree ? "ConsentPop: Tap agree button." : "ConsentPop: Tap disagree button.");
    // The callback may hide and drop this dialog.
    auto callback = agree ? agreeCallback_ : disagreeCallback_;
    // The local copy stays alive while it runs even if the dialog, and with it the member, is
    // destroyed; nothing after this call may touch the object.
    if (callback) callback();
}

}  // namespace tovinka
