#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/AirshipBase.h"
#include "data/IFAreaGimmick.h"
#include "data/SheepHandle.h"
#include "lib/Queue.h"

namespace tovinka::data {

class FieldManager;

// A passenger airship of the airship pasture: it takes up to ten grown sheep aboard at its boarding cell,
// flies out, waits outside until its pasture lets it land, puts its sheep out one by one on the landing
// cell and flies back. Its passengers carry its number as their holder, so the field can reach it.
class Airship : public AirshipBase, public IFAreaGimmick {
public:
    // Legs, the keys of the route tables.
    static constexpr uint32_t GOING_TAKE_OFF_ENTRY = 1;
    static constexpr uint32_t GOING_TO_OUTSIDE = 2;
    static constexpr uint32_t GOING_TO_OUTSIDE_2 = 3;
    static constexpr uint32_t GOING_TO_UPPER_EXIT = 4;
    static constexpr uint32_t GOING_LANDING_EXIT = 5;
    static constexpr uint32_t COMING_TAKE_OFF_EXIT = 6;
    static constexpr uint32_t COMING_TO_OUTSIDE = 7;
    static constexpr uint32_t COMING_TO_OUTSIDE_2 = 8;
    static constexpr uint32_t COMING_TO_UPPER_ENTRY = 9;
    static constexpr uint32_t COMING_LANDING_ENTRY = 10;
    // Phases after boarding (PHASE_ENTRY) and closing the boarding cell (PHASE_WAIT_FINISH_ENTRY).
    static constexpr uint32_t PHASE_WAIT_MOVE_TO_OUTSIDE = 3;
    static constexpr uint32_t PHASE_MOVE_TO_OUTSIDE = 4;
    static constexpr uint32_t PHASE_WAIT_MOVE_TO_EXIT = 5;
    static constexpr uint32_t PHASE_MOVE_TO_EXIT = 6;
    static constexpr uint32_t PHASE_EXIT = 7;
    static constexpr uint32_t PHASE_WAIT_FINISH_EXIT = 8;
    static constexpr uint32_t PHASE_MOVE_TO_ENTRY = 9;
    static constexpr uint32_t CAPACITY = 10;
    // The put-out waits more than this many frame steps between two passengers.
    static constexpr int32_t OUTPUT_INTERVAL = 25;

    // Parked at its boarding spot (the end of its last leg) in the boarding phase, not yet in service.
    Airship(lib::delay::DelayProvider& delay, FieldManager& manager, uint32_t gimmickNo, std::string name,
            Map* entryPoint, Map* outputPoint, const AirshipFlight::Route& route);

    // Enters service (again): the clips get the position, facing and the phase's gate and propeller.
    void initialize();
    // The pasture sends the airship in to land.
    void goOutputPoint();

    std::string gimmickName() const override { return name; }
    bool isFull() const override { return queue.count() >= CAPACITY; }
    uint32_t sheepCount() const override { return queue.count(); }
    bool entry(Sheep& sheep, bool init = false) override;
    void entered(Sheep& sheep, bool init = false) override;
    void remove(Sheep& sheep) override;
    void removeAll() override {}
    void refresh() override {}
    void dispose() override;

    uint32_t gimmickNo;
    std::string name;
    bool isFrontMode = false;
    bool isOutputting = false;
    std::function<void(Airship&)> openEntryGateCallback;
    std::function<void(Airship&)> closeEntryGateCallback;
    std::function<void(Airship&)> leaveFromExitCallback;
    std::function<void(Airship&)> outsideCallback;

private:
    void enterPhase() override;
    void legChanged() override;
    uint32_t load() const override { return queue.count(); }
    void outputStep() override;
    void call(const std::function<void(Airship&)>& callback) {
        if (callback) callback(*this);
    }

    FieldManager* manager;
    lib::Queue<SheepHandle> queue;
};

}  // namespace tovinka::data
