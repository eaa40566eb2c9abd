/*
 * Opens the debug popup on a key press and runs it from the frame event. The key listener calls
 * open(), which builds the popup on first use, reuses it later and gives it the farm scene now
 * showing. Each frame moves this layer to the top, runs the provider and then, while it is the
 * current one, the popup. Both listeners capture this, so the destructor removes them before
 * anything else.
 */
#include "scenes/Common/DebugPopOpener.h"

#include <cassert>
#include <utility>

#include "lib/PopUp/PopUpType.h"
#include "platform/core/Log.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "scenes/Common/DebugPop.h"
#include "scenes/MainGame/GameScene.h"
#include "system/SceneController.h"

namespace tovinka::scenes::Common {

DebugPopOpener::DebugPopOpener(platform::Stage& stage, const system::SceneController& scenes,
                               ServicesSource services, DebugPop::Reloads reloads)
    : stage(stage),
      scenes(scenes),
      services(std::move(services)),
      reloads_(std::move(reloads)),
      provider(this) {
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
    // The cast gives null without a current scene as well as on a scene of another type, so one
    // test covers both.
    auto* scene = dynamic_cast<MainGame::GameScene*>(scenes.currentScene().get());
    if (!scene || provider.isShowingPopup()) {
        platform::Log::write("DebugPopOpener: the developer popup opens on the farm only, once at a time");
        return false;
    }
    // A scene exists only once the game has its services.
    const common::Services* shown = services();
    assert(shown != nullptr);
    if (!debugPop) debugPop = std::make_shared<DebugPop>(*shown, reloads_);
    // Set on every opening, since the popup is kept between openings and the farm scene may be a
    // different object by then.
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
