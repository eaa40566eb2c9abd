#pragma once

#include <memory>

namespace tovinka::platform {
class MovieClip;
class DisplayObject;
}  // namespace tovinka::platform

namespace tovinka::lib::PopUp {

// The popup lifecycle that a popup provider drives.
class IFPopUp {
public:
    virtual ~IFPopUp() = default;
    // On screen or covered, from willAppear to didDisappear.
    virtual bool isShowing() const = 0;
    // A background layer to move into the transition clip's background, or null.
    virtual std::shared_ptr<platform::MovieClip> bgLayer() const = 0;
    virtual void willAppear() = 0;
    virtual void didAppear() = 0;
    virtual void willDisappear() = 0;
    virtual void didDisappear() = 0;
    // Asks to be closed.
    virtual void close() = 0;
    // Withdraws the close request.
    virtual void cancelClose() = 0;
    // A close request is pending.
    virtual bool shouldClose() const = 0;
    // One frame of the popup's own work, called by its owner.
    virtual void playLoop() = 0;
    // The popup as a display object, to place it in the transition clip.
    virtual std::shared_ptr<platform::DisplayObject> popUpDisplay() = 0;
};

}  // namespace tovinka::lib::PopUp
