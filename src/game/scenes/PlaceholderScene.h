#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scenes/BaseScene.h"

namespace tovinka::scenes {

// A scene that its own subsystem has not filled in yet: it shows its name from the art library's
// "STANDIN_" + type clip, and its buttons lead to the scenes next to it.
class PlaceholderScene : public BaseScene {
public:
    // A button (child instance name) and the scene type it changes to.
    using Link = std::pair<std::string, system::SceneType>;

    // With overlaysOn the idle and resume interstitial triggers are switched on, as farm-side scenes do.
    PlaceholderScene(system::SceneType type, std::vector<Link> links, bool overlaysOn);

    void _start() override;
    void dispose() override;
    system::SceneType sceneType() const override { return type; }

private:
    system::SceneType type;
    std::vector<Link> links;
};

}  // namespace tovinka::scenes
