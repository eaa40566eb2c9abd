#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Area.h"
#include "data/Boat.h"
#include "data/BoatPoint.h"

namespace tovinka::data {

// The boat pasture: grown sheep board boats at up to four boarding places on the banks, ride one way
// around the river and go ashore at the landing beside the shed. Up to eight boats share one route and a
// ring of 14 stops; a boat leaves a stop only when the next one is free. Its wool crosses a bridge.
class BoatArea : public Area {
public:
    static constexpr uint32_t BOAT_COUNT = 8;
    static constexpr uint32_t ENTRY_COUNT = 4;
    static constexpr uint32_t HOME_POINT_COUNT = 5;
    // Departure delays: after the fifth boarding, and after the landing has cleared.
    static constexpr uint32_t FULL_DEPARTURE_FRAMES = 10;
    static constexpr uint32_t HOME_DEPARTURE_FRAMES = 40;

    explicit BoatArea(FieldManager& manager);

    // The base's cells, then the boarding gates (closed), the landing and the bridge, the ring and
    // boats 1 to 3.
    void initialize(const FieldMapData::AreaMaps& mapData) override;
    // The base's level, then the boarding places and boats the level puts in service.
    void update(int32_t newLevel = KEEP_LEVEL) override;
    // The base's frame, the home exit check, then the boats in service in number order.
    void playLoop() override;
    void setClips(IFFieldView& field) override;
    void removeClips() override;
    // Boats 401 to 408 while in service.
    IFAreaGimmick* gimmickFromNo(uint32_t vehicleNo) const override;
    void dispose() override;

    // Boat 1 to 8.
    Boat& boat(uint32_t number) const { return *boats.at(number - 1); }
    // The boarding place 1 to 4 as its stop.
    BoatPoint& entryStop(uint32_t number);

    std::array<std::shared_ptr<Boat>, BOAT_COUNT> boats;
    // The boats in service, in the order they were added.
    std::vector<Boat*> boatList;
    Boat::Route boatRoute;
    BoatPoint home{"HOME", 0};
    BoatPoint wait1{"WAIT_1", 2};
    BoatPoint wait2{"WAIT_2", 4};
    BoatPoint wait3{"WAIT_3", 5};
    BoatPoint wait4{"WAIT_4", 6};
    BoatPoint wait5{"WAIT_5", 8};
    BoatPoint wait6{"WAIT_6", 9};
    BoatPoint entry2{"ENTRY_2", 11};
    BoatPoint entry3{"ENTRY_3", 12};
    BoatPoint wait7{"WAIT_7", 14};
    BoatPoint wait8{"WAIT_8", 15};
    BoatPoint wait9{"WAIT_9", 16};
    BoatPoint entry4{"ENTRY_4", 18};
    BoatPoint entry1{"ENTRY_1", 19};
    // The stops in the order they were put on the ring.
    std::vector<BoatPoint*> boatPointList;
    // Boarding place k's entry cell (its WALL bit is the gate) and the cell in front of it.
    std::array<Map*, ENTRY_COUNT> boatEntryPoints{};
    std::array<Map*, ENTRY_COUNT> boatWaitPoints{};
    // The landing cells, one per seat.
    std::array<Map*, HOME_POINT_COUNT> boatHomePoints{};
    Map* bridgeStartPoint = nullptr;
    Map* bridgeEndPoint = nullptr;

private:
    void buildRoute();
    void addBoatPoint(BoatPoint& point, BoatPoint* previous);
    void addBoat(Boat& boat);
    bool containsBoat(const Boat& boat) const;
    // The boats of level l's group (1 to 3 at level 1, then 4, then 5 and 6, then 7 and 8).
    static std::vector<uint32_t> boatGroup(int32_t groupLevel);
    void sheepEntryToBoat(Sheep& sheep, BoatPoint& boatPoint, Map& map);
    void boardSheep(Boat& boat, Sheep& sheep, Map& entryMap);
    bool arrivedBoatAtEntryPoint(Boat& boat, uint32_t number);
    bool arrivedBoatAtWaitPoint(Boat& boat, BoatPoint& boatPoint);
    bool arrivedBoatAtBoatHome(Boat& boat);
    // The boat stays, waiting for the boat ahead, when the next stop is held (true); else false.
    static bool waitWhileNextHeld(Boat& boat, const BoatPoint& boatPoint);
    bool leavedBoatAtBoatPoint(Boat& boat, BoatPoint& currentPoint);
    void timeoutSheepEntryCallback(Boat& boat, BoatPoint* boatPoint);
    void exitSheepCheckPlayLoop();
    void arrivedWoolAtBridge(FieldObject* object, Map* map);
    // The sheep standing (not stepping) on the cell, or null.
    static Sheep* standingSheepOn(Map& map);
    void logRing() const;

    // The line a boat waiting for the one ahead writes, reused from wait to wait.
    std::string waitLine;
};

}  // namespace tovinka::data
