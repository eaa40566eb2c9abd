/*
 * Runs the airship pasture: it owns four passenger ships and one wool ship, feeds them from the
 * cells where sheep and wool arrive, and keeps their clips in the right layer. The constructor
 * fills the routes, initialize() finds the cells and builds the ships, and update() puts into
 * service those the level allows. From then on playLoop() steps them, and the ships' callbacks
 * drive the landing queue and the layer changes.
 */
#include "data/AirshipArea.h"

#include <string>

#include "data/FieldManager.h"
#include "data/IFAreaClip.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Wool.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace tovinka::data {

using Codes = Master::Master;

namespace {

// Vehicle slots of the pasture's point table (slot i is entry 5 + i).
constexpr size_t kWoolEntrySlot = 0;
constexpr size_t kWoolExitSlot = 1;
constexpr size_t kShipEntrySlot = 2;
// The highest slot, so one size test against it in initialize() covers all four.
constexpr size_t kLandingSlot = 3;

}  // namespace

AirshipArea::AirshipArea(FieldManager& manager)
    : Area(manager, Codes::AIRSHIP_AREA, Codes::SHEARING_SHEDS_AIRSHIP, Codes::WOOL_FACTORY_AIRSHIP) {
    airshipLandingQueue.reserve(AIRSHIP_COUNT);
    buildRoutes();
}

// Each row below is one leg and each column one ship. The columns agree in the rows for legs 4 to
// 6, since all four ships share one landing cell; take-off and final landing differ by boarding
// cell.
void AirshipArea::buildRoutes() {
    using Leg = AirshipFlight::Leg;
    // Per leg, the cells of airships 1 to 4.
    const std::array<std::array<Leg, AIRSHIP_COUNT>, 10> legs = {{
        {{{-2837, 510, 40, -1}, {-2587, 955, 40, -1}, {-1785, 955, 40, -1}, {-1537, 510, 40, -1}}},
        {{{-4500, 1110, 50, -1}, {-4500, 1355, 50, -1}, {-4500, 1355, 50, -1}, {-4500, 1110, 50, -1}}},
        {{{-4500, -950, 5, -1}, {-4500, -950, 5, -1}, {-4500, -950, 5, -1}, {-4500, -950, 5, -1}}},
        {{{-2820, -450, 60, 1}, {-2820, -450, 60, 1}, {-2820, -450, 60, 1}, {-2820, -450, 60, 1}}},
        {{{-2820, -215, 40, 1}, {-2820, -215, 40, 1}, {-2820, -215, 40, 1}, {-2820, -215, 40, 1}}},
        {{{-2820, -450, 40, 1}, {-2820, -450, 40, 1}, {-2820, -450, 40, 1}, {-2820, -450, 40, 1}}},
        {{{-4500, 100, 50, -1}, {-4500, 100, 50, -1}, {-4500, 100, 50, -1}, {-4500, 100, 50, -1}}},
        {{{-4500, 1010, 5, -1}, {-4500, 1355, 5, -1}, {-4500, 1355, 5, -1}, {-4500, 1010, 5, -1}}},
        {{{-2844, 510, 60, 1}, {-2593, 955, 60, 1}, {-1790, 955, 60, 1}, {-1539, 510, 60, 1}}},
        {{{-2837, 610, 40, -1}, {-2587, 1055, 40, -1}, {-1785, 1055, 40, -1}, {-1537, 610, 40, -1}}},
    }};
    for (uint32_t leg = 0; leg < legs.size(); ++leg) {
        // Legs count from 1 but rows from 0: legs[8][1] becomes airshipRoutes[1][9], ship 2's leg
        // 9 with {-2593, 955, 60, 1}.
        for (size_t i = 0; i < AIRSHIP_COUNT; ++i) airshipRoutes[i][leg + 1] = legs[leg][i];
    }
    // The wool ship has no legs by way of the outside; it shuttles between its two ends in six.
    airshipRouteForWool = {
        {AirshipForWool::GOING_TAKE_OFF_ENTRY, {-1111, -258, 20, 1}},
        {AirshipForWool::GOING_TO_UPPER_EXIT, {2633, -360, 80, 1}},
        {AirshipForWool::GOING_LANDING_EXIT, {2633, -315, 20, -1}},
        {AirshipForWool::COMING_TAKE_OFF_EXIT, {2633, -360, 20, -1}},
        {AirshipForWool::COMING_TO_UPPER_ENTRY, {-1111, -258, 80, -1}},
        {AirshipForWool::COMING_LANDING_ENTRY, {-1111, -208, 20, 1}},
    };
}

void AirshipArea::initialize(const FieldMapData::AreaMaps& maps) {
    Area::initialize(maps);
    // With a shorter table the cell pointers stay null, and the ships are still built.
    if (maps.vehicleSlots.size() > kLandingSlot) {
        woolShipEntryPoint = mapAt(maps.vehicleSlots[kWoolEntrySlot].at(0).at(0));
        woolShipExitPoint = mapAt(maps.vehicleSlots[kWoolExitSlot].at(0).at(0));
        const FieldMapData::PointGroup& boarding = maps.vehicleSlots[kShipEntrySlot].at(0);
        // Fewer than four boarding cells leave the remaining entries null; those ships get no
        // arrival callback below.
        for (size_t i = 0; i < AIRSHIP_COUNT && i < boarding.size(); ++i) shipEntryPoints[i] = mapAt(boarding[i]);
        shipLandingPoint = mapAt(maps.vehicleSlots[kLandingSlot].at(0).at(0));
    }
    if (woolShipEntryPoint) {
        woolShipEntryPoint->arrivedCallback = [this](FieldObject* object, Map* tile) {
            arrivedWoolAtShipEntryPoint(object, tile);
        };
    }
    for (uint32_t i = 0; i < AIRSHIP_COUNT; ++i) {
        // All four are built whatever the level. The number given here is what entry() writes into
        // a sheep's locationNo and what gimmickFromNo() turns back into the ship.
        auto ship = std::make_unique<Airship>(delayProvider, *manager, Codes::AIRSHIP_1 + i,
                                              "飛行船" + std::to_string(i + 1), shipEntryPoints[i],
                                              shipLandingPoint, airshipRoutes[i]);
        ship->outsideCallback = [this](Airship& a) { airshipOutsideCallback(a); };
        ship->leaveFromExitCallback = [this](Airship& a) { airshipLeaveFromExitCallback(a); };
        ship->openEntryGateCallback = [this](Airship& a) { airshipOpenEntryGateCallback(a); };
        ship->closeEntryGateCallback = [this](Airship& a) { airshipCloseEntryGateCallback(a); };
        if (Map* boarding = shipEntryPoints[i]) {
            // Captures the index, not the ship: the local pointer is moved into airshipList below,
            // and the list is read only when something arrives.
            boarding->arrivedCallback = [this, i](FieldObject* object, Map*) {
                Sheep* sheep = sheepOf(object);
                if (!sheep) return;
                // entry() queues the sheep and marks its holder before entered() takes it off the
                // map.
                airshipList[i]->entry(*sheep);
                airshipList[i]->entered(*sheep);
            };
        }
        airshipList[i] = std::move(ship);
    }
    airshipForWool =
        std::make_unique<AirshipForWool>(delayProvider, woolShipEntryPoint, woolShipExitPoint, airshipRouteForWool);
}

void AirshipArea::update(int32_t newLevel) {
    Area::update(newLevel);
    // Tests the level member, not newLevel, which may be KEEP_LEVEL. At level 2 the wool ship and
    // ships 1 and 2 are initialized, while 3 and 4 are left alone.
    if (level >= 1 && airshipForWool) airshipForWool->initialize();
    for (uint32_t i = 0; i < AIRSHIP_COUNT; ++i) {
        if (airshipList[i] && level >= static_cast<int32_t>(i + 1)) airshipList[i]->initialize();
    }
    // Ships that have just entered service have no clips in the view yet; setClips() adds them.
    if (hasClip && field) setClips(*field);
}

void AirshipArea::playLoop() {
    Area::playLoop();
    for (const auto& ship : airshipList) {
        if (ship && ship->isAvailable) ship->playLoop();
    }
    if (airshipForWool && airshipForWool->isAvailable) airshipForWool->playLoop();
}

// ---- landing ----

bool AirshipArea::anyOutputting() const {
    for (const auto& ship : airshipList) {
        if (ship && ship->isOutputting) return true;
    }
    return false;
}

void AirshipArea::airshipOutsideCallback(Airship& airship) {
    // A waiting ship also blocks a newcomer, which keeps the order of arrival. If ship 3 gets
    // outside while ship 2 unloads, it queues and is called in when ship 2 reaches leg 7.
    if (airshipLandingQueue.count() > 0 || anyOutputting()) {
        airshipLandingQueue.enqueue(&airship);
        return;
    }
    airship.goOutputPoint();
}

void AirshipArea::airshipLeaveFromExitCallback(Airship&) {
    // Only one airship at a time lands and puts out: one sent in at once during another's climb is
    // still outputting, and releases the next itself when it has climbed away.
    if (airshipLandingQueue.count() == 0 || anyOutputting()) return;
    if (Airship* next = airshipLandingQueue.dequeue()) next->goOutputPoint();
}

// ---- wool ----

void AirshipArea::arrivedWoolAtShipEntryPoint(FieldObject* object, Map*) {
    // The attribute test is what makes the cast to Wool below valid.
    if (!object || object->attribute != FieldObject::WOOL || !airshipForWool) return;
    auto& wool = static_cast<Wool&>(*object);
    wool.hide();
    wool.removeFromMap();
    airshipForWool->entryWool(wool);
}

// ---- views ----

platform::DisplayObjectContainer* AirshipArea::layerOf(IFAreaClip* clip) {
    return clip ? clip->vehicleLayer() : nullptr;
}

void AirshipArea::putOnTop(const std::shared_ptr<platform::MovieClip>& clip, bool intoFront) {
    platform::DisplayObjectContainer* into = layerOf(intoFront ? mcFront : mcBack);
    platform::DisplayObjectContainer* other = layerOf(intoFront ? mcBack : mcFront);
    // Checked before the removal, so a clip is not taken out of one layer when there is no other
    // to receive it.
    if (!into) return;
    if (other && other->contains(clip)) other->removeChild(clip.get());
    into->addChild(clip);
}

void AirshipArea::airshipOpenEntryGateCallback(Airship& airship) {
    // Without a view nothing moves; setClips() later reads isFrontMode and picks the matching
    // layer.
    if (hasClip) putOnTop(airship.flight.mcFront, false);
}

void AirshipArea::airshipCloseEntryGateCallback(Airship& airship) {
    if (hasClip) putOnTop(airship.flight.mcFront, true);
}

void AirshipArea::placeClips(const AirshipFlight& flight, bool frontInFront) {
    platform::DisplayObjectContainer* back = layerOf(mcBack);
    if (back && !back->contains(flight.mcBack)) back->addChild(flight.mcBack);
    platform::DisplayObjectContainer* holder = layerOf(frontInFront ? mcFront : mcBack);
    // A clip already in its layer is left alone, so repeated setClips() calls do not change the
    // stacking.
    if (holder && !holder->contains(flight.mcFront)) putOnTop(flight.mcFront, frontInFront);
}

void AirshipArea::setClips(IFFieldView& view) {
    Area::setClips(view);
    if (level < 1 || !airshipForWool) return;
    placeClips(airshipForWool->flight, true);
    for (uint32_t i = 0; i < AIRSHIP_COUNT; ++i) {
        if (airshipList[i] && level >= static_cast<int32_t>(i + 1) && airshipList[i]->isAvailable) {
            placeClips(airshipList[i]->flight, airshipList[i]->isFrontMode);
        }
    }
}

void AirshipArea::removeClips() {
    const auto takeOut = [this](const AirshipFlight& flight) {
        // Both layers are searched, because a passenger ship's front clip sits in either one
        // depending on its phase.
        for (IFAreaClip* clip : {mcFront, mcBack}) {
            platform::DisplayObjectContainer* layer = layerOf(clip);
            for (const auto& part : {flight.mcFront, flight.mcBack}) {
                if (layer && layer->contains(part)) layer->removeChild(part.get());
            }
        }
    };
    for (const auto& ship : airshipList) {
        if (ship) takeOut(ship->flight);
    }
    if (airshipForWool) takeOut(airshipForWool->flight);
    // Comes last, since takeOut still needs mcFront and mcBack.
    Area::removeClips();
}

IFAreaGimmick* AirshipArea::gimmickFromNo(uint32_t vehicleNo) const {
    if (vehicleNo < Codes::AIRSHIP_1 || vehicleNo > Codes::AIRSHIP_4) return nullptr;
    // The range test above keeps this unsigned subtraction from wrapping; number 503 gives index
    // 2, the third ship.
    Airship* ship = airshipList[vehicleNo - Codes::AIRSHIP_1].get();
    return ship && ship->isAvailable ? ship : nullptr;
}

void AirshipArea::dispose() {
    for (const auto& ship : airshipList) {
        if (ship) ship->dispose();
    }
    if (airshipForWool) airshipForWool->dispose();
    // The queue holds plain pointers to ships owned by airshipList, so emptying it frees none of
    // them.
    airshipLandingQueue.removeAll();
    Area::dispose();
}

}  // namespace tovinka::data
