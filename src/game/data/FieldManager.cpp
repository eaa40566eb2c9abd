/*
 * Ties the grid, pastures, workshops, sheep and tokens into one frame sequence and keeps their
 * state apart from their sprites. Construction makes the pastures and workshops; initialize then
 * builds the grid, applies the saved levels and puts the saved sheep and tokens on it. Cells are
 * handed out as plain pointers into the grid, so the grid must stay in place while objects stand
 * on it. Sprites depend on hasClip, mcField and viewFactory_, which setClips fills and removeClips
 * empties.
 */
#include "data/FieldManager.h"

#include "Pro.h"
#include "data/AirshipArea.h"
#include "data/Area.h"
#include "data/BoatArea.h"
#include "data/FactoryArea.h"
#include "data/FallingRainbowStone.h"
#include "data/FirstArea.h"
#include "data/IFFieldScene.h"
#include "data/IFFieldView.h"
#include "data/IFFieldViewFactory.h"
#include "data/IFMapUnlockButton.h"
#include "data/IFSheepView.h"
#include "data/Master/Master.h"
#include "data/MiningArea.h"
#include "data/Sheep.h"
#include "data/StandardFactory.h"
#include "data/TrainArea.h"
#include "data/Wool.h"
#include "platform/core/Log.h"

namespace tovinka::data {

using Codes = Master::Master;

FieldManager::FieldManager(Pro& pro) : pro_(&pro) {
    firstArea = std::make_unique<FirstArea>(*this);
    trainArea = std::make_unique<TrainArea>(*this);
    miningArea = std::make_unique<MiningArea>(*this);
    boatArea = std::make_unique<BoatArea>(*this);
    airshipArea = std::make_unique<AirshipArea>(*this);
    // The order must follow the pasture numbers, because getAreaFromNo turns a number straight
    // into an index here.
    areaList = {firstArea.get(), trainArea.get(), miningArea.get(), boatArea.get(), airshipArea.get()};
    factoryArea = std::make_unique<FactoryArea>(*this);
    createFactories();
    createRainbowStones();
    // Registration comes last, when the pastures, workshops and stone places a notice may concern
    // already exist.
    pro.addMoneyAndRainbowStoneChangedCallbacks(this);
    pro.addRainbowStonePopCallbacks(this);
}

FieldManager::~FieldManager() {
    pro_->removeMoneyAndRainbowStoneChangedCallbacks(this);
    pro_->removeRainbowStonePopCallbacks(this);
    // The cells list the objects by plain pointers: each leaves the grid before it goes.
    for (Area* area : areaList) area->dispose();
    for (auto& sheep : allSheep) {
        sheep->removeFromMap();
        sheep->dispose();
    }
    allSheep.clear();
}

const Master::Master* FieldManager::master() const {
    return pro_->links().master;
}

void FieldManager::initialize() {
    makeMapTable();
    for (Area* area : areaList) {
        area->initialize(*FieldMapData::areaMaps(area->areaNo));
        area->update(pro_->currentAreaLevel(area->areaNo));
        area->arrivedWoolFactoryDistributePointCallback = [this](Wool& wool, Map& tile) {
            arrivedWoolFactoryDistributePointCallback(wool, tile);
        };
    }
    factoryArea->initialize();
    initializeFactories();
    updateFactoryArea();
    wireCashAndHidePoints();
    // Restoring needs everything above: record checks read pasture levels, capacities and cells,
    // and a restored object can set off its cell's arrival hook at once.
    restoreSavedField();
    reservePools();
    platform::Log::write("FieldManager.initialize: " + std::to_string(allSheep.size()) + " sheep, " +
                         std::to_string(allWools.size()) + " tokens");
    rainbowStoneChangedCallback();
}

void FieldManager::reservePools() {
    allWools.reserve(WoolStorage::ROOM);
    // Room for a sale line with its price, written on every sale.
    saleLine_.reserve(96);
    delayProvider.reserveSpares();
    for (Area* area : areaList) area->delayProvider.reserveSpares();
}

void FieldManager::playLoop() {
    runInterruptProcesses();
    delayProvider.playLoop();
    for (Area* area : areaList) area->playLoop();
    playFactories();
    // The camera's zoom pauses what stands on the field; pastures, grass and processing go on.
    if (hasClip && gameScene && gameScene->isZooming()) return;
    // Indexes stay valid if allSheep grows and moves its storage during the pass. The count is
    // fixed at the start, so the pass does not run on into appended sheep, and the second bound
    // covers removals: with 10 sheep and one removed, the last index is 8.
    for (size_t i = 0, n = allSheep.size(); i < n && i < allSheep.size(); ++i) {
        allSheep[i]->playLoop(enableSheepAnimation);
    }
    playWools();
    if (!hasClip || !mcField) return;
    playRainbowStones();
    mcField->playLoop();
}

void FieldManager::interruptProcess(std::function<void()> command) {
    if (command) interruptProcesses.push_back(std::move(command));
}

void FieldManager::runInterruptProcesses() {
    // Commands queued by a running command wait for the next frame's turn.
    if (interruptProcesses.empty()) return;
    // After the swap the loop runs over a list that interruptProcess does not touch, so a command
    // may queue another without disturbing it. Both lists keep their storage for later frames.
    std::swap(runningProcesses, interruptProcesses);
    for (auto& command : runningProcesses) command();
    runningProcesses.clear();
}

void FieldManager::setClips(IFFieldView& field, IFFieldScene* scene, IFFieldViewFactory& factory) {
    hasClip = true;
    gameScene = scene;
    mcField = &field;
    viewFactory_ = &factory;
    for (Area* area : areaList) {
        area->setClips(field);
        area->update();
        area->updateDeco();
    }
    factoryArea->setClips(field);
    // Without a level the district keeps its stored one and just shows it on the new clips.
    factoryArea->update();
    for (auto& sheep : allSheep) attachSheepView(*sheep);
    attachProductionViews();
}

void FieldManager::removeClips() {
    hasClip = false;
    // Sprites go while mcField is still set, since detachSheepView needs it to take them off the
    // sheep layer; the pointers are cleared last.
    for (auto& sheep : allSheep) detachSheepView(*sheep);
    detachProductionViews();
    for (Area* area : areaList) area->removeClips();
    factoryArea->removeClips();
    mcField = nullptr;
    gameScene = nullptr;
    viewFactory_ = nullptr;
}

void FieldManager::attachSheepView(Sheep& sheep) {
    // Callers need not check for views first, and a sheep that already has a sprite does not get a
    // second one.
    if (!hasClip || !mcField || !viewFactory_ || sheep.mcObj) return;
    sheep.mcObj = viewFactory_->createSheepView(sheep);
    if (!sheep.mcObj) return;
    sheep.mcObj->setPosition(sheep.x, sheep.y);
    sheep.refreshObj();
    mcField->addToSheepLayer(*sheep.mcObj);
}

void FieldManager::detachSheepView(Sheep& sheep) {
    if (!sheep.mcObj) return;
    if (mcField) mcField->removeFromSheepLayer(*sheep.mcObj);
    sheep.mcObj->dispose();
    sheep.mcObj.reset();
}

void FieldManager::makeMapTable() {
    loadMapTable(FieldMapData::createCells());
    for (const Pro::AreaLevel& row : pro_->facilities().areaLevelData()) overwriteMapTable(row.no, row.level);
    overwriteMapTable(Codes::FACTORY_AREA, static_cast<int32_t>(pro_->currentFactoryAreaLevel()));
}

void FieldManager::loadMapTable(FieldMapData::Cells cells) {
    // The old cells go with the old grid, so Map pointers taken before this call must not be used
    // afterwards.
    mapTable = std::move(cells);
}

Map* FieldManager::outsideGrid(int32_t v, int32_t h) const {
    platform::Log::write("FieldManager.getMapFrom: (" + std::to_string(v) + ", " + std::to_string(h) +
                         ") is outside the grid");
    return nullptr;
}

Map* FieldManager::getRandomPositionIn(const PositionRange& area, uint32_t excludeAttributes) {
    for (int i = 0; i < 50; ++i) {
        const Position pos = area.randomPosInRange();
        Map* tile = getMapFrom(pos.v, pos.h);
        if (tile && !tile->contains(excludeAttributes)) return tile;
    }
    // Null means that 50 draws missed, not that the range is full. findLandingTile therefore
    // repeats the search up to 50 times, 2,500 draws in all.
    return nullptr;
}

bool FieldManager::overwriteMapTable(uint32_t areaNo, int32_t level) {
    // A grid of another height, such as a small one given to loadMapTable, is left unchanged.
    if (mapTable.size() != static_cast<size_t>(FieldMapData::MAP_ROWS)) {
        platform::Log::write("FieldManager.overwriteMapTable: the grid is no field map; nothing applied");
        return false;
    }
    return FieldMapData::applyUnlockChange(mapTable, areaNo, level);
}

void FieldManager::updateArea(uint32_t areaNo) {
    Area* area = getAreaFromNo(areaNo);
    // The district's number 6 ends here too; its level is applied by updateFactoryArea.
    if (!area) return;
    area->update(pro_->currentAreaLevel(areaNo));
    updateUnlockMap();
}

void FieldManager::updateFactoryArea() {
    factoryArea->update(pro_->currentFactoryAreaLevel());
    updateUnlockMap();
}

Area* FieldManager::getAreaFromNo(uint32_t no) const {
    // The range is checked before the subtraction, which would wrap for 0 as the number is
    // unsigned. getGimmickFromNo relies on the null as well: vehicle 504 gives 504 / 100 = 5 and
    // so index 4, the airship pasture, while 604 gives 6 and null.
    if (no < Codes::FIRST_AREA || no > Codes::AIRSHIP_AREA) return nullptr;
    return areaList[no - Codes::FIRST_AREA];
}

}  // namespace tovinka::data
