#pragma once

#include "scenes/MainGame/FactoryPop/FactoryListScrollContainer.h"

namespace tovinka::scenes::MainGame::FactoryPop {

// The list of the two-tab upgrade popup (one for the workshops, one for the landmarks): the same
// behaviour on art of its own.
class FactoryListScrollContainer2 : public FactoryListScrollContainer {
public:
    static constexpr const char* SYMBOL = "FactoryListScrollContainer2";

    explicit FactoryListScrollContainer2(const common::Services& services)
        : FactoryListScrollContainer(services, SYMBOL) {}
};

}  // namespace tovinka::scenes::MainGame::FactoryPop
