/*
 * Carries wool from a sheep to the distribute point. issueWool puts a piece on the output point
 * and targets the factory entry; the arrival there hides it and hands it to woolFactory, whose
 * finished callback sends it on as a ball. The last arrival is forwarded to
 * arrivedWoolFactoryDistributePointCallback. initializeWoolRoad has to run first, since it
 * connects these steps.
 */
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/IFAreaClip.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/Wool.h"

namespace tovinka::data {
namespace {

// The attribute is tested before the static_cast, so null and objects of another kind both give
// null.
Wool* woolOf(FieldObject* object) {
    return object && object->attribute == FieldObject::WOOL ? static_cast<Wool*>(object) : nullptr;
}

}  // namespace

void Area::initializeWoolRoad(const FieldMapData::AreaMaps& maps) {
    shearingSheds.initialize(maps.shearingShed);
    woolFactory.initialize(WoolFactory::PROCESSING_FRAME, maps.woolFactory);
    woolFactory.processingFinishedCallback = [this](Wool* wool) {
        woolFactoryProcessingFinishedCallback(*wool);
    };
    if (woolFactoryEntryPoint) {
        woolFactoryEntryPoint->arrivedCallback = [this](FieldObject* object, Map* tile) {
            arrivedWoolAtWoolFactoryEntryPoint(object, tile);
        };
    }
    if (woolDistributePoint) {
        woolDistributePoint->arrivedCallback = [this](FieldObject* object, Map* tile) {
            arrivedWoolDistributePoint(object, tile);
        };
    }
}

void Area::issueWool(const Sheep& sheep) {
    if (!woolOutputPoint) return;
    Wool& wool = manager->getReusableWool();
    // The piece comes from a reuse pool, so it is initialized before it is placed and shown.
    wool.initialize(sheep.no, Master::Master::PRODUCT_WOOL, true);
    wool.moveMap(*woolOutputPoint);
    wool.show();
    wool.setTargetMap(woolFactoryEntryPoint);
}

void Area::arrivedWoolAtWoolFactoryEntryPoint(FieldObject* object, Map*) {
    Wool* wool = woolOf(object);
    if (!wool) return;
    wool->removeFromMap();
    // Without a target the hidden piece has nowhere to head for while the factory holds it.
    wool->setTargetMap(nullptr);
    wool->hide();
    woolFactory.entryWool(wool);
}

void Area::woolFactoryProcessingFinishedCallback(Wool& wool) {
    wool.factoryNo = Master::Master::NONE_LOCATION;
    if (woolFactoryExitPoint) wool.moveMap(*woolFactoryExitPoint);
    wool.setTargetMap(woolDistributePoint);
    wool.changeProduct(Master::Master::PRODUCT_BALL, true);
    wool.show();
}

void Area::arrivedWoolDistributePoint(FieldObject* object, Map* tile) {
    Wool* wool = woolOf(object);
    if (wool && tile && arrivedWoolFactoryDistributePointCallback)
        arrivedWoolFactoryDistributePointCallback(*wool, *tile);
}

// Each facility's own hasClip keeps a repeated call from attaching its clips twice.
void Area::attachFacilityClips() {
    if (!hasClip || level < 1) return;
    if (!shearingSheds.hasClip && mcFront) shearingSheds.setClips(mcFront->shearingShedsClip());
    if (!woolFactory.hasClip && mcBack) woolFactory.setClips(nullptr, mcBack->woolFactoryClip());
}

}  // namespace tovinka::data
