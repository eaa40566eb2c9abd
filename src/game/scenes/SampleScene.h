#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "scenes/BaseScene.h"

namespace tovinka::platform {
class MovieClip;
class Sprite;
class TextField;
}  // namespace tovinka::platform
namespace tovinka::scenes::Common {
class BleatEffect1;
}
namespace tovinka::scenes::MainGame::Field {
class GrassObject;
}

namespace tovinka::scenes {

// A developers' sandbox scene (developer builds only; the scene list never holds it): a bleat effect
// and a grass sprite running on their own, a pie sector drawn into the clock's mask, the stage's centre
// lines, and the key presses and clicks it hears printed to the log.
class SampleScene : public BaseScene {
public:
    static constexpr const char* TYPE = "SampleScene";

    // Hears the key presses and clicks of the services' stage.
    explicit SampleScene(const common::Services& services);
    ~SampleScene() override;

    system::SceneType sceneType() const override { return TYPE; }
    // Only the two sprites advance: the game manager does not run here.
    void play_loop(platform::Event& event) override;
    void dispose() override;

    // The log line of a key press: the code, then its name for the keys it knows.
    static std::string keyText(uint32_t keyCode);
    // The clip's frame, then per child its index and name, x, y, rotation and alpha (or " null").
    static std::string traceObjInfo(const platform::MovieClip& target);

    std::shared_ptr<Common::BleatEffect1> effect;
    std::shared_ptr<MainGame::Field::GrassObject> grass;
    std::shared_ptr<platform::Sprite> tmpSprite;
    std::shared_ptr<platform::Sprite> guide;
    platform::TextField* debugText = nullptr;

private:
    void onKey(uint32_t keyCode);
    void onClick(platform::Event& event);
    // The buttons' actions: nothing yet, places for a developer's experiment.
    void tapA() {}
    void tapB() {}

    std::shared_ptr<platform::MovieClip> aButton;
    std::shared_ptr<platform::MovieClip> bButton;
    std::shared_ptr<platform::MovieClip> clock;
    platform::ListenerId keyListener = 0;
    platform::ListenerId clickListener = 0;
};

}  // namespace tovinka::scenes
