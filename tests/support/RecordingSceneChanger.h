#pragma once

#include <vector>

#include "system/IFSceneChanger.h"

namespace tovinka::testing {

// Records the scene changes a screen asks for instead of making them.
class RecordingSceneChanger : public system::IFSceneChanger {
public:
    void toScene(const system::SceneType& type) override { asked.push_back(type); }

    // Every type asked for, in order.
    std::vector<system::SceneType> asked;
};

}  // namespace tovinka::testing
