#pragma once

namespace tovinka::platform {
class DisplayObjectContainer;
}

namespace tovinka::system {

// Where the storage error panel lives: the root display container it covers, the display extent it is
// sized to and whether the app is suspended. The application root implements it.
class IFStoragePanelHost {
public:
    virtual ~IFStoragePanelHost() = default;
    // The container the panel is kept on top of.
    virtual platform::DisplayObjectContainer& panelRoot() = 0;
    // The visible display width in design points.
    virtual int displayWidth() const = 0;
    // The visible display height in design points.
    virtual int displayHeight() const = 0;
    // Whether the app is suspended; the panel then skips its keep-on-top step.
    virtual bool isSuspended() const = 0;
};

}  // namespace tovinka::system
