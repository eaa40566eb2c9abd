#pragma once

#include <string>

namespace tovinka::platform {
class Event;
}

namespace tovinka::system {

// A scene class as the scene controller knows it: its name.
using SceneType = std::string;

// The contract between a scene and the scene controller.
class IFScene {
public:
    virtual ~IFScene() = default;
    // The curtain starts to lift: the frame loop starts.
    virtual void _start() = 0;
    // One display frame while started.
    virtual void play_loop(platform::Event& event) = 0;
    // A change away was asked for: loop off, taps off, saved, adverts closed.
    virtual void _remove() = 0;
    // Full curtain of the change away: everything released.
    virtual void _delete() = 0;
    // Put in waiting.
    virtual void _taiki() = 0;
    // Back from waiting.
    virtual void _fukki() = 0;
    // The app is suspended.
    virtual void _chudan() = 0;
    // The app resumed.
    virtual void _active() = 0;
    // The scene's type name.
    virtual SceneType sceneType() const = 0;
};

}  // namespace tovinka::system
