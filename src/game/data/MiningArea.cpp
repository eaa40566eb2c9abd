/*
 * Wires the map cells of one area to its vehicles and passes the area's life cycle on to them.
 * Arrival hooks drive a sheep's path: the boarding cell queues it in an elevator, the hiding cell
 * takes it off the map, the elevator puts it out at the tunnel entry, and the tunnel exit hands it
 * to the ferris wheel. The vehicles exist only after initialize; a null ferrisWheel stands for all
 * five being absent. Clips are attached and removed separately, and the vehicles keep running
 * without them.
 */
#include "data/MiningArea.h"

#include <string>

#include "data/FieldManager.h"
#include "data/IFAreaClip.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/MiningAreaElevator.h"
#include "data/MiningAreaFerrisWheel.h"
#include "data/Sheep.h"
#include "data/Wool.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;

// The group's cell at index i, or null when the table lacks it.
const FieldMapData::Point* pointIn(const FieldMapData::AreaMaps& maps, size_t slot, size_t group, size_t i) {
    // Tested from the outside in, as each inner size can be read only once the index before it is
    // known to fit.
    if (slot >= maps.vehicleSlots.size() || group >= maps.vehicleSlots[slot].size() ||
        i >= maps.vehicleSlots[slot][group].size())
        return nullptr;
    return &maps.vehicleSlots[slot][group][i];
}

}  // namespace

MiningArea::MiningArea(FieldManager& manager)
    : Area(manager, Codes::MINING_AREA, Codes::SHEARING_SHEDS_MINING, Codes::WOOL_FACTORY_MINING) {}

MiningArea::~MiningArea() = default;

void MiningArea::initialize(const FieldMapData::AreaMaps& maps) {
    Area::initialize(maps);
    const auto tileOf = [&](size_t slot, size_t group, size_t i) -> Map* {
        const FieldMapData::Point* p = pointIn(maps, slot, group, i);
        return p ? manager->getMapFrom((*p)[0], (*p)[1]) : nullptr;
    };
    // The cells are resolved before the vehicles are built, since the constructors take the
    // pointers. A cell missing from the table becomes null, and its hook is then left out below.
    jumpPoint = tileOf(0, 0, 0);
    landingPoint = tileOf(0, 0, 1);
    ferrisWheelOutputPoint = tileOf(1, 0, 0);
    for (size_t k = 0; k < ELEVATOR_COUNT; ++k) {
        tunnelPoints[k] = {tileOf(2, k, 0), tileOf(2, k, 1)};
        elevatorPoints[k] = {tileOf(3, k, 0), tileOf(3, k, 1), tileOf(3, k, 2)};
    }
    ferrisWheel = std::make_unique<MiningAreaFerrisWheel>(*manager, delayProvider, Codes::FERRIS_WHEEL, "観覧車",
                                                          ferrisWheelOutputPoint);
    for (size_t k = 0; k < ELEVATOR_COUNT; ++k) {
        auto& elevator = elevators[k];
        elevator = std::make_unique<MiningAreaElevator>(
            *manager, delayProvider, Codes::ELEVATOR_1 + static_cast<uint32_t>(k), "滑車" + std::to_string(k + 1),
            elevatorPoints[k][0], tunnelPoints[k][0], elevatorPoints[k]);
        MiningAreaElevator* vehicle = elevator.get();
        if (Map* boarding = elevatorPoints[k][0]) {
            boarding->arrivedCallback = [vehicle](FieldObject* object, Map*) {
                if (Sheep* sheep = sheepOf(object)) vehicle->entry(*sheep);
            };
        }
        if (Map* hide = elevatorPoints[k][1]) {
            hide->arrivedCallback = [vehicle](FieldObject* object, Map*) {
                if (Sheep* sheep = sheepOf(object)) vehicle->entered(*sheep, false);
            };
        }
        if (Map* exit = tunnelPoints[k][1]) {
            exit->arrivedCallback = [this](FieldObject* object, Map*) { arrivedSheepAtTunnelExitPoint(object); };
        }
    }
    if (jumpPoint) {
        jumpPoint->arrivedCallback = [this](FieldObject* object, Map*) { arrivedWoolAtJumpPoint(object); };
    }
}

void MiningArea::arrivedSheepAtTunnelExitPoint(FieldObject* object) {
    Sheep* sheep = sheepOf(object);
    if (!sheep) return;
    // Both steps happen at once because the wheel has no hiding cell of its own: the sheep is
    // queued, then taken off the map. ferrisWheel needs no null test, as this hook is set after
    // the wheel is built.
    ferrisWheel->entry(*sheep);
    ferrisWheel->entered(*sheep);
}

void MiningArea::arrivedWoolAtJumpPoint(FieldObject* object) {
    // static_cast checks nothing at run time, so the attribute has to be tested first.
    if (object && object->attribute == FieldObject::WOOL && landingPoint)
        static_cast<Wool*>(object)->jumpTrampoline(landingPoint);
}

void MiningArea::update(int32_t newLevel) {
    Area::update(newLevel);
    // A raised level makes further elevators eligible for a clip, so the clips are gone through
    // again.
    if (hasClip && field) setClips(*field);
}

void MiningArea::playLoop() {
    Area::playLoop();
    // Ticks ahead of the vehicles, so a phase begun by a delay gets its first step in the same
    // frame.
    delayProvider.playLoop();
    if (!ferrisWheel) return;
    ferrisWheel->playLoop();
    for (auto& elevator : elevators) elevator->playLoop();
}

void MiningArea::setClips(IFFieldView& view) {
    Area::setClips(view);
    if (level >= 1 && ferrisWheel) attachVehicleClips();
}

void MiningArea::attachVehicleClips() {
    const auto clipOf = [](IFAreaClip* clip, const std::string& name) {
        return clip ? clip->vehicleClip(name) : nullptr;
    };
    // The hasClip tests allow repeated calls without setting a moving vehicle back to its start
    // pose. A clip that is not found still sets hasClip, so it is not searched for again until
    // removeClips.
    if (!ferrisWheel->hasClip) ferrisWheel->setClip(clipOf(mcFront, "ferrisWheel"), clipOf(mcBack, "ferrisWheel"));
    // Level 2 attaches elevators 1 and 2; levels above 4 stop at the fourth.
    for (size_t k = 0; k < ELEVATOR_COUNT && static_cast<int32_t>(k) < level; ++k) {
        const std::string name = "elevator" + std::to_string(k + 1);
        if (!elevators[k]->hasClip) elevators[k]->setClip(clipOf(mcFront, name), clipOf(mcBack, name));
    }
}

void MiningArea::removeClips() {
    if (ferrisWheel) {
        ferrisWheel->removeClip();
        for (auto& elevator : elevators) elevator->removeClip();
    }
    Area::removeClips();
}

void MiningArea::updateDeco() {
    if (mcFront) mcFront->updateDeco();
    if (mcBack) mcBack->updateDeco();
}

IFAreaGimmick* MiningArea::gimmickFromNo(uint32_t vehicleNo) const {
    if (!ferrisWheel) return nullptr;
    if (vehicleNo == Codes::FERRIS_WHEEL) return ferrisWheel.get();
    // initialize numbers the elevators in sequence, so ELEVATOR_1 + 2 gives index 2. The range
    // test keeps the unsigned subtraction from wrapping.
    if (vehicleNo >= Codes::ELEVATOR_1 && vehicleNo < Codes::ELEVATOR_1 + ELEVATOR_COUNT)
        return elevators[vehicleNo - Codes::ELEVATOR_1].get();
    return nullptr;
}

void MiningArea::dispose() {
    if (ferrisWheel) {
        ferrisWheel->dispose();
        for (auto& elevator : elevators) elevator->dispose();
    }
    Area::dispose();
}

}  // namespace tovinka::data
