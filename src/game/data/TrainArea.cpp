/*
 * Runs the train area, with two passenger trains on a shared route and a wool train that carries
 * wool from one tile to another. Hooks on the platform tiles pass arriving sheep to the train
 * whose car stands there, found through platformToTrain, which the trains' own callbacks fill and
 * clear. At two waiting points a train is stopped or let through by where the other one last
 * passed. The wool train's callbacks only raise flags, and playLoop then loads or unloads bit by
 * bit. All vehicles are made in initialize, and a null trains1 means that it has not run.
 */
#include "data/TrainArea.h"

#include "data/DIRECTION.h"
#include "data/ETrain.h"
#include "data/FieldManager.h"
#include "data/IFAreaClip.h"
#include "data/IFFieldViewFactory.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Train.h"
#include "data/Wool.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"

namespace tovinka::data {
namespace {

using Codes = Master::Master;

}  // namespace

TrainArea::TrainArea(FieldManager& manager)
    : Area(manager, Codes::TRAIN_AREA, Codes::SHEARING_SHEDS_TRAIN, Codes::WOOL_FACTORY_TRAIN) {}

TrainArea::~TrainArea() = default;

void TrainArea::initialize(const FieldMapData::AreaMaps& maps) {
    Area::initialize(maps);
    platformToTrain.fill(nullptr);
    const auto tileOf = [this](const FieldMapData::Point& p) { return manager->getMapFrom(p[0], p[1]); };
    // Group 0 of the vehicle slots holds the platforms, group 1 the home tiles and group 2 the two
    // wool tiles. Each loop is bounded by both the data and the target array, so short map data
    // only leaves tiles unset.
    const FieldMapData::VehicleSlot* platforms = maps.vehicleSlots.size() > 0 ? &maps.vehicleSlots[0] : nullptr;
    for (size_t k = 0; platforms && k < trainsPlatforms.size() && k < platforms->size(); ++k) {
        for (size_t t = 0; t < 3 && t < (*platforms)[k].size(); ++t) trainsPlatforms[k][t] = tileOf((*platforms)[k][t]);
        // Tile 1 of a platform is where a sheep asks to board, and tile 0 is where it has boarded.
        if (Map* gate = trainsPlatforms[k][1]) {
            gate->add(FieldObject::WALL);
            gate->arrivedCallback = [this, k](FieldObject* object, Map*) { arrivedSheepAtPlatformEntry(k, object); };
        }
        if (Map* hide = trainsPlatforms[k][0]) {
            hide->arrivedCallback = [this, k](FieldObject* object, Map*) { arrivedSheepAtPlatformHide(k, object); };
        }
    }
    if (maps.vehicleSlots.size() > 1) {
        const FieldMapData::VehicleSlot& home = maps.vehicleSlots[1];
        for (size_t row = 0; row < Trains::HOME_ROWS && row < home.size(); ++row) {
            for (size_t column = 0; column < Trains::HOME_COLUMNS && column < home[row].size(); ++column)
                trainsHomeMaps[row][column] = tileOf(home[row][column]);
        }
    }
    if (maps.vehicleSlots.size() > 2 && !maps.vehicleSlots[2].empty() && maps.vehicleSlots[2][0].size() >= 2) {
        woolPickingMap = tileOf(maps.vehicleSlots[2][0][0]);
        woolDropMap = tileOf(maps.vehicleSlots[2][0][1]);
    }
    // The trains come after the tile tables, because makeTrains hands them over and starts the
    // train at once.
    trains1 = makeTrains(Codes::TRAIN_1, "1号", 158.7, -2700, DIRECTION::DOWN, HOME);
    trains2 = makeTrains(Codes::TRAIN_2, "2号", -1839.8, -1515, DIRECTION::UP, PLATFORM_3);
    eTrain = std::make_shared<ETrain>();
    eTrain->arrivedAtPickupPointCallback = [this] { isETrainPickingWool = true; };
    eTrain->arrivedAtDropPointCallback = [this] { isETrainDroppingWool = true; };
}

std::shared_ptr<Trains> TrainArea::makeTrains(uint32_t gimmickNo, const char* trainName, double x, double y,
                                              std::string_view direction, std::string_view lastPassingPoint) {
    auto trains = std::make_shared<Trains>(*manager, delayProvider, gimmickNo, trainName);
    trains->initialize(x, y, direction, trainsRoute, trainsPlatforms, trainsHomeMaps);
    // The starting point feeds the waiting rule before the train has passed anything. With trains1
    // at HOME, trains2 would be held at waiting point 1 but not at point 2.
    trains->lastPassingPoint = lastPassingPoint;
    for (size_t k = 0; k < trainsPlatforms.size(); ++k) {
        // The callback stores the single car at this platform; its trains pointer later leads the
        // hooks to the whole train.
        trains->arrivedTrainAtPlatformCallbacks[k] = [this, k](Train& car) { platformToTrain[k] = &car; };
    }
    trains->arrivedTrainsAtWaiting1Callback = [this](Trains& t) { arrivedTrainsAtWaiting(t, 1); };
    trains->arrivedTrainsAtWaiting2Callback = [this](Trains& t) { arrivedTrainsAtWaiting(t, 2); };
    trains->leavedTrainsCallback = [this](Trains& t) { leavedTrains(t); };
    trains->playAnimation();
    // Starting comes last, so that the callbacks are in place for the first arrivals.
    trains->startMove();
    return trains;
}

void TrainArea::arrivedSheepAtPlatformEntry(size_t platform, FieldObject* object) {
    Sheep* sheep = sheepOf(object);
    // With no car at the platform the arrival has no effect here.
    if (sheep && platformToTrain[platform]) platformToTrain[platform]->trains->entry(*sheep);
}

void TrainArea::arrivedSheepAtPlatformHide(size_t platform, FieldObject* object) {
    Sheep* sheep = sheepOf(object);
    if (sheep && platformToTrain[platform]) platformToTrain[platform]->trains->entered(*sheep);
}

Trains& TrainArea::getOtherTrains(const Trains& trains) const {
    // Compares addresses, so the argument has to be one of the two trains themselves and not a
    // copy.
    return &trains == trains1.get() ? *trains2 : *trains1;
}

void TrainArea::arrivedTrainsAtWaiting(Trains& arriving, int waitingPoint) {
    Trains& other = getOtherTrains(arriving);
    // A train that finds the other one held releases it and drives on without a check of its own,
    // so this method never leaves both waiting for each other.
    if (other.isWaitingOtherTrains) {
        other.startMove();
        other.isWaitingOtherTrains = false;
        return;
    }
    const std::string& last = other.lastPassingPoint;
    // No passing point is in both lists, so the other train's position blocks one waiting point at
    // most. If it last passed TUNNEL_2, an arrival at point 2 stops and an arrival at point 1 goes
    // on.
    const bool held = waitingPoint == 1
                          ? last == PLATFORM_4 || last == PLATFORM_2 || last == HOME || last == TUNNEL_1
                          : last == TUNNEL_2 || last == PLATFORM_1 || last == PLATFORM_3;
    if (!held) return;
    arriving.stopMove();
    // The flag is what the other train's next arrival at a waiting point looks for to start this
    // one again.
    arriving.isWaitingOtherTrains = true;
}

void TrainArea::leavedTrains(Trains& trains) {
    // Several cars of one train can stand at different platforms, so all entries are searched. An
    // entry left behind would send sheep to a train that has gone.
    for (Train*& car : platformToTrain) {
        if (car && car->trains == &trains) car = nullptr;
    }
}

void TrainArea::update(int32_t newLevel) {
    Area::update(newLevel);
    // The level may just have reached 1, and setClips is what puts the vehicles into the view from
    // that level on.
    if (hasClip && field) setClips(*field);
}

void TrainArea::playLoop() {
    Area::playLoop();
    if (!trains1) return;
    trains1->playLoop();
    trains2->playLoop();
    eTrain->playLoop();
    // The flags are read after the vehicles have moved, so an arrival in this call can be served
    // at once.
    if (isETrainPickingWool) pollWoolPickup();
    if (isETrainDroppingWool) pollWoolDrop();
    if (hasClip && mcBack) mcBack->playLoop();
}

void TrainArea::pollWoolPickup() {
    // The counter stops at the limit, so from then on the tile is looked at on each call until a
    // wool is taken. With a limit of n, n calls only count and the next one looks.
    if (woolPickupInterval < WOOL_PICKUP_INTERVAL) {
        ++woolPickupInterval;
        return;
    }
    auto* wool = woolPickingMap ? static_cast<Wool*>(woolPickingMap->getObject(FieldObject::WOOL)) : nullptr;
    if (!wool) {
        // An empty tile sends the train off only if it has wool aboard; an empty train goes on
        // waiting for its first.
        if (!eTrain->isEmptyWool()) {
            isETrainPickingWool = false;
            eTrain->nextPhase();
        }
        return;
    }
    // Wool in another pose is left on the tile and looked at again on the next call, as the
    // counter is not reset.
    if (wool->pose != Wool::POSE_STAY) return;
    // The wool leaves the tile before loading, so that the next poll does not find it again.
    wool->removeFromMap();
    wool->hide();
    eTrain->pickupWool(*wool);
    if (eTrain->isFullWool()) {
        isETrainPickingWool = false;
        eTrain->nextPhase();
        return;
    }
    // Reached only while there is still room; after the last wool the counter stays at its limit,
    // and the next pickup starts without a pause.
    woolPickupInterval = 0;
}

void TrainArea::pollWoolDrop() {
    // This counter runs down, so a value of n puts n idle calls between two drops. The pause also
    // follows the last wool, and only then does the train move on.
    if (woolDropInterval > 0) {
        --woolDropInterval;
        return;
    }
    Wool* wool = eTrain->dropWool();
    if (!wool) {
        isETrainDroppingWool = false;
        eTrain->nextPhase();
        return;
    }
    if (woolDropMap) {
        wool->moveMap(*woolDropMap);
        wool->walk();
        wool->refreshObj();
        // The wool was set on the tile instead of walking there, so its arrival is reported by
        // hand.
        woolDropMap->arrived(wool);
    }
    woolDropInterval = WOOL_DROP_INTERVAL;
}

void TrainArea::setClips(IFFieldView& view) {
    Area::setClips(view);
    // A closed area shows no vehicles, although the trains have been running since initialize.
    if (level >= 1 && trains1) attachVehicles();
}

void TrainArea::attachVehicles() {
    platform::DisplayObjectContainer* layer = mcBack ? mcBack->vehicleLayer() : nullptr;
    if (!layer) return;
    if (IFFieldViewFactory* factory = manager->viewFactory()) {
        trains1->setPictures(factory->trainPictures());
        trains2->setPictures(factory->trainPictures());
        eTrain->setAnimations(factory->animations(), factory->trainPictures());
    }
    // The casts give the three vehicles one common type, which the braced list needs.
    for (const std::shared_ptr<platform::DisplayObject>& vehicle :
         {std::static_pointer_cast<platform::DisplayObject>(trains1),
          std::static_pointer_cast<platform::DisplayObject>(trains2),
          std::static_pointer_cast<platform::DisplayObject>(eTrain)}) {
        // Since update calls setClips again, the vehicles may already be in this layer.
        if (vehicle->parent() != layer) layer->addChild(vehicle);
    }
}

void TrainArea::removeClips() {
    if (!trains1) {
        Area::removeClips();
        return;
    }
    // The vehicles belong to the area and outlive the view, so they are taken out of the layer
    // while mcBack is still at hand, before the base class removes the clips.
    if (mcBack) {
        if (platform::DisplayObjectContainer* layer = mcBack->vehicleLayer()) {
            for (platform::DisplayObject* vehicle :
                 {static_cast<platform::DisplayObject*>(trains1.get()),
                  static_cast<platform::DisplayObject*>(trains2.get()),
                  static_cast<platform::DisplayObject*>(eTrain.get())}) {
                // A vehicle that was never attached, as in a closed area, is skipped.
                if (vehicle->parent() == layer) layer->removeChild(vehicle);
            }
        }
    }
    trains1->setPictures(nullptr);
    trains2->setPictures(nullptr);
    eTrain->setAnimations(nullptr, nullptr);
    Area::removeClips();
}

void TrainArea::updateDeco() {
    if (mcFront) mcFront->updateDeco();
    if (mcBack) mcBack->updateDeco();
}

IFAreaGimmick* TrainArea::gimmickFromNo(uint32_t vehicleNo) const {
    if (vehicleNo == Codes::TRAIN_1) return trains1.get();
    if (vehicleNo == Codes::TRAIN_2) return trains2.get();
    // The wool train has no number here, so it cannot be reached this way.
    return nullptr;
}

std::vector<Map*> TrainArea::sheepCleanUpMaps() const {
    std::vector<Map*> tiles;
    for (const Trains::Platform& platform : trainsPlatforms) {
        // Tiles 0 and 1 of each platform are listed, boarding tile and gate, but not tile 2. An
        // entry is null where the map gave no tile.
        tiles.push_back(platform[0]);
        tiles.push_back(platform[1]);
    }
    return tiles;
}

}  // namespace tovinka::data
