#pragma once

#include <cstdint>

#include "data/Master/Master.h"

namespace tovinka {

// The ranges of the player state's numbered things, shared by its rules and by its save and load.
struct ProLimits {
    static constexpr uint32_t FIRST_FACTORY = data::Master::Master::SOCKS_FACTORY;
    static constexpr uint32_t LAST_FACTORY = data::Master::Master::COAT_FACTORY;
    static constexpr uint32_t FIRST_DECORATION = data::Master::Master::DECO_SIGNBOARD;
    static constexpr uint32_t LAST_DECORATION = data::Master::Master::DECO_STATUE;
    static constexpr uint32_t MAX_FACILITY_LEVEL = 100;
    static constexpr uint32_t MAX_FACTORY_GRADE = 5;
    static constexpr uint32_t MAX_DECORATION_GRADE = 2;
    static constexpr uint32_t MAX_SHEEP_NO = 130;
};

}  // namespace tovinka
