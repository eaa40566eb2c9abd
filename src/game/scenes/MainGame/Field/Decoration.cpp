/*
 * Looks up the landmark clips, trees and land covers once at construction, then applies the player
 * state to them on each update(). Landmark clips are shown or hidden and can change either way,
 * whereas trees and covers are only ever taken off. Because each rule is a threshold tested on its
 * own, an update after several levels were gained at once still clears everything due. Missing art
 * is logged at construction.
 */
#include "scenes/MainGame/Field/Decoration.h"

#include "Pro.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/MainGame/Field/LandmarkPart.h"

namespace tovinka::scenes::MainGame::Field {

namespace {

using data::Master::Master;

// Every name passed to removeWhen() has to be listed here as well: a name that is absent matches
// no entry and is skipped without a log line.
constexpr const char* kRemovables[] = {
    "siloTree",     "wellTree",     "boatHouseTree", "treeTree",     "pumpWindmillTree", "shopTree",
    "fieldTree",    "chickenTree",  "firstArea1",    "trainArea1",   "trainArea2",       "trainArea3",
    "boatArea1",    "boatArea2",    "boatArea3",     "factoryArea1", "factoryArea2",     "factoryArea3",
    "factoryArea4", "factoryArea5", "factoryArea6",  "factoryArea7", "factoryArea8",     "factoryArea9",
    "factoryArea10", "factoryArea11"};

}  // namespace

Decoration::Decoration(const Pro* pro) : pro(pro) {
    setName("decoration");
    platform::ArtLibrary::instance().buildInto(*this, "Decoration");
    silo = part("silo");
    duck = part("duck");
    windmill = part("windmill");
    boatHouse = part("boatHouse");
    statue = part("statue");
    fishing = part("fishing");
    waterWheel = part("waterWheel");
    // house is a child of the duck clip, not of this one, so it can be looked up only when duck
    // was found.
    if (duck) {
        duckHouse = std::dynamic_pointer_cast<platform::MovieClip>(duck->getChildByName("house"));
        if (!duckHouse) platform::Log::write("Decoration: the art has no \"duck.house\"");
    }
    for (const char* name : kRemovables) {
        auto child = getChildByName(name);
        if (!child) platform::Log::write(std::string("Decoration: the art has no \"") + name + "\"");
        // An entry is stored even when the child is null, so LandmarkPart::remove() can be handed
        // a null child later.
        removables.emplace_back(name, std::move(child));
    }
    // These two are taken off unconditionally, whatever the player owns, and are not kept in
    // removables, so update() has no hold on them.
    for (const char* name : {"windmillDummy1", "windmillDummy2"}) {
        if (auto dummy = part(name)) removeChildDontRevive(dummy.get());
    }
    disableTap(true);
}

std::shared_ptr<platform::MovieClip> Decoration::part(const char* childName) {
    auto clip = std::dynamic_pointer_cast<platform::MovieClip>(getChildByName(childName));
    if (!clip) platform::Log::write(std::string("Decoration: the art has no clip \"") + childName + "\"");
    return clip;
}

// Reads pro without a check and relies on update() having returned early when it is null. A clip
// missing from the art is skipped quietly, since part() has already logged it.
void Decoration::gradedPart(uint32_t decoNo, const std::shared_ptr<platform::MovieClip>& clip) {
    if (!clip) return;
    if (!pro->hasDecoration(decoNo)) {
        clip->setVisible(false);
        return;
    }
    LandmarkPart::showAtGrade(*clip, pro->currentDecorationGrade(decoNo));
}

// A false condition does nothing at all; it does not put a child back. The names are compared by
// content, because removableName is a std::string.
void Decoration::removeWhen(bool condition, std::initializer_list<const char*> children) {
    if (!condition) return;
    for (const char* name : children) {
        for (const auto& [removableName, child] : removables) {
            if (removableName == name) LandmarkPart::remove(*this, child);
        }
    }
}

void Decoration::update() {
    if (!pro) {
        platform::Log::write("Decoration.update: no player state; nothing changed");
        return;
    }
    const auto owns = [this](uint32_t no) { return pro->hasDecoration(no); };
    removeWhen(owns(Master::DECO_WELL), {"wellTree"});
    gradedPart(Master::DECO_SILO, silo);
    removeWhen(owns(Master::DECO_SILO), {"siloTree"});
    // The duck does not go through gradedPart(): the whole clip follows ownership, and the grade
    // decides only the house, which is hidden at grade 1 and visible from grade 2. While the duck
    // is not owned the house is left as it is, since its parent is hidden.
    if (duck) {
        duck->setVisible(owns(Master::DECO_DUCK));
        if (owns(Master::DECO_DUCK) && duckHouse)
            duckHouse->setVisible(pro->currentDecorationGrade(Master::DECO_DUCK) >= 2);
    }
    gradedPart(Master::DECO_WINDMILL, windmill);
    removeWhen(owns(Master::DECO_SHOP), {"shopTree"});
    removeWhen(owns(Master::DECO_TREE), {"treeTree"});
    removeWhen(owns(Master::DECO_PUMP_WINDMILL), {"pumpWindmillTree"});
    gradedPart(Master::DECO_BOAT_HOUSE, boatHouse);
    removeWhen(owns(Master::DECO_BOAT_HOUSE), {"boatHouseTree"});
    gradedPart(Master::DECO_WATER_WHEEL, waterWheel);
    gradedPart(Master::DECO_FISHING, fishing);
    removeWhen(owns(Master::DECO_FIELD), {"fieldTree"});
    removeWhen(owns(Master::DECO_CHICKEN), {"chickenTree"});
    if (statue) statue->setVisible(owns(Master::DECO_STATUE));

    // Pasture levels are signed, and level 0 already clears trainArea1 and boatArea1, so those
    // covers stay only while the level is negative. The district level is unsigned and its covers
    // start to go at 2.
    const int32_t first = pro->currentAreaLevel(Master::FIRST_AREA);
    const int32_t train = pro->currentAreaLevel(Master::TRAIN_AREA);
    const int32_t boat = pro->currentAreaLevel(Master::BOAT_AREA);
    const uint32_t district = pro->currentFactoryAreaLevel();
    removeWhen(first >= 2, {"firstArea1"});
    removeWhen(train >= 0, {"trainArea1"});
    removeWhen(train >= 1, {"trainArea2", "trainArea3"});
    removeWhen(boat >= 0, {"boatArea1"});
    removeWhen(boat >= 1, {"boatArea2", "boatArea3"});
    // The thresholds add up: a district level of 6 meets the conditions for 2 to 6 and clears
    // factoryArea1 to factoryArea7, leaving 8 to 11 in place.
    removeWhen(district >= 2, {"factoryArea1"});
    removeWhen(district >= 3, {"factoryArea2"});
    removeWhen(district >= 4, {"factoryArea3"});
    removeWhen(district >= 5, {"factoryArea4"});
    removeWhen(district >= 6, {"factoryArea5", "factoryArea6", "factoryArea7"});
    removeWhen(district >= 7, {"factoryArea8", "factoryArea9"});
    removeWhen(district >= 8, {"factoryArea10", "factoryArea11"});
}

}  // namespace tovinka::scenes::MainGame::Field
