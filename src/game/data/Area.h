#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/BaseClass.h"
#include "data/FieldMapData.h"
#include "data/PositionRange.h"
#include "data/ShearingSheds.h"
#include "data/WoolFactory.h"
#include "lib/delay/DelayProvider.h"

namespace tovinka::data {

class FieldManager;
class FieldObject;
class Grass;
class IFAreaGimmick;
class IFAreaClip;
class IFFieldView;
class Map;
class Sheep;
class Wool;

// One pasture: its level and capacity, its feeding zone and exits, its grass tufts and their regrowth
// pacing, the shed road of its sheep, and its own delays that its vehicles share. Pastures with
// vehicles derive from it and extend the hooks marked virtual.
class Area : public common::BaseClass {
public:
    static constexpr uint32_t DEFAULT_GRASS_INTERVAL = 120;
    // update() without a level keeps the current one.
    static constexpr int32_t KEEP_LEVEL = -5;

    // Stores the owner and the numbers, makes the delays and reads the name.
    Area(FieldManager& manager, uint32_t areaNo, uint32_t shearingShedsNo, uint32_t woolFactoryNo);
    ~Area() override;

    // Once, after the grid exists: keeps the point table and installs the shed's cell hooks.
    virtual void initialize(const FieldMapData::AreaMaps& mapData);
    // Applies a level: the clips show it; an open pasture recomputes capacity, zone and exits, and
    // rebuilds its tufts when the level really changed.
    virtual void update(int32_t newLevel = KEEP_LEVEL);
    // One frame: the delays, the tufts, the regrowth pacing.
    virtual void playLoop();
    // Attaches the views: the pasture's two clips, and a sprite for every tuft.
    virtual void setClips(IFFieldView& field);
    // Detaches them: tufts lose their sprites, clips are forgotten.
    virtual void removeClips();
    // The landmark parts of the clips, front then back, while views are attached.
    virtual void updateDeco();
    // The pasture's vehicle of that number (201 to 504); the base pasture has none.
    virtual IFAreaGimmick* gimmickFromNo(uint32_t vehicleNo) const;
    void dispose() override;

    // The sheep joins (leaves) the pasture.
    void entrySheep(Sheep& sheep);
    void exitSheep(Sheep& sheep);
    uint32_t sheepCount() const { return static_cast<uint32_t>(sheepList.size()); }

    // Gives a tuft its sprite, or takes it away.
    void addGrassObjToField(Grass& grass);
    void removeGrassObjFromField(Grass& grass);
    // The cell of the nearest grown tuft (ties to list order); null when none is grown.
    Map* getNearestGrass(const Sheep& sheep) const;

    // Hooks of the tufts' eating spots and of the tufts themselves.
    void arrivedSheepAtEatPoint(FieldObject* object, Map* tile);
    void grassGrownCallback(Grass& grass);
    void grassEatenCallback(Grass& grass);
    // Hooks of the shed's entry and exit cells: the sheep is shorn and hidden on the way in, shown and
    // sent back to grass on the way out.
    virtual void arrivedSheepAtShearingShedsEntryPoint(FieldObject* object, Map* tile);
    virtual void arrivedSheepAtShearingShedsExitPoint(FieldObject* object, Map* tile);
    // The wool road (AreaWoolRoad.cpp): raw wool goes into the wool factory, comes out as a ball headed
    // for the distribute cell, and there the field routes it to a workshop.
    void arrivedWoolAtWoolFactoryEntryPoint(FieldObject* object, Map* tile);
    void woolFactoryProcessingFinishedCallback(Wool& wool);
    void arrivedWoolDistributePoint(FieldObject* object, Map* tile);

    int32_t level = -1;
    uint32_t areaNo;
    uint32_t shearingShedsNo;
    uint32_t woolFactoryNo;
    std::string name;
    uint32_t capacity = 0;
    const FieldMapData::AreaMaps* mapData = nullptr;
    std::vector<Sheep*> sheepList;
    IFFieldView* field = nullptr;
    IFAreaClip* mcFront = nullptr;
    IFAreaClip* mcBack = nullptr;
    bool hasClip = false;
    std::vector<Map*> feedingZoneExitPoints;
    std::optional<PositionRange> feedingZoneRange;
    // The tufts of the current level, in growth order.
    std::vector<std::unique_ptr<Grass>> grassList;
    // The shed's entry, exit and wool output cells, the wool factory's entry and exit cells.
    Map* shearingShedsEntryPoint = nullptr;
    Map* shearingShedsExitPoint = nullptr;
    Map* woolOutputPoint = nullptr;
    Map* woolFactoryEntryPoint = nullptr;
    Map* woolFactoryExitPoint = nullptr;
    Map* woolDistributePoint = nullptr;
    uint32_t grassCount = 0;
    uint32_t maxGrassCount = 0;
    // Lent to the pasture's vehicles; ticked first in every frame.
    lib::delay::DelayProvider delayProvider;
    ShearingSheds shearingSheds;
    WoolFactory woolFactory;
    // Set by the field: a ball reached the distribute cell.
    std::function<void(Wool& wool, Map& tile)> arrivedWoolFactoryDistributePointCallback;

protected:
    // The sheep an arrival hook was called for; null for any other object.
    static Sheep* sheepOf(FieldObject* object);

    FieldManager* manager;

private:
    // The shed's and the wool factory's cells and hooks (AreaWoolRoad.cpp).
    void initializeWoolRoad(const FieldMapData::AreaMaps& maps);
    // A raw-wool token for the shorn sheep on the shed's output cell, headed for the wool factory.
    void issueWool(const Sheep& sheep);
    // The shed and the wool factory take their clips once the pasture is open and views are attached.
    void attachFacilityClips();
    // A site not yet opened (level 0) shows the pasture's code on its front clip's board.
    void showPlannedSite();
    void rebuildGrass();
    void recountGrass();
    void paceGrass();
    Map* mapAt(const FieldMapData::Point& point) const;

    uint32_t grassGrowInterval = DEFAULT_GRASS_INTERVAL / 2;
    int32_t grassGrowIntervalCounter = 0;
    // The level whose tufts grassList holds; 0 before the first build.
    int32_t grassLevel = 0;
};

}  // namespace tovinka::data
