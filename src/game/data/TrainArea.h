#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/Area.h"
#include "data/Trains.h"

namespace tovinka::data {

class ETrain;
class Train;

// The second pasture: two passenger trains circling one track past four platforms, two tunnels with
// a waiting point each and the home stop, and the electric wool train from the wool factory's conveyor
// to the distribute cell. The trains run in every frame, whatever the pasture's level.
class TrainArea : public Area {
public:
    static constexpr std::string_view HOME = "home";
    static constexpr std::string_view PLATFORM_1 = "platform1";
    static constexpr std::string_view PLATFORM_2 = "platform2";
    static constexpr std::string_view PLATFORM_3 = "platform3";
    static constexpr std::string_view PLATFORM_4 = "platform4";
    static constexpr std::string_view TUNNEL_1 = "tunnel1";
    static constexpr std::string_view TUNNEL_2 = "tunnel2";
    static constexpr uint32_t WOOL_PICKUP_INTERVAL = 12;
    static constexpr uint32_t WOOL_DROP_INTERVAL = 12;

    explicit TrainArea(FieldManager& manager);
    ~TrainArea() override;

    // The base's cells, then the platforms (gates closed), home cells, the electric train's cells and
    // the three trains, started.
    void initialize(const FieldMapData::AreaMaps& maps) override;
    void update(int32_t newLevel = KEEP_LEVEL) override;
    // The base's frame, the two trains, the electric train, its pickup and drop polls, the back clip.
    void playLoop() override;
    void setClips(IFFieldView& view) override;
    void removeClips() override;
    void updateDeco() override;
    IFAreaGimmick* gimmickFromNo(uint32_t vehicleNo) const override;
    // Hide then entry cell of platforms 1 to 4: where a seated passenger is saved.
    std::vector<Map*> sheepCleanUpMaps() const;
    // The train that is not this one.
    Trains& getOtherTrains(const Trains& trains) const;

    std::shared_ptr<Trains> trains1;
    std::shared_ptr<Trains> trains2;
    std::shared_ptr<ETrain> eTrain;
    Map* woolPickingMap = nullptr;
    Map* woolDropMap = nullptr;
    // The car standing at each platform for boarding, or null.
    std::array<Train*, 4> platformToTrain{};
    bool isETrainPickingWool = false;
    bool isETrainDroppingWool = false;
    uint32_t woolPickupInterval = 0;
    uint32_t woolDropInterval = 0;

private:
    std::shared_ptr<Trains> makeTrains(uint32_t gimmickNo, const char* trainName, double x, double y,
                                       std::string_view direction, std::string_view lastPassingPoint);
    void arrivedSheepAtPlatformEntry(size_t platform, FieldObject* object);
    void arrivedSheepAtPlatformHide(size_t platform, FieldObject* object);
    // The rule at waiting point 1 or 2 between the arriving train and the other one.
    void arrivedTrainsAtWaiting(Trains& arriving, int waitingPoint);
    void leavedTrains(Trains& trains);
    void pollWoolPickup();
    void pollWoolDrop();
    void attachVehicles();

    platform::Rect trainsRoute{-1841.15, -2705, 1999.85, 1166};
    Trains::Platforms trainsPlatforms{};
    Trains::HomeMaps trainsHomeMaps{};
};

}  // namespace tovinka::data
