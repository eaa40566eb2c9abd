#pragma once

#include "platform/display/EventDispatcher.h"
#include "common/BaseScreen.h"
#include "system/IFScene.h"

namespace tovinka::scenes {

// The base of every scene: the frame loop between _start and _remove (running the game manager's
// frame work), the save on leaving and on suspend, and the idle check on resume.
class BaseScene : public common::BaseScreen, public system::IFScene {
public:
    explicit BaseScene(const common::Services& services) : BaseScreen(services) {}
    ~BaseScene() override;

    void _start() override;
    void play_loop(platform::Event& event) override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;
    void _active() override;

    // Unregisters the frame loop and nothing else.
    void stopPlayLoop();
    // Whether _start shows the bottom banner.
    void enableFooterAd(bool value) { enabledFooterAd = value; }
    // Whether the frame loop is registered.
    bool isPlayLoopRunning() const { return playLoopId != 0; }

private:
    void startPlayLoop();

    bool enabledFooterAd = true;
    platform::ListenerId playLoopId = 0;
};

}  // namespace tovinka::scenes
