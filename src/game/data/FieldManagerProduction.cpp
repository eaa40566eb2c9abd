// The production road of the field: the workshops, the token pool, the routing of balls to the
// workshops, the sale at the cash tiles and the parking at the hide tiles, unlocking, the unlock
// buttons, the camera positions and the stones lying on the field.
#include <array>
#include <charconv>
#include <string>

#include "Pro.h"
#include "data/Area.h"
#include "data/FallingRainbowStone.h"
#include "data/FieldManager.h"
#include "data/FieldMapData.h"
#include "data/IFFactoryAreaClip.h"
#include "data/IFFieldView.h"
#include "data/IFFieldViewFactory.h"
#include "data/IFMapUnlockButton.h"
#include "data/IFRainbowStoneView.h"
#include "data/IFWoolView.h"
#include "data/Map.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "data/Master/RainbowStoneMaster.h"
#include "data/StandardFactory.h"
#include "data/Wool.h"
#include "platform/core/Log.h"
#include "system/SaveValue.h"

namespace tovinka::data {

using Codes = Master::Master;

namespace {

// createFactories takes the number, product and step count from a row, and initializeFactories
// takes the two frame values. Rows with is2Step false carry 0 as the second frame value.
struct WorkshopSpec {
    uint32_t no;
    std::string_view productType;
    bool is2Step;
    uint32_t processingFrame;
    uint32_t processing2Frame;
};

// The nine workshops in lane order, which is also the routing order and the order of the frame work.
constexpr std::array<WorkshopSpec, FieldManager::FACTORY_COUNT> kWorkshops = {{
    {Codes::SOCKS_FACTORY, Codes::PRODUCT_SOCKS, false, 72, 0},
    {Codes::GLOVES_FACTORY, Codes::PRODUCT_GLOVES, false, 76, 0},
    {Codes::MUFFLER_FACTORY, Codes::PRODUCT_MUFFLER, false, 72, 0},
    {Codes::SWEATER_FACTORY, Codes::PRODUCT_SWEATER, false, 72, 0},
    {Codes::HAT_FACTORY, Codes::PRODUCT_HAT, true, 72, 72},
    {Codes::CARDIGAN_FACTORY, Codes::PRODUCT_CARDIGAN, true, 72, 72},
    {Codes::TIE_FACTORY, Codes::PRODUCT_TIE, true, 72, 66},
    {Codes::BAG_FACTORY, Codes::PRODUCT_BAG, true, 80, 77},
    {Codes::COAT_FACTORY, Codes::PRODUCT_COAT, true, 78, 60},
}};

// Where a token waits off the map while it is parked.
constexpr double kParkedPosition = -10000;

// The workshop whose lane holds each pasture's gate to its first level: train ← muffler, mining ← hat,
// boat ← tie, airship ← bag (the first pasture has none).
constexpr std::array<uint32_t, 5> kGateWorkshop = {
    Codes::NONE_LOCATION, Codes::MUFFLER_FACTORY, Codes::HAT_FACTORY, Codes::TIE_FACTORY, Codes::BAG_FACTORY};

// Unlock button positions of pastures 1 to 5 at levels 1 to 4.
constexpr std::array<std::array<FieldManager::Point, 4>, 5> kAreaButtonPos = {{
    {{{0, 0}, {1356, -2230}, {1356, -2030}, {1356, -1850}}},
    {{{-112, -2055}, {-842, -2155}, {-842, -1950}, {-1500, -2000}}},
    {{{-87, -573}, {650, 150}, {150, 155}, {-350, -195}}},
    {{{-275, 1395}, {750, 2050}, {750, 2535}, {-535, 2535}}},
    {{{-1960, 925}, {-2405, 1045}, {-1990, 1045}, {-1630, 675}}},
}};
// All workshop buttons share this x. The y values below are indexed by the workshop number minus
// SOCKS_FACTORY, so they must stay in the order of the codes.
constexpr double kFactoryButtonX = 2262;
constexpr std::array<double, 9> kFactoryButtonY = {-2341, -2041, -1691, -1391, -1041, -400, 850, 1500, 2250};

// Camera positions of pastures 1 to 5 when offered (level 0) and when open.
constexpr std::array<std::array<FieldManager::Focus, 2>, 5> kAreaFocus = {{
    {{{-210, 1500, 0.4}, {-210, 1500, 0.4}}},
    {{{380, 1755, 0.55}, {575, 1180, 0.3}}},
    {{{364, 938, 0.55}, {195, 700, 0.3}}},
    {{{455, -80, 0.5}, {280, -80, 0.3}}},
    {{{1395, 140, 0.55}, {975, 360, 0.3}}},
}};
// The workshop cameras share x and scale, and only y differs. It falls as the workshop number
// rises, while the button y above rises.
constexpr double kFactoryFocusX = -1040;
constexpr double kFactoryFocusScale = 0.6;
constexpr std::array<double, 9> kFactoryFocusY = {1940, 1760, 1550, 1360, 1100, 300, -65, -485, -880};

// Camera positions of landmarks 51 to 70.
constexpr std::array<FieldManager::Focus, 20> kDecoFocus = {{
    {-320, 2180, 0.6}, {-725, 1485, 0.6},  {-20, 1285, 0.35},  {1075, 1525, 0.6},  {470, 1100, 0.35},
    {875, 870, 0.35},  {1175, 1300, 0.35}, {-540, 950, 0.6},   {-445, 240, 0.5},   {40, 285, 0.35},
    {-425, 50, 0.5},   {425, 145, 0.35},   {425, 145, 0.35},   {-160, -185, 0.35}, {1140, -185, 0.35},
    {775, 140, 0.35},  {1230, 855, 0.35},  {1245, -145, 0.35}, {880, -135, 0.35},  {1388, 1258, 0.6},
}};

// Guards every subtraction of SOCKS_FACTORY that is used as an index in this file. It relies on
// the nine workshop codes being consecutive, with socks first and coat last.
bool isWorkshopNo(uint32_t no) {
    return no >= Codes::SOCKS_FACTORY && no <= Codes::COAT_FACTORY;
}

// Guards the pasture tables, which are indexed with the number minus 1. The pasture codes
// therefore have to run from 1 to 5 without gaps.
bool isAreaNo(uint32_t no) {
    return no >= Codes::FIRST_AREA && no <= Codes::AIRSHIP_AREA;
}

// The attribute tag stands in for a run-time type check, so the cast holds only as long as WOOL is
// set on nothing but Wool objects. A null object or any other kind gives null, and the tile
// callbacks then do nothing.
Wool* tokenOf(FieldObject* object) {
    return object && object->attribute == FieldObject::WOOL ? static_cast<Wool*>(object) : nullptr;
}

}  // namespace

// The slot in factoryList is the row index here, but factoryFromNo finds it as the code minus
// SOCKS_FACTORY. The rows of kWorkshops must therefore stay in code order, or lookups would return
// the wrong workshop.
void FieldManager::createFactories() {
    for (size_t i = 0; i < kWorkshops.size(); ++i) {
        const WorkshopSpec& spec = kWorkshops[i];
        factoryList[i] = std::make_unique<StandardFactory>(*this, spec.no, spec.productType, spec.is2Step);
    }
}

// Needs createFactories to have filled the list. The map pointer is dereferenced unchecked, so
// FieldMapData must have an entry for each number in kWorkshops.
void FieldManager::initializeFactories() {
    for (size_t i = 0; i < kWorkshops.size(); ++i) {
        const WorkshopSpec& spec = kWorkshops[i];
        factoryList[i]->initialize(spec.processingFrame, spec.processing2Frame,
                                   *FieldMapData::factoryMaps(spec.no));
        factoryList[i]->update();
    }
}

// Emptying both lists first lets this run again without listing a tile twice. The callbacks
// capture this, so the tiles must not fire them once the manager is gone. Cells without a tile are
// left out.
void FieldManager::wireCashAndHidePoints() {
    woolCashPoints.clear();
    woolHidePoints.clear();
    for (const FieldMapData::Point& cell : FieldMapData::WOOL_CASH_MAPS) {
        Map* tile = getMapFrom(cell[0], cell[1]);
        if (!tile) continue;
        tile->arrivedCallback = [this](FieldObject* object, Map* map) {
            arrivedWoolFactoryCashPointCallback(object, map);
        };
        woolCashPoints.push_back(tile);
    }
    for (const FieldMapData::Point& cell : FieldMapData::WOOL_HIDE_MAPS) {
        Map* tile = getMapFrom(cell[0], cell[1]);
        if (!tile) continue;
        tile->arrivedCallback = [this](FieldObject* object, Map* map) {
            arrivedWoolFactoryHidePointCallback(object, map);
        };
        woolHidePoints.push_back(tile);
    }
}

// Sheds and wool factories are members of their pasture, so their codes are turned into an index
// into areaList: the second shed code gives areaList[1]. Other numbers are tried as workshops, and
// an unknown one ends as null. The caller gets a borrowed pointer.
FieldFacility* FieldManager::getFacilityFromNo(uint32_t facilityNo) const {
    if (facilityNo >= Codes::SHEARING_SHEDS_FIRST && facilityNo <= Codes::SHEARING_SHEDS_AIRSHIP) {
        return &areaList[facilityNo - Codes::SHEARING_SHEDS_FIRST]->shearingSheds;
    }
    if (facilityNo >= Codes::WOOL_FACTORY_FIRST && facilityNo <= Codes::WOOL_FACTORY_AIRSHIP) {
        return &areaList[facilityNo - Codes::WOOL_FACTORY_FIRST]->woolFactory;
    }
    return factoryFromNo(facilityNo);
}

StandardFactory* FieldManager::factoryFromNo(uint32_t factoryNo) const {
    if (!isWorkshopNo(factoryNo)) return nullptr;
    return factoryList[factoryNo - Codes::SOCKS_FACTORY].get();
}

// Level and grade are read afresh from the player state, so that state has to be changed before
// this is called. A number that is no workshop is ignored.
void FieldManager::updateFactory(uint32_t factoryNo) {
    StandardFactory* factory = factoryFromNo(factoryNo);
    if (!factory) return;
    const uint32_t level = pro_->currentFactoryLevel(factoryNo);
    const uint32_t grade = pro_->currentFactoryGrade(factoryNo);
    // A workshop still locked when the views were attached has no clips yet. They are fetched here
    // once it reaches level 1, before update runs, so that update already finds them.
    if (hasClip && !factory->hasClip && level >= 1) attachFactoryClips(*factory);
    factory->update(level, grade);
}

// Either all four clips are handed over or none: if one of the two layers is missing, the workshop
// is left as it was. The order is front and back of clip 1, then front and back of clip 2.
void FieldManager::attachFactoryClips(StandardFactory& factory) {
    if (!mcField) return;
    IFFactoryAreaClip* front = mcField->factoryAreaFront();
    IFFactoryAreaClip* back = mcField->factoryAreaBack();
    if (!front || !back) return;
    const uint32_t no = factory.facilityNo;
    factory.setClips(front->factoryClip(no, 1), back->factoryClip(no, 1), front->factoryClip(no, 2),
                     back->factoryClip(no, 2));
}

void FieldManager::playFactories() {
    for (const auto& factory : factoryList) factory->playLoop();
}

// The loop goes by index and rereads the size on each pass because a step may append to allWools
// through createWool. Iterators of a range loop could become invalid at that moment.
void FieldManager::playWools() {
    // Tokens made meanwhile (a sheep leaving a shed) take their first step in this same frame.
    for (size_t i = 0; i < allWools.size(); ++i) allWools[i]->playLoop(enableWoolAnimation);
}

// The reference is taken before the shared pointer is moved into the token, because view is empty
// afterwards. The sprite is initialized and refreshed before it joins the sheep layer, so it
// doesn't enter the layer unprepared.
void FieldManager::attachWoolView(Wool& wool) {
    if (!viewFactory_ || !mcField) return;
    std::shared_ptr<IFWoolView> view = viewFactory_->createWoolView();
    if (!view) return;
    IFWoolView& sprite = *view;
    wool.setView(std::move(view));
    sprite.initialize(wool);
    wool.refreshObj();
    mcField->addToSheepLayer(sprite);
}

void FieldManager::attachProductionViews() {
    for (const auto& factory : factoryList) {
        // Locked workshops get no clips here; updateFactory supplies them when they open.
        if (!factory->isUnlocked()) continue;
        attachFactoryClips(*factory);
        factory->update();
    }
    updateUnlockMap();
    for (const auto& wool : allWools) attachWoolView(*wool);
    for (auto& row : fallingRainbowStones) {
        for (auto& stone : row) {
            if (IFRainbowStoneView* view = mcField->rainbowStoneView(stone->areaNo, stone->placeId))
                stone->setView(view);
        }
    }
    updateMapUnlockButton();
}

// Undoes attachProductionViews. Sprites and buttons leave the field before they are disposed, so
// the field doesn't keep a disposed one. Tokens, workshops and stones themselves live on without a
// picture.
void FieldManager::detachProductionViews() {
    for (const auto& wool : allWools) {
        std::shared_ptr<IFWoolView> view = wool->takeView();
        if (!view) continue;
        if (mcField) mcField->removeFromSheepLayer(*view);
        view->dispose();
    }
    for (const auto& factory : factoryList) factory->removeClips();
    // The stones hold plain pointers to views fetched from the field, so they let go of them
    // before the field removes those views below.
    for (auto& row : fallingRainbowStones) {
        for (auto& stone : row) stone->setView(nullptr);
    }
    if (mcField) mcField->removeRainbowStoneViews();
    for (const auto& button : unlockButtons) {
        if (mcField) mcField->removeUnlockButton(*button);
        button->dispose();
    }
    unlockButtons.clear();
}

void FieldManager::updateDeco() {
    for (Area* area : areaList) area->updateDeco();
    updateUnlockMap();
}

void FieldManager::updateUnlockMap() {
    if (hasClip && mcField) mcField->updateDecoration();
}

// Writes one row per token in pool order, including tokens that are parked and waiting for reuse.
system::SaveList FieldManager::woolSaveRows() const {
    system::SaveList rows;
    for (const auto& wool : allWools) rows.emplace_back(wool->toWoolDataArray());
    return rows;
}

// Takes the first reusable token from the front of the pool and grows the pool only when there is
// none. isReusable is not cleared in this method, so the token has to be put to use before the
// next request.
Wool& FieldManager::getReusableWool() {
    Wool* token = nullptr;
    for (const auto& candidate : allWools) {
        if (candidate->isReusable) {
            token = candidate.get();
            break;
        }
    }
    if (!token) return createWool();
    // A reused token gets a fresh view, since its old one was hidden and stopped at the hide tile.
    // The old view is taken off the layer before it is disposed.
    if (hasClip && viewFactory_) {
        if (std::shared_ptr<IFWoolView> old = token->takeView()) {
            if (mcField) mcField->removeFromSheepLayer(*old);
            old->dispose();
        }
        attachWoolView(*token);
    }
    return *token;
}

// The new token starts on tile (0, 0). The list holds pointers to the tokens, so the returned
// reference stays good when the list grows later.
Wool& FieldManager::createWool() {
    allWools.push_back(woolStorage.make(*this, getMapFrom(0, 0)));
    Wool& token = *allWools.back();
    if (hasClip && viewFactory_) attachWoolView(token);
    return token;
}

// Shares the balls out in turn among the open workshops; nextEntryFactoryIndex remembers the turn
// between calls. While the district is at level 0, everything goes to the first workshop and the
// turn doesn't move.
void FieldManager::arrivedWoolFactoryDistributePointCallback(Wool& wool, Map&) {
    if (pro_->currentFactoryAreaLevel() == 0) {
        wool.setTargetMap(factoryList[0]->entryPoint);
        return;
    }
    // A ball that already has a destination keeps it and uses up no turn.
    if (wool.targetMap) return;
    for (size_t tries = 0; tries < factoryList.size(); ++tries) {
        StandardFactory& factory = *factoryList[static_cast<size_t>(nextEntryFactoryIndex)];
        // The turn moves on before the lock is checked, so locked workshops are passed over. With
        // the index at 7, workshops 7 and 8 locked and 0 open, the ball goes to 0 and the index
        // ends at 1. If all nine are locked, the loop ends with no target set.
        nextEntryFactoryIndex = (nextEntryFactoryIndex + 1) % static_cast<int32_t>(factoryList.size());
        if (factory.isUnlocked()) {
            wool.setTargetMap(factory.entryPoint);
            return;
        }
    }
}

void FieldManager::arrivedWoolFactoryCashPointCallback(FieldObject* object, Map*) {
    Wool* wool = tokenOf(object);
    if (!wool) return;
    // The price is worked out once, so the log line, the money added and the amount shown all
    // agree.
    const double price = wool->sales(*pro_);
    if (logEachSale) {
        // Written on every sale: formatted into a buffer that keeps its storage from sale to sale.
        saleLine_.assign("FieldManager: sold ").append(wool->productType).append(" of kind ");
        // Twelve characters hold any 32-bit number, the longest being eleven with its sign.
        // to_chars writes no terminating zero, so the text is appended up to the end pointer it
        // returns.
        char kind[12];
        saleLine_.append(kind, std::to_chars(kind, kind + sizeof kind, wool->sheepNo).ptr).append(" for ");
        system::SaveValue::appendNumberText(saleLine_, price);
        platform::Log::write(saleLine_);
    }
    pro_->addMoney(price, true);
    if (hasClip) wool->showSales(price);
}

// Takes the token off the map but leaves it in allWools, where getReusableWool can pick it up
// again. Its view is only hidden and stopped here, and is replaced on reuse.
void FieldManager::arrivedWoolFactoryHidePointCallback(FieldObject* object, Map*) {
    Wool* wool = tokenOf(object);
    if (!wool) return;
    wool->x = kParkedPosition;
    wool->y = kParkedPosition;
    wool->hideSales();
    wool->removeFromMap();
    wool->unused();
    if (hasClip && wool->view()) {
        wool->view()->setVisible(false);
        wool->view()->stop();
    }
}

// The player state is changed first, because the map table, the district and the facility are then
// brought up to date from it. Numbers that are neither pasture nor workshop are logged and change
// nothing.
void FieldManager::unlockFacility(uint32_t facilityNo, uint32_t level) {
    if (!isAreaNo(facilityNo) && !isWorkshopNo(facilityNo)) {
        platform::Log::write("FieldManager.unlockFacility: " + std::to_string(facilityNo) +
                             " is neither a pasture nor a workshop; nothing is unlocked");
        return;
    }
    uint32_t unlockable = Codes::NONE_LOCATION;
    if (isWorkshopNo(facilityNo)) {
        unlockable = pro_->updateFactoryLevel(facilityNo, level);
        // The map table has no entry of its own for a workshop here: it is written under
        // FACTORY_AREA with the level of the whole district, read after the workshop's level was
        // raised.
        overwriteMapTable(Codes::FACTORY_AREA, static_cast<int32_t>(pro_->currentFactoryAreaLevel()));
        updateFactoryArea();
        updateFactory(facilityNo);
    } else {
        unlockable = pro_->updateAreaLevel(facilityNo, static_cast<int32_t>(level));
        pro_->updateTotalSheepCapacity();
        overwriteMapTable(facilityNo, static_cast<int32_t>(level));
        updateFactoryArea();
        updateArea(facilityNo);
    }
    // The state may report another facility that this unlock has made available. That one is
    // refreshed before the callback, so listeners find it up to date.
    if (unlockable != Codes::NONE_LOCATION) {
        if (isWorkshopNo(unlockable)) {
            updateFactory(unlockable);
        } else {
            updateArea(unlockable);
        }
        if (newFacilityUnlockableCallback) newFacilityUnlockableCallback(unlockable);
    }
    pro_->sendEventForUnlock(facilityNo, static_cast<int32_t>(level));
    // Comes last because the choice of buttons depends on the levels changed above.
    if (hasClip) updateMapUnlockButton();
}

// No value means the button's position is left alone, while a number or level outside the tables
// gives the origin. Pasture 2 with next level 3 reads row 1, column 2, which is (-842, -1950).
std::optional<FieldManager::Point> FieldManager::unlockButtonPos(uint32_t facilityNo,
                                                                 uint32_t nextLevel) const {
    if (facilityNo == Codes::FACTORY_AREA) {
        platform::Log::write("FieldManager.unlockButtonPos: the factory district has no unlock button");
        return std::nullopt;
    }
    if (isWorkshopNo(facilityNo))
        return Point{kFactoryButtonX, kFactoryButtonY[facilityNo - Codes::SOCKS_FACTORY]};
    if (isAreaNo(facilityNo) && nextLevel >= 1 && nextLevel <= 4)
        return kAreaButtonPos[facilityNo - 1][nextLevel - 1];
    return Point{0, 0};
}

// Workshops ignore nextLevel. For a pasture only zero or non-zero matters: pasture 2 gives scale
// 0.55 at level 0 and 0.3 at any higher level.
std::optional<FieldManager::Focus> FieldManager::unlockFocusPos(uint32_t facilityNo,
                                                                uint32_t nextLevel) const {
    if (isWorkshopNo(facilityNo)) {
        return Focus{kFactoryFocusX, kFactoryFocusY[facilityNo - Codes::SOCKS_FACTORY], kFactoryFocusScale};
    }
    if (isAreaNo(facilityNo)) return kAreaFocus[facilityNo - 1][nextLevel == 0 ? 0 : 1];
    return std::nullopt;
}

// A number outside the landmark range gives the origin at scale 1 instead of reading past the
// table. Landmark 53 reads index 2, which is (-20, 1285) at scale 0.35.
FieldManager::Focus FieldManager::unlockFocusDecoPos(uint32_t decoNo) const {
    if (decoNo < Codes::DECO_SIGNBOARD || decoNo > Codes::DECO_STATUE) return Focus{0, 0, 1};
    return kDecoFocus[decoNo - Codes::DECO_SIGNBOARD];
}

// Throws away the old buttons and builds at most two: one for the first pasture that can be raised
// and one for the first locked workshop, each in the order of the player state's rows.
void FieldManager::updateMapUnlockButton() {
    if (!hasClip || !viewFactory_ || !mcField) return;
    for (const auto& button : unlockButtons) {
        mcField->removeUnlockButton(*button);
        button->dispose();
    }
    unlockButtons.clear();
    const Master::Master* master = pro_->links().master;
    for (const Pro::AreaLevel& row : pro_->facilities().areaLevelData()) {
        // Without master data the limit is 4, which matches the four button positions held for
        // each pasture.
        const uint32_t maxLevel = master && master->facility ? master->facility->maxLevel(row.no) : 4;
        if (row.level < 0 || row.level >= static_cast<int32_t>(maxLevel)) continue;
        // A closed pasture is offered only once its gate workshop is open: pasture 2 waits for the
        // muffler workshop. A pasture held back here doesn't end the search; later rows are still
        // tried.
        if (row.level == 0 && isAreaNo(row.no) && pro_->currentFactoryLevel(kGateWorkshop[row.no - 1]) == 0)
            continue;
        addUnlockButton(row.no, static_cast<uint32_t>(row.level) + 1);
        break;
    }
    for (const Pro::FacilityLevel& row : pro_->facilities().factoryLevelData()) {
        // Only workshops at level 0 get a button on the map, so the level offered is 1.
        if (row.level != 0) continue;
        addUnlockButton(row.no, 1);
        break;
    }
}

// Uses viewFactory_ and mcField unchecked, so the caller must have tested both, as
// updateMapUnlockButton does. unlockButtons keeps the button alive while the field shows it.
void FieldManager::addUnlockButton(uint32_t facilityNo, uint32_t nextLevel) {
    std::shared_ptr<IFMapUnlockButton> button = viewFactory_->createMapUnlockButton();
    if (!button) return;
    button->initialize(facilityNo, nextLevel);
    if (const std::optional<Point> pos = unlockButtonPos(facilityNo, nextLevel))
        button->setPosition(pos->x, pos->y);
    mcField->addUnlockButton(*button);
    unlockButtons.push_back(std::move(button));
}

void FieldManager::refreshUnlockButtons() {
    for (const auto& button : unlockButtons) button->refresh();
}

// Refreshing is enough here, since which buttons exist depends on levels and not on money or
// stones.
void FieldManager::moneyAndStoneChangedCallback() {
    if (!hasClip) return;
    refreshUnlockButtons();
}

// Compares each stone with the player state and acts only on a difference, so calling it again
// doesn't restart a stone that is already appearing. Empty slots are skipped, so it can run before
// createRainbowStones.
void FieldManager::rainbowStoneChangedCallback() {
    for (size_t i = 0; i < fallingRainbowStones.size(); ++i) {
        for (size_t j = 0; j < fallingRainbowStones[i].size(); ++j) {
            FallingRainbowStone* stone = fallingRainbowStones[i][j].get();
            if (!stone) continue;
            const bool lies = pro_->fieldStones().liesAt(i, j);
            if (lies && !stone->isAppearing()) {
                stone->appear();
            } else if (!lies && stone->isAppearing()) {
                stone->disappear();
            }
        }
    }
}

// Fills every slot, with or without master data. playRainbowStones and the attaching and detaching
// of views rely on that, as they use the stones without a null check.
void FieldManager::createRainbowStones() {
    const Master::Master* master = pro_->links().master;
    for (size_t i = 0; i < fallingRainbowStones.size(); ++i) {
        for (size_t j = 0; j < fallingRainbowStones[i].size(); ++j) {
            const auto place =
                master && master->rainbowStone ? master->rainbowStone->getPlace(i, j) : std::nullopt;
            if (!place) {
                // Without the art's drop places the stone still lies in its place, at the field's origin.
                fallingRainbowStones[i][j] = std::make_unique<FallingRainbowStone>(
                    static_cast<uint32_t>(i + 1), static_cast<uint32_t>(j), 0, 0);
                continue;
            }
            // The art numbers its places from 1; the stone table of the player state counts them from 0,
            // so a stone carries its index in the id-sorted list, not the art's number.
            fallingRainbowStones[i][j] = std::make_unique<FallingRainbowStone>(
                place->areaNo, static_cast<uint32_t>(j), place->x, place->y);
        }
    }
}

void FieldManager::playRainbowStones() {
    for (auto& row : fallingRainbowStones) {
        for (auto& stone : row) stone->playLoop();
    }
}

}  // namespace tovinka::data
