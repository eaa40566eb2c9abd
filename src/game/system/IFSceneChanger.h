#pragma once

#include "system/IFScene.h"

namespace tovinka::system {

// What a screen needs to move the game on to another scene; the scene controller does it behind a
// curtain, a test records the asked type.
class IFSceneChanger {
public:
    virtual ~IFSceneChanger() = default;
    // Changes to a new scene of the type.
    virtual void toScene(const SceneType& type) = 0;
};

}  // namespace tovinka::system
