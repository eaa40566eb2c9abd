/*
 * Runs one pasture: its grass, the sheep on it, and their way through the shearing shed.
 * initialize ties it to grid cells, update applies a level and may replace the tufts, and playLoop
 * advances everything by a frame. Between frames, callbacks do the work: cells report arriving
 * sheep, and tufts report growing or being eaten, which sends sheep to new targets. The cached
 * grass count drives regrowth, so each change to the tufts has to reach recountGrass. Views may
 * come and go without stopping any of this.
 */
#include "data/Area.h"

#include <algorithm>

#include "data/EatPoint.h"
#include "data/FarmCapacity.h"
#include "data/FieldManager.h"
#include "data/Grass.h"
#include "data/IFAreaClip.h"
#include "data/IFFieldView.h"
#include "data/IFFieldViewFactory.h"
#include "data/IFGrassView.h"
#include "data/Map.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "platform/core/Log.h"
#include "utilities/ArrayUtils.h"

namespace tovinka::data {

Area::Area(FieldManager& manager, uint32_t areaNo, uint32_t shearingShedsNo, uint32_t woolFactoryNo)
    : areaNo(areaNo),
      shearingShedsNo(shearingShedsNo),
      woolFactoryNo(woolFactoryNo),
      shearingSheds(manager, shearingShedsNo),
      woolFactory(manager, woolFactoryNo),
      manager(&manager) {
    // Sheep come and go between pastures; every sheep of the farm fits without the list growing.
    sheepList.reserve(FarmCapacity::FARM_SHEEP);
    const Master::Master* master = manager.master();
    name = master && master->facility ? master->facility->name(areaNo) : "area " + std::to_string(areaNo);
    // With no tufts yet, 0 >= 0 / 3.0 holds, so the interval becomes 120 instead of the 60 given
    // in the class.
    recountGrass();
}

// Defined here because the header only declares Grass, and destroying the unique_ptr list needs
// the full type.
Area::~Area() = default;

void Area::initialize(const FieldMapData::AreaMaps& maps) {
    // Only the address is kept, so the table must outlive the pasture's use of it.
    mapData = &maps;
    shearingShedsEntryPoint = mapAt(maps.shearingShed[0]);
    shearingShedsExitPoint = mapAt(maps.shearingShed[1]);
    woolOutputPoint = mapAt(maps.shearingShed[2]);
    woolFactoryEntryPoint = mapAt(maps.woolFactory[0]);
    woolFactoryExitPoint = mapAt(maps.woolFactory[1]);
    woolDistributePoint = mapAt(maps.woolDistributePoint);
    // A point without a cell gives null and gets no hook. The hooks capture this, so the pasture
    // must stay at its address while cells can call them.
    if (shearingShedsEntryPoint) {
        shearingShedsEntryPoint->arrivedCallback = [this](FieldObject* object, Map* tile) {
            arrivedSheepAtShearingShedsEntryPoint(object, tile);
        };
    }
    if (shearingShedsExitPoint) {
        shearingShedsExitPoint->arrivedCallback = [this](FieldObject* object, Map* tile) {
            arrivedSheepAtShearingShedsExitPoint(object, tile);
        };
    }
    initializeWoolRoad(maps);
}

void Area::update(int32_t newLevel) {
    if (newLevel != KEEP_LEVEL) level = newLevel;
    if (hasClip) {
        if (mcFront) mcFront->update(level);
        if (mcBack) mcBack->update(level);
        showPlannedSite();
        attachFacilityClips();
    }
    // A closed pasture stops here, after its clips were updated; capacity, zone, exits and tufts
    // keep their former values.
    if (level < 1 || !mapData) return;
    const auto levelCount = static_cast<int32_t>(mapData->levels.size());
    if (level > levelCount) {
        platform::Log::write(name + ".update: no level " + std::to_string(level) + "; level " +
                             std::to_string(levelCount) + " is used");
        level = levelCount;
    }
    const Master::Master* master = manager->master();
    double total = 0;
    // Capacity adds up over the levels: at level 3 it is the sum of the amounts for 1, 2 and 3.
    for (int32_t l = 1; l <= level; ++l) {
        if (master && master->facility) total += master->facility->additionalCapacity(areaNo, l);
    }
    // Converting a negative double to an unsigned type is undefined, so anything not above zero
    // becomes 0.
    capacity = total > 0 ? static_cast<uint32_t>(total) : 0;
    feedingZoneRange = mapData->feedingZoneRange(level);
    feedingZoneExitPoints.clear();
    for (int32_t l = 0; l < level; ++l) {
        if (Map* exit = mapAt(mapData->exits[static_cast<size_t>(l)])) feedingZoneExitPoints.push_back(exit);
    }
    // Attaching views calls this without a level: the tufts keep growing as they were.
    if (grassLevel != level) rebuildGrass();
}

// Needs a level from 1 to the number of levels, since level - 1 is used as an index.
void Area::rebuildGrass() {
    grassLevel = level;
    std::vector<std::unique_ptr<Grass>> tufts;
    for (const FieldMapData::Point& point : mapData->levels[static_cast<size_t>(level - 1)].grassPoints) {
        Map* tile = mapAt(point);
        if (!tile) continue;
        auto grass = std::make_unique<Grass>(*manager, *tile);
        grass->initialize(areaNo,
                          [this](FieldObject* object, Map* at) { arrivedSheepAtEatPoint(object, at); });
        grass->grownCallback = [this](Grass& g) { grassGrownCallback(g); };
        grass->eatenCallback = [this](Grass& g) { grassEatenCallback(g); };
        if (hasClip) addGrassObjToField(*grass);
        tufts.push_back(std::move(grass));
    }
    // The new tufts go in before the old ones are disposed of, so grassList never holds a disposed
    // tuft.
    std::swap(grassList, tufts);
    // paceGrass searches from the front, so the shuffle is what keeps regrowth from following the
    // map's point order.
    utilities::ArrayUtils::Randomize(grassList);
    maxGrassCount = static_cast<uint32_t>(grassList.size());
    recountGrass();
    // A full counter lets the next paceGrass call grow a ready tuft at once.
    grassGrowIntervalCounter = static_cast<int32_t>(grassGrowInterval);
    for (auto& old : tufts) {
        removeGrassObjFromField(*old);
        old->dispose();
    }
}

void Area::playLoop() {
    delayProvider.playLoop();
    shearingSheds.playLoop();
    woolFactory.playLoop();
    // Bounded by both the starting and the current size, so a tuft's callback may change the list:
    // added tufts wait a frame and removed ones aren't read.
    for (size_t i = 0, n = grassList.size(); i < n && i < grassList.size(); ++i) grassList[i]->playLoop();
    paceGrass();
}

void Area::paceGrass() {
    if (grassCount >= maxGrassCount) {
        // While everything is grown no waiting time builds up, so the first eaten tuft doesn't
        // come back at once.
        grassGrowIntervalCounter = 0;
        return;
    }
    // The counter stops at the interval; if no tuft is ready, the search is repeated every frame
    // until one is.
    if (grassGrowIntervalCounter < static_cast<int32_t>(grassGrowInterval)) ++grassGrowIntervalCounter;
    if (grassGrowIntervalCounter < static_cast<int32_t>(grassGrowInterval)) return;
    for (size_t i = 0; i < grassList.size(); ++i) {
        Grass& grass = *grassList[i];
        if (grass.isGrown || !grass.isReady) continue;
        grass.grow();
        // The tuft goes to the back so that others get their turn: growing A in A, B, C leaves B,
        // C, A.
        std::rotate(grassList.begin() + static_cast<std::ptrdiff_t>(i),
                    grassList.begin() + static_cast<std::ptrdiff_t>(i) + 1, grassList.end());
        grassGrowIntervalCounter = 0;
        return;
    }
}

void Area::recountGrass() {
    grassCount = static_cast<uint32_t>(
        std::count_if(grassList.begin(), grassList.end(), [](const auto& grass) { return grass->isGrown; }));
    // Growth is twice as fast while less than a third is grown. With 10 tufts the limit is 3.33: 3
    // grown give 60, 4 give 120. Integer division would already give 120 at 3.
    grassGrowInterval =
        grassCount >= maxGrassCount / 3.0 ? DEFAULT_GRASS_INTERVAL : DEFAULT_GRASS_INTERVAL / 2;
}

void Area::setClips(IFFieldView& view) {
    hasClip = true;
    field = &view;
    mcFront = view.areaFront(areaNo);
    mcBack = view.areaBack(areaNo);
    if (mcFront) mcFront->update(level);
    if (mcBack) mcBack->update(level);
    for (auto& grass : grassList) {
        // Tufts that already have a sprite are skipped, so attaching twice doesn't create a second
        // one.
        if (!grass->mcObj) addGrassObjToField(*grass);
    }
    attachFacilityClips();
}

void Area::removeClips() {
    // Sprites go first, because taking them off the grass layer needs field, which is cleared
    // below.
    for (auto& grass : grassList) {
        if (grass->mcObj) removeGrassObjFromField(*grass);
    }
    hasClip = false;
    field = nullptr;
    mcFront = nullptr;
    mcBack = nullptr;
    shearingSheds.removeClips();
    woolFactory.removeClips();
}

void Area::showPlannedSite() {
    // A pasture not yet unlockable (-1) stands on the same planned-site frame as one that is (0).
    if (level > 0 || !mcFront || areaNo == Master::Master::FIRST_AREA) return;
    const Master::Master* master = manager->master();
    if (!master || !master->facility) return;
    mcFront->showPlannedSite(master->facility->code(areaNo));
}

void Area::updateDeco() {
    if (!hasClip) return;
    if (mcFront) mcFront->updateDeco();
    if (mcBack) mcBack->updateDeco();
}

void Area::dispose() {
    for (auto& grass : grassList) grass->dispose();
    grassList.clear();
    sheepList.clear();
    feedingZoneExitPoints.clear();
    woolDistributePoint = nullptr;
    delayProvider.dispose();
    shearingSheds.dispose();
    woolFactory.dispose();
    BaseClass::dispose();
}

// Neither capacity nor an existing entry is checked, so the caller sees to both.
void Area::entrySheep(Sheep& sheep) {
    sheep.area = this;
    sheepList.push_back(&sheep);
}

void Area::exitSheep(Sheep& sheep) {
    // Cleared even if the sheep isn't listed here. To move a sheep, call exitSheep on the old
    // pasture before entrySheep on the new one; the other way round its area would end up null.
    sheep.area = nullptr;
    const auto it = std::find(sheepList.begin(), sheepList.end(), &sheep);
    if (it != sheepList.end()) sheepList.erase(it);
}

void Area::addGrassObjToField(Grass& grass) {
    IFFieldViewFactory* factory = manager->viewFactory();
    if (!field || !factory) return;
    grass.mcObj = factory->createGrassView();
    if (!grass.mcObj) return;
    grass.mcObj->initialize(grass);
    // The sprite gets the tuft's current state before it joins the layer.
    grass.refreshObj();
    field->addToGrassLayer(*grass.mcObj);
}

void Area::removeGrassObjFromField(Grass& grass) {
    if (!grass.mcObj) return;
    if (field) field->removeFromGrassLayer(*grass.mcObj);
    grass.mcObj->dispose();
    grass.mcObj.reset();
}

Map* Area::getNearestGrass(const Sheep& sheep) const {
    Map* nearest = nullptr;
    int64_t best = 0;
    for (const auto& grass : grassList) {
        if (!grass->isGrown) continue;
        const int64_t dv = grass->v() - sheep.v();
        const int64_t dh = grass->h() - sheep.h();
        // Squared distance is enough for comparing: offsets 3 and 4 give 25 and win over 5 and 1
        // with 26.
        const int64_t distance = dv * dv + dh * dh;
        if (!nearest || distance < best) {
            nearest = grass->map;
            best = distance;
        }
    }
    return nearest;
}

void Area::arrivedSheepAtEatPoint(FieldObject* object, Map* tile) {
    Sheep* sheep = sheepOf(object);
    // A sheep whose wool is grown passes the spot without eating.
    if (!sheep || sheep->isGrown) return;
    auto* spot = static_cast<EatPoint*>(tile->getObject(FieldObject::EAT));
    if (!spot || !spot->grass) return;
    sheep->eating(*spot->grass->map);
    spot->grass->eat();
}

void Area::grassGrownCallback(Grass& grass) {
    recountGrass();
    for (const auto& spot : grass.eatPoints) {
        Map* tile = spot->map;
        Sheep* waiting = sheepOf(tile->getObject(FieldObject::SHEEP));
        // A sheep already standing on the spot won't arrive again by itself, so its arrival is
        // repeated for the new grass.
        if (waiting && waiting->map == tile && waiting->canEat()) tile->arrived(waiting);
    }
    for (Sheep* sheep : sheepList) {
        // Only sheep without a target get one; those on their way keep theirs even if the new tuft
        // is nearer.
        if (!sheep->isGrown && !sheep->targetMap) sheep->setTargetMap(getNearestGrass(*sheep));
    }
}

void Area::grassEatenCallback(Grass& grass) {
    recountGrass();
    for (Sheep* sheep : sheepList) {
        // If nothing else is grown the new target is null, which is what grassGrownCallback looks
        // for later.
        if (!sheep->isGrown && sheep->targetMap == grass.map) sheep->setTargetMap(getNearestGrass(*sheep));
    }
}

void Area::arrivedSheepAtShearingShedsEntryPoint(FieldObject* object, Map*) {
    Sheep* sheep = sheepOf(object);
    if (!sheep) return;
    shearingSheds.entrySheep(sheep);
    sheep->shear();
    sheep->hide();
}

void Area::arrivedSheepAtShearingShedsExitPoint(FieldObject* object, Map*) {
    Sheep* sheep = sheepOf(object);
    if (!sheep) return;
    shearingSheds.exitSheep(sheep);
    // Target and appearance are set while the sheep is still hidden, so it reappears in its new
    // state.
    sheep->setTargetMap(getNearestGrass(*sheep));
    sheep->refreshObj();
    sheep->show();
    issueWool(*sheep);
    shearingSheds.showBleat();
}

IFAreaGimmick* Area::gimmickFromNo(uint32_t) const {
    return nullptr;
}

Map* Area::mapAt(const FieldMapData::Point& point) const {
    return manager->getMapFrom(point[0], point[1]);
}

Sheep* Area::sheepOf(FieldObject* object) {
    // The attribute is checked before the cast, because static_cast itself doesn't verify the
    // type.
    return object && object->attribute == FieldObject::SHEEP ? static_cast<Sheep*>(object) : nullptr;
}

}  // namespace tovinka::data
