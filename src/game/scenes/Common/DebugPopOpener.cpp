#include "scenes/Common/DebugPopOpener.h"

#include "Main.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/core/Log.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "scenes/Common/DebugPop.h"
#include "scenes/MainGame/GameScene.h"
#include "system/SceneController.h"

namespace tovinka::scenes::Common {

DebugPopOpener::DebugPopOpener(Main& main, platform::Stage& stage)
    : main(main), stage(stage), provider(this) {
    setName("debugPopLayer");
    keyListener = stage.addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) {
        if (static_cast<platform::KeyboardEvent&>(e).keyCode() == OPEN_KEY) open();
    });
    frameListener = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { frame(); });
}

DebugPopOpener::~DebugPopOpener() {
    stage.removeEventListener(keyListener);
    removeEventListener(frameListener);
    provider.dispose();
    if (debugPop) debugPop->dispose();
}

bool DebugPopOpener::open() {
    auto* scene = main.sceneController
                      ? dynamic_cast<MainGame::GameScene*>(main.sceneController->currentScene().get())
                      : nullptr;
    if (!scene || provider.isShowingPopup()) {
        platform::Log::write("DebugPopOpener: the developer popup opens on the farm only, once at a time");
        return false;
    }
    if (!debugPop) debugPop = std::make_shared<DebugPop>();
    debugPop->setGameScene(scene);
    provider.show(debugPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
    return true;
}

void DebugPopOpener::frame() {
    // Always on top, above scenes and other popups.
    if (auto* holder = parent(); holder && holder->getChildAt(holder->numChildren() - 1).get() != this) {
        holder->setChildIndex(this, holder->numChildren() - 1);
    }
    provider.playLoop();
    if (debugPop && provider.currentPopup() == debugPop) debugPop->playLoop();
}

}  // namespace tovinka::scenes::Common
