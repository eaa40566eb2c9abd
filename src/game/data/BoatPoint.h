#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace tovinka::data {

class Boat;

// One stop of the boat ring. A stop is held by at most one boat, from the moment that boat left the stop
// before it until it leaves this one, so boats queue like trains on a block line.
struct BoatPoint {
    BoatPoint(std::string name, int32_t routeIndex) : name(std::move(name)), routeIndex(routeIndex) {}

    std::string name;
    // The route row at which a boat stands at this stop.
    int32_t routeIndex;
    BoatPoint* previousPoint = nullptr;
    BoatPoint* nextPoint = nullptr;
    Boat* boat = nullptr;
    // A boarding place in service.
    bool isEntryPoint = false;
};

}  // namespace tovinka::data
