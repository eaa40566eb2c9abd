#pragma once

#include <memory>

#include "lib/PopUp/PopUpProvider.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace tovinka {
class Main;
}
namespace tovinka::platform {
class Stage;
}

namespace tovinka::scenes::Common {

class DebugPop;

// How a developer build reaches the developer popup: the key D on the farm opens it over the farm
// scene, on a layer above everything; the opener runs the popup's frames while it shows.
class DebugPopOpener : public platform::Sprite {
public:
    static constexpr uint32_t OPEN_KEY = 68;  // D

    // Listens for key presses on the stage.
    DebugPopOpener(Main& main, platform::Stage& stage);
    ~DebugPopOpener() override;

    // Opens the popup when the farm is the current scene and nothing shows yet; false otherwise.
    bool open();
    const std::shared_ptr<DebugPop>& popup() const { return debugPop; }

private:
    void frame();

    Main& main;
    platform::Stage& stage;
    platform::ListenerId keyListener = 0;
    platform::ListenerId frameListener = 0;
    lib::PopUp::PopUpProvider provider;
    std::shared_ptr<DebugPop> debugPop;
};

}  // namespace tovinka::scenes::Common
