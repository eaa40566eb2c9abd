/*
 * Drives each popup through a transition clip whose frame labels are its state: "show" plays in,
 * "stop" rests and "hide" plays out. showBound builds the clip, playLoop moves it on by label, and
 * finishHide removes it and brings back the covered popup. The current popup, clip and hooks are
 * pushed and popped together, so the three stacks stay the same length. Hooks and callbacks may
 * show another popup or dispose the provider, so state is checked again after they run.
 */
#include "lib/PopUp/PopUpProvider.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

namespace tovinka::lib::PopUp {

using platform::Log;
using platform::MovieClip;

namespace {

constexpr const char* kName = "PopUpProvider";

void stopAndEmpty(const std::shared_ptr<MovieClip>& clip) {
    if (!clip) return;
    clip->stop();
    clip->removeChildren();
}

}  // namespace

PopUpProvider::PopUpProvider(platform::DisplayObjectContainer* parent) : parent(parent) {}

PopUpProvider::~PopUpProvider() = default;

void PopUpProvider::show(const std::shared_ptr<IFPopUp>& pop, const std::string& popUpType,
                         const std::shared_ptr<platform::DisplayObject>& insertLayer, bool wait) {
    showBound(pop, popUpType, {}, insertLayer, wait);
}

void PopUpProvider::showBound(const std::shared_ptr<IFPopUp>& pop, const std::string& popUpType, BoundHooks bound,
                              const std::shared_ptr<platform::DisplayObject>& insertLayer, bool wait) {
    Log::write(std::string(kName) + ".show()");
    if (!pop || disposed) return;
    // Waiting applies only while a popup is current; on an idle provider the popup is shown at
    // once even with wait set.
    if (wait && popup) {
        waitingPopupStack.push_back({pop, popUpType, insertLayer, std::move(bound)});
        return;
    }
    if (popup) {
        popupStack.push_back(popup);
        animationStack.push_back(animation);
        hooksStack.push_back(std::move(hooks));
    }
    popup = pop;
    hooks = std::move(bound);
    pop->willAppear();
    // The hook is copied to a local because it may call dispose or show, which replaces hooks
    // while the function is still running.
    if (auto hook = hooks.appearing) hook();
    if (disposed) return;
    if (auto cb = willAppearCallback) cb(*pop);

    auto clip = platform::ArtLibrary::instance().createClip(popUpType);
    animation = clip;
    // The transition's dim keeps every tap from what lies behind the popup.
    if (auto dim = clip->getChildByName("dim")) dim->setModalCover(true);
    auto display = pop->popUpDisplay();
    auto mc = clip->getChildAs<platform::DisplayObjectContainer>("mc");
    if (mc) {
        auto dummy = mc->getChildByName("dummy");
        // The dummy marks the popup's depth. With the dummy at index 2 the popup goes in at 2, and
        // removing the dummy afterwards leaves it there; without a dummy it goes on top.
        const int index = dummy ? mc->getChildIndex(dummy.get()) : mc->numChildren();
        mc->addChildAt(display, index);
        if (dummy) mc->removeChild(dummy.get());
    } else {
        Log::write(std::string(kName) + ".show() @ " + popUpType + " has no child mc");
        clip->addChild(display);
    }
    if (auto background = clip->getChildAs<platform::DisplayObjectContainer>("background")) {
        background->removeChildren();
        if (auto layer = pop->bgLayer()) {
            // The layer leaves the popup's coordinates, so the popup's offset is added: a layer at
            // x 10 in a popup at x 30 moves to 40. finishHide subtracts the same offset, so the
            // popup must not move in between.
            layer->setX(layer->x() + display->x());
            layer->setY(layer->y() + display->y());
            background->addChild(layer);
        }
    }
    if (parent) {
        const int index =
            insertLayer && insertLayer->parent() == parent ? parent->getChildIndex(insertLayer.get()) : -1;
        if (index >= 0) {
            parent->addChildAt(clip, index);
        } else {
            parent->addChild(clip);
        }
    }
    clip->gotoAndPlay("show");
}

void PopUpProvider::playLoop() {
    if (!animation || disposed) return;
    if (animation->currentLabel() == "init") return;
    if (animation->currentLabel() == "show" && !animation->isPlaying()) {
        // Local copies keep this popup and its clip at hand, since the callback may make another
        // popup current.
        auto pop = popup;
        auto clip = animation;
        pop->didAppear();
        if (auto cb = didAppearCallback) cb(*pop);
        if (disposed) return;
        // Rest the clip even when the callback covered the popup, so it gets no second didAppear later.
        clip->gotoAndStop("stop");
        if (!animation) return;
    }
    // A close requested during the show transition stays pending until the clip rests at "stop".
    if (animation->currentLabel() == "stop" && popup->shouldClose()) {
        auto pop = popup;
        auto clip = animation;
        if (auto hook = hooks.closing) hook();
        if (disposed) return;
        if (auto cb = willDisappearCallback) cb(*pop);
        // The hook or callback may have called cancelClose; the popup then stays at rest, and the
        // closing hook runs again on the next request.
        if (disposed || !pop->shouldClose()) return;
        // A popup the callback showed covers this one while it hides; it is finished once current again.
        pop->willDisappear();
        clip->gotoAndPlay("hide");
    }
    if (animation && animation->currentLabel() == "hide" && !animation->isPlaying()) finishHide();
}

void PopUpProvider::finishHide() {
    auto clip = animation;
    auto pop = popup;
    // Taken out before hooks is overwritten below with those of the covered popup.
    const Hook closed = std::move(hooks.closed);
    hooks = {};
    if (auto* p = clip->parent()) p->removeChild(clip.get());
    clip->removeChildren();
    // The background was shifted by the popup's position when shown; a kept popup shown again must
    // find it where its art put it.
    if (auto layer = pop->bgLayer()) {
        auto display = pop->popUpDisplay();
        layer->setX(layer->x() - display->x());
        layer->setY(layer->y() - display->y());
    }
    animation.reset();
    popup.reset();
    pop->didDisappear();
    // The covered popup is current again before the owner hears of the end, so that a popup the owner
    // shows from its callback covers it instead of being displaced by it.
    if (!animationStack.empty()) {
        popup = popupStack.back();
        animation = animationStack.back();
        hooks = std::move(hooksStack.back());
        popupStack.pop_back();
        animationStack.pop_back();
        hooksStack.pop_back();
    }
    if (closed) closed();
    if (disposed) return;
    if (auto cb = didDisappearCallback) cb(*pop);
    // One waiting popup is taken for each popup that finishes. It is shown without wait, so it
    // covers a popup that has just become current again.
    if (disposed || waitingPopupStack.empty()) return;
    // Moved out and popped first, because showing it may run callbacks that add to the same list.
    Waiting next = std::move(waitingPopupStack.back());
    waitingPopupStack.pop_back();
    showBound(next.pop, next.popUpType, std::move(next.hooks), next.insertLayer.lock(), false);
}

void PopUpProvider::dispose() {
    Log::write(std::string(kName) + ".dispose()");
    // Set before anything is released: the checks after each callback read this flag to stop work
    // on cleared members, and later show calls return early.
    disposed = true;
    parent = nullptr;
    popup.reset();
    stopAndEmpty(animation);
    animation.reset();
    popupStack.clear();
    for (auto& clip : animationStack) stopAndEmpty(clip);
    animationStack.clear();
    hooks = {};
    hooksStack.clear();
    waitingPopupStack.clear();
    willAppearCallback = didAppearCallback = willDisappearCallback = didDisappearCallback = nullptr;
}

}  // namespace tovinka::lib::PopUp
