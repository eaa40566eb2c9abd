#pragma once

#include <functional>
#include <memory>
#include <string>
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

    // An idle provider placing its transition clips on parent.
    explicit PopUpProvider(platform::DisplayObjectContainer* parent);
    ~PopUpProvider() override;
    PopUpProvider(const PopUpProvider&) = delete;
    PopUpProvider& operator=(const PopUpProvider&) = delete;

    // Shows pop in a new transition clip of the type, below insertLayer when given; with wait and a
    // popup current, queues it instead.
    void show(const std::shared_ptr<IFPopUp>& pop, const std::string& popUpType,
              const std::shared_ptr<platform::DisplayObject>& insertLayer = nullptr, bool wait = false);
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
    struct Waiting {
        std::shared_ptr<IFPopUp> pop;
        std::string popUpType;
        std::weak_ptr<platform::DisplayObject> insertLayer;
    };
    void finishHide();

    platform::DisplayObjectContainer* parent;
    std::shared_ptr<IFPopUp> popup;
    std::shared_ptr<platform::MovieClip> animation;
    std::vector<std::shared_ptr<IFPopUp>> popupStack;
    std::vector<std::shared_ptr<platform::MovieClip>> animationStack;
    std::vector<Waiting> waitingPopupStack;
    bool disposed = false;
};

}  // namespace tovinka::lib::PopUp
