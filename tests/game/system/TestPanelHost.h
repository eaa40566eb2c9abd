#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "system/IFStoragePanelHost.h"

namespace tovinka::system::testing {

// A root container with a settable display extent and suspend state.
class TestPanelHost : public IFStoragePanelHost {
public:
    platform::DisplayObjectContainer& panelRoot() override { return *root; }
    int displayWidth() const override { return width; }
    int displayHeight() const override { return height; }
    bool isSuspended() const override { return suspended; }

    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    int width = 640;
    int height = 1120;
    bool suspended = false;
};

}  // namespace tovinka::system::testing
