#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "data/Airship.h"
#include "data/AirshipFlight.h"
#include "data/AirshipForWool.h"
#include "data/Area.h"
#include "lib/Queue.h"

namespace tovinka::platform {
class DisplayObjectContainer;
class MovieClip;
}  // namespace tovinka::platform

namespace tovinka::data {

class IFAreaClip;

// The airship pasture: four passenger airships fly grown sheep from four boarding cells to one landing
// cell at the start of the shed road, one at a time through a landing queue, and the wool airship flies
// the pasture's balls from the end of its conveyor to a conveyor on the far side of the map.
class AirshipArea : public Area {
public:
    static constexpr uint32_t AIRSHIP_COUNT = 4;

    explicit AirshipArea(FieldManager& manager);

    // The base's cells, then the boarding, landing and wool cells and the five airships.
    void initialize(const FieldMapData::AreaMaps& mapData) override;
    // The base's level, then every airship the level puts in service (re-applied where it stands).
    void update(int32_t newLevel = KEEP_LEVEL) override;
    // The base's frame, then the airships in service.
    void playLoop() override;
    void setClips(IFFieldView& field) override;
    void removeClips() override;
    // Airships 501 to 504 while in service.
    IFAreaGimmick* gimmickFromNo(uint32_t vehicleNo) const override;
    void dispose() override;

    // Airship 1 to 4.
    Airship& airship(uint32_t number) const { return *airshipList.at(number - 1); }

    std::array<std::unique_ptr<Airship>, AIRSHIP_COUNT> airshipList;
    std::unique_ptr<AirshipForWool> airshipForWool;
    // Airships waiting outside for the landing cell, in order of arrival.
    lib::Queue<Airship*> airshipLandingQueue;
    std::array<AirshipFlight::Route, AIRSHIP_COUNT> airshipRoutes;
    AirshipFlight::Route airshipRouteForWool;
    std::array<Map*, AIRSHIP_COUNT> shipEntryPoints{};
    Map* shipLandingPoint = nullptr;
    Map* woolShipEntryPoint = nullptr;
    Map* woolShipExitPoint = nullptr;

private:
    void buildRoutes();
    bool anyOutputting() const;
    void airshipOutsideCallback(Airship& airship);
    void airshipLeaveFromExitCallback(Airship& airship);
    void airshipOpenEntryGateCallback(Airship& airship);
    void airshipCloseEntryGateCallback(Airship& airship);
    void arrivedWoolAtShipEntryPoint(FieldObject* object, Map* map);
    // An airship's clips in the pasture's clips, unless already there: the back one in the back clip, the
    // front one in the front clip (or, while a passenger airship boards, in the back clip).
    void placeClips(const AirshipFlight& flight, bool frontInFront);
    // Moves a clip on top of the vehicles of one pasture clip, out of the other's.
    void putOnTop(const std::shared_ptr<platform::MovieClip>& clip, bool intoFront);
    static platform::DisplayObjectContainer* layerOf(IFAreaClip* clip);
};

}  // namespace tovinka::data
