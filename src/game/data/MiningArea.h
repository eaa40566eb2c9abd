#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "data/Area.h"

namespace tovinka::data {

class MiningAreaElevator;
class MiningAreaFerrisWheel;

// The third pasture: each open level adds an exit and a pulley elevator that takes its sheep down into
// a tunnel; the tunnels meet at one ferris wheel that lets them out on the road to the shed. Its delays
// tick twice per frame, so the vehicles' waits in ticks take half as many frames. Wool balls cross a
// wall on a trampoline.
class MiningArea : public Area {
public:
    static constexpr size_t ELEVATOR_COUNT = 4;

    explicit MiningArea(FieldManager& manager);
    ~MiningArea() override;

    // The base's cells, then the trampoline, wheel, tunnel and elevator cells with their hooks, and the
    // five vehicles.
    void initialize(const FieldMapData::AreaMaps& maps) override;
    void update(int32_t newLevel = KEEP_LEVEL) override;
    // The base's frame, a second tick of the delays, the wheel, then elevators 1 to 4.
    void playLoop() override;
    void setClips(IFFieldView& view) override;
    void removeClips() override;
    void updateDeco() override;
    IFAreaGimmick* gimmickFromNo(uint32_t vehicleNo) const override;
    void dispose() override;

    std::unique_ptr<MiningAreaFerrisWheel> ferrisWheel;
    std::array<std::unique_ptr<MiningAreaElevator>, ELEVATOR_COUNT> elevators;
    Map* ferrisWheelOutputPoint = nullptr;
    Map* jumpPoint = nullptr;
    Map* landingPoint = nullptr;
    // Per elevator: boarding, hiding and middle cells; per tunnel: entry and exit cells.
    std::array<std::array<Map*, 3>, ELEVATOR_COUNT> elevatorPoints{};
    std::array<std::array<Map*, 2>, ELEVATOR_COUNT> tunnelPoints{};

private:
    void arrivedSheepAtTunnelExitPoint(FieldObject* object);
    void arrivedWoolAtJumpPoint(FieldObject* object);
    void attachVehicleClips();
};

}  // namespace tovinka::data
