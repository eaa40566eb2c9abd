#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "interfaces/IFDisposable.h"
#include "lib/PopUp/IFPopUp.h"

namespace tovinka::platform {
class MovieClip;
class DisplayObjectContainer;
class DisplayObject;
}  // namespace tovinka::platform

namespace tovinka::lib::PopUp {

// Shows popups inside transition clips of the art library on its parent, keeps the popups that a newer
// one covers on a stack and the popups that asked to wait in a list served last in, first out, and
// reports each lifecycle step to its owner. Runs only on its owner's playLoop calls.
class PopUpProvider : public interfaces::IFDisposable {
public:
    using Callback = std::function<void(IFPopUp& popup)>;

    // What the owner of one shown popup hears of it, each with the popup as shown so that the owner
    // reads its outcome there.
    template <typename P>
    struct Hooks {
        // Just before it comes up, also when it waited for its turn.
        std::function<void(P&)> appearing = nullptr;
        // As it starts to hide; the popup may still withdraw its close here.
        std::function<void(P&)> closing = nullptr;
        // Once it has gone and any popup it covered is current again.
        std::function<void(P&)> closed = nullptr;
    };

    // An idle provider placing its transition clips on parent.
    explicit PopUpProvider(platform::DisplayObjectContainer* parent);
    ~PopUpProvider() override;
    PopUpProvider(const PopUpProvider&) = delete;
    PopUpProvider& operator=(const PopUpProvider&) = delete;

    // Shows pop in a new transition clip of the type, below insertLayer when given; with wait and a
    // popup current, queues it instead.
    void show(const std::shared_ptr<IFPopUp>& pop, const std::string& popUpType,
              const std::shared_ptr<platform::DisplayObject>& insertLayer = nullptr, bool wait = false);
    // As show, telling hooks of this showing; its hooks run before the provider-wide callbacks.
    template <typename P>
    void show(const std::shared_ptr<P>& pop, const std::string& popUpType, std::type_identity_t<Hooks<P>> hooks,
              const std::shared_ptr<platform::DisplayObject>& insertLayer = nullptr, bool wait = false) {
        P* shown = pop.get();
        auto bind = [shown](std::function<void(P&)> hook) -> Hook {
            if (!hook) return nullptr;
            return [shown, hook = std::move(hook)] { hook(*shown); };
        };
        showBound(pop, popUpType, {bind(std::move(hooks.appearing)), bind(std::move(hooks.closing)),
                                   bind(std::move(hooks.closed))},
                  insertLayer, wait);
    }
    // A transition clip is current.
    bool isShowingPopup() const { return animation != nullptr; }
    // One frame of the provider.
    void playLoop();
    // Drops everything without calling any popup.
    void dispose() override;

    // The current popup, or null.
    const std::shared_ptr<IFPopUp>& currentPopup() const { return popup; }
    // The current transition clip, or null.
    const std::shared_ptr<platform::MovieClip>& currentAnimation() const { return animation; }
    size_t coveredCount() const { return popupStack.size(); }
    size_t waitingCount() const { return waitingPopupStack.size(); }

    Callback willAppearCallback;
    Callback didAppearCallback;
    Callback willDisappearCallback;
    Callback didDisappearCallback;

private:
    using Hook = std::function<void()>;
    struct BoundHooks {
        Hook appearing = nullptr;
        Hook closing = nullptr;
        Hook closed = nullptr;
    };
    struct Waiting {
        std::shared_ptr<IFPopUp> pop;
        std::string popUpType;
        std::weak_ptr<platform::DisplayObject> insertLayer;
        BoundHooks hooks;
    };
    void showBound(const std::shared_ptr<IFPopUp>& pop, const std::string& popUpType, BoundHooks bound,
                   const std::shared_ptr<platform::DisplayObject>& insertLayer, bool wait);
    void finishHide();

    platform::DisplayObjectContainer* parent;
    std::shared_ptr<IFPopUp> popup;
    std::shared_ptr<platform::MovieClip> animation;
    std::vector<std::shared_ptr<IFPopUp>> popupStack;
    std::vector<std::shared_ptr<platform::MovieClip>> animationStack;
    // The hooks of the current popup and of the covered ones, in step with popupStack.
    BoundHooks hooks;
    std::vector<BoundHooks> hooksStack;
    std::vector<Waiting> waitingPopupStack;
    bool disposed = false;
};

}  // namespace tovinka::lib::PopUp
