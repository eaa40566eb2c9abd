#pragma once

#include <string_view>
#include <vector>

#include "scenes/MainGame/Field/FactoryClipRecipe.h"

namespace tovinka::scenes::MainGame::Field {

// The 28 workshop clip members, built once from the frames of each processing sequence.
class FactoryClipTable {
public:
    // Every member, the first-step Front and Back of each workshop, then its second-step pair.
    static const std::vector<FactoryClipRecipe>& all();
    // The member of that class name, or null.
    static const FactoryClipRecipe* find(std::string_view name);
};

}  // namespace tovinka::scenes::MainGame::Field
