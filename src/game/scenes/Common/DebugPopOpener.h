#pragma once

#include <functional>
#include <memory>

#include "lib/PopUp/PopUpProvider.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "scenes/Common/DebugPop.h"

namespace tovinka::common {
struct Services;
}
namespace tovinka::platform {
class Stage;
}
namespace tovinka::system {
class SceneController;
}

namespace tovinka::scenes::Common {

// How a developer build reaches the developer popup: the key D on the farm opens it over the farm
// scene, on a layer above everything; the opener runs the popup's frames while it shows.
class DebugPopOpener : public platform::Sprite {
public:
    static constexpr uint32_t OPEN_KEY = 68;  // D

    // The services the popup is built with: null until the game has them.
    using ServicesSource = std::function<const common::Services*()>;

    // Listens for key presses on the stage; scenes tells which scene shows, reloads restart the game.
    DebugPopOpener(platform::Stage& stage, const system::SceneController& scenes, ServicesSource services,
                   DebugPop::Reloads reloads);
    ~DebugPopOpener() override;

    // Opens the popup when the farm is the current scene and nothing shows yet; false otherwise.
    bool open();
    const std::shared_ptr<DebugPop>& popup() const { return debugPop; }
    // What the popup's reload buttons run.
    const DebugPop::Reloads& reloads() const { return reloads_; }

private:
    void frame();

    platform::Stage& stage;
    const system::SceneController& scenes;
    ServicesSource services;
    DebugPop::Reloads reloads_;
    platform::ListenerId keyListener = 0;
    platform::ListenerId frameListener = 0;
    lib::PopUp::PopUpProvider provider;
    std::shared_ptr<DebugPop> debugPop;
};

}  // namespace tovinka::scenes::Common
