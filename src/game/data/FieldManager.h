#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/FieldMapData.h"
#include "data/Map.h"
#include "data/PositionRange.h"
#include "data/SheepData.h"
#include "data/SheepHandle.h"
#include "data/WoolData.h"
#include "data/WoolStorage.h"
#include "lib/delay/DelayProvider.h"
#include "scenes/IFMoneyAndStoneChangedCallback.h"
#include "scenes/IFRainbowStonePopCallback.h"
#include "system/SaveValue.h"

namespace tovinka {
class Pro;
}

namespace tovinka::data {

namespace Master {
class Master;
}
class AirshipArea;
class Area;
class BoatArea;
class FactoryArea;
class FirstArea;
class IFFieldScene;
class IFFieldView;
class IFFieldViewFactory;
class IFMapUnlockButton;
class FallingRainbowStone;
class FieldFacility;
class IFAreaGimmick;
class Sheep;
class StandardFactory;
class Wool;

// The farm field model: owns the tile grid, the five pastures, the factory district and every sheep on
// the field, and runs one field frame per display frame, with or without views attached.
//
// The operations are split by concern over several sources: FieldManager.cpp (grid, frame, views,
// lookups), FieldManagerArrivals.cpp (sheep arrivals and moves, the restore of the saved field and its
// save rows) and FieldManagerProduction.cpp (tokens, sales and unlocking).
class FieldManager : public scenes::IFMoneyAndStoneChangedCallback, public scenes::IFRainbowStonePopCallback {
public:
    static constexpr double MAP_BOX_SIZE = 50;
    // The highest row and column index of the grid (119 rows, 125 columns).
    static constexpr int32_t MAP_VERTICAL = 118;
    static constexpr int32_t MAP_HORIZONTAL = 124;

    // Builds the pastures and the district and registers with the player state for money, stone and
    // stone-drop notices.
    explicit FieldManager(Pro& pro);
    // Unregisters, so that a rebuilt game manager leaves no stale observer behind.
    ~FieldManager() override;
    FieldManager(const FieldManager&) = delete;
    FieldManager& operator=(const FieldManager&) = delete;

    // ---- grid, frame and views (FieldManager.cpp) ----

    // Builds the grid, prepares the pastures and the district, then restores the saved field.
    void initialize();
    // One field frame: queued commands, delays, pastures, (workshops,) the zoom gate, sheep, (tokens,)
    // then the views' frame.
    void playLoop();
    // Queues a command for the start of the next field frame; every queued command runs, in order.
    void interruptProcess(std::function<void()> command);
    // Attaches the views: the root clip, the farm scene (for its zoom state, may be null) and the
    // factory of sprites. Existing tufts and sheep get sprites; nothing of the simulation changes.
    void setClips(IFFieldView& field, IFFieldScene* gameScene, IFFieldViewFactory& factory);
    // Detaches them; the model goes on unchanged.
    void removeClips();

    // The grid from the field map and the saved levels (makeMapTable), or a given grid (fixtures).
    void makeMapTable();
    void loadMapTable(FieldMapData::Cells cells);
    // The cell at row v, column h; a log line and null outside the grid. Movers ask for cells on every
    // step, so the lookup is inline.
    Map* getMapFrom(int32_t v, int32_t h) {
        if (v >= 0 && h >= 0 && static_cast<size_t>(v) < mapTable.size()) {
            auto& row = mapTable[static_cast<size_t>(v)];
            if (static_cast<size_t>(h) < row.size()) return &row[static_cast<size_t>(h)];
        }
        return outsideGrid(v, h);
    }
    // Up to 50 draws inside the range; the first cell without the excluded bits, or null.
    Map* getRandomPositionIn(const PositionRange& area, uint32_t excludeAttributes);
    // Applies the unlock change of pasture 1 to 5 or the district (6) at that level; false without one.
    bool overwriteMapTable(uint32_t areaNo, int32_t level);
    // Re-applies the player state's level to pasture 1 to 5, or to the district.
    void updateArea(uint32_t areaNo);
    void updateFactoryArea();
    // Pasture 1 to 5; null for any other number.
    Area* getAreaFromNo(uint32_t no) const;

    Pro& pro() const { return *pro_; }
    const Master::Master* master() const;
    // The sprite factory while views are attached, else null.
    IFFieldViewFactory* viewFactory() const { return viewFactory_; }
    size_t mapRows() const { return mapTable.size(); }
    size_t mapColumns() const { return mapTable.empty() ? 0 : mapTable[0].size(); }

    // ---- sheep arrivals, moves, restore and save rows (FieldManagerArrivals.cpp) ----

    // Places a new sheep on a free feeding cell of the first pasture with room and lets it graze (a
    // grown one heads for the nearest exit at once). With views attached its sprite comes at once or
    // landOnDelay frames later (the landing animation with showLandOnEffect). Null, with a log line,
    // when every pasture is full or no free cell turned up.
    Sheep* addSheep(uint32_t sheepNo, bool isGrown, bool showLandOnEffect = false, uint32_t landOnDelay = 0);
    // Takes the sheep off the field for good: off the grid, out of its pasture and of its shed or vehicle,
    // sprite gone, sales recomputed; every handle to it goes stale. A sheep not on the field: a log line.
    void removeSheep(Sheep& sheep);
    // Moves up to toMixCount sheep of that kind to the mix room's cage (the waiting mixed kinds, then
    // the waiting new kinds, then the returning sheep, then the field, each from its end), then up to
    // toFieldCount back to the returning queue (from the cage, the mix machine, the mix ball).
    void moveSheep(uint32_t no, uint32_t toFieldCount, uint32_t toMixCount);
    // Rebuilds a saved sheep where it was: on its cell (its arrival hook runs), in its shed (hidden) or
    // in its vehicle. A damaged record, or one whose cell another sheep already holds, is re-placed in a
    // pasture with a log line; one of an unknown kind is dropped with a log line. Once the farm is full
    // the sheep joins the returning queue instead (null then), so that the farm scene's over-capacity
    // list lets the player cage the surplus: no sheep record is lost.
    Sheep* restoreFromSheepData(const SheepData& record);
    // Rebuilds a saved token on its cell (its arrival hook runs; for a token on the road, with its first
    // step), or sells it at once when it was in a workshop or at the electric train; parked and damaged
    // records are not rebuilt (the latter with a log line). Each rebuilt token is a new one.
    void restoreFromWoolData(const WoolData& record);
    // A handle to a sheep on the field, and the sheep it names: null once the sheep has been removed.
    SheepHandle handleOf(const Sheep& sheep) const;
    Sheep* sheepFrom(SheepHandle handle) const;
    // The vehicle numbered 201 to 504 of an open pasture; null for any other number.
    IFAreaGimmick* getGimmickFromNo(uint32_t vehicleNo) const;
    // The save rows of the field's sheep (ten values each).
    system::SaveList sheepSaveRows() const;

    // ---- tokens, workshops, sales and unlocking (FieldManagerProduction.cpp) ----

    struct Point {
        double x;
        double y;
        bool operator==(const Point&) const = default;
    };
    // A camera position and scale.
    struct Focus {
        double x;
        double y;
        double scale;
        bool operator==(const Focus&) const = default;
    };
    static constexpr size_t FACTORY_COUNT = 9;

    // A parked token from the pool, else a new one on cell (0, 0) (not registered there); with views
    // attached it gets a fresh sprite. The caller readies and places it.
    Wool& getReusableWool();
    // A new token on cell (0, 0) (not registered there), appended to allWools; with views attached it
    // gets its sprite.
    Wool& createWool();
    // Workshop 31 to 39; null for any other number.
    StandardFactory* factoryFromNo(uint32_t factoryNo) const;
    // Shed 11 to 15, wool factory 21 to 25 or workshop 31 to 39 (pastures in the order first to
    // airship); null for any other number.
    FieldFacility* getFacilityFromNo(uint32_t facilityNo) const;
    // Re-applies the player state's level and grade to workshop 31 to 39 (attaching its clips while
    // views are attached); any other number does nothing.
    void updateFactory(uint32_t factoryNo);
    // The hooks of the road: a pasture's distribute cell, the lanes' cash and hide cells.
    void arrivedWoolFactoryDistributePointCallback(Wool& wool, Map& map);
    void arrivedWoolFactoryCashPointCallback(FieldObject* object, Map* map);
    void arrivedWoolFactoryHidePointCallback(FieldObject* object, Map* map);
    // Pasture 1 to 5 or workshop 31 to 39 reaches that level; any other number is refused with a log
    // line. Money is the caller's: the farm scene charges first and calls this only on success.
    void unlockFacility(uint32_t facilityNo, uint32_t level);
    // Rebuilds the unlock buttons on the map (views attached only), and refreshes their marks.
    void updateMapUnlockButton();
    void refreshUnlockButtons();
    // Field-clip position of a facility's unlock button; none (and a log line) for the district.
    std::optional<Point> unlockButtonPos(uint32_t facilityNo, uint32_t nextLevel) const;
    // Camera position showing a facility at a level (0: just offered); none for an unknown number.
    std::optional<Focus> unlockFocusPos(uint32_t facilityNo, uint32_t nextLevel) const;
    // Camera position showing a landmark; (0, 0, 1) for an unknown number.
    Focus unlockFocusDecoPos(uint32_t decoNo) const;
    // A landmark was won or graded: the pastures' landmark parts, then the field's landmark clip.
    void updateDeco();
    void updateUnlockMap();
    // The save rows of every token, pooled ones included.
    system::SaveList woolSaveRows() const;
    void moneyAndStoneChangedCallback() override;
    void rainbowStoneChangedCallback() override;

private:
    // Where the tokens live; made before the list that owns them and gone after it.
    WoolStorage woolStorage;

public:
    // Every token ever made, in creation order, pooled ones included; the list never shrinks.
    std::vector<WoolStorage::Handle> allWools;
    // The nine workshops, socks to coat.
    std::array<std::unique_ptr<StandardFactory>, FACTORY_COUNT> factoryList;
    std::vector<Map*> woolCashPoints;
    std::vector<Map*> woolHidePoints;
    // The unlock buttons on the map while views are attached, the pasture's first.
    std::vector<std::shared_ptr<IFMapUnlockButton>> unlockButtons;
    // The stone places, [pasture number − 1][place 0 to 9].
    std::array<std::array<std::unique_ptr<FallingRainbowStone>, 10>, 5> fallingRainbowStones;
    // Logs every sale with its price (the developer's trace of the money road).
    bool logEachSale = true;

    // ---- state ----

    // The model's own delays: landings, processing and the workshop clips.
    lib::delay::DelayProvider delayProvider;
    // Every sheep on the field, in arrival order.
    std::vector<std::unique_ptr<Sheep>> allSheep;

    std::unique_ptr<FirstArea> firstArea;
    std::unique_ptr<Area> trainArea;
    std::unique_ptr<Area> miningArea;
    std::unique_ptr<BoatArea> boatArea;
    std::unique_ptr<AirshipArea> airshipArea;
    // The five pastures in the order first, train, mining, boat, airship.
    std::array<Area*, 5> areaList{};
    std::unique_ptr<FactoryArea> factoryArea;

    IFFieldView* mcField = nullptr;
    bool hasClip = false;
    // Passed to every sheep's frame; false lets the sprites count frames without redrawing.
    bool enableSheepAnimation = true;
    bool enableWoolAnimation = true;
    // The farm scene records a pasture that became unlockable.
    std::function<void(uint32_t facilityNo)> newFacilityUnlockableCallback;

private:
    // The text of the latest sale line.
    std::string saleLine_;
    // Sends a grown sheep to the nearest exit of its pasture's feeding zone.
    void sheepGrowUpFinishedCallback(Sheep& sheep);
    // The first pasture, in areaList order, with fewer sheep than its capacity; null when all are full.
    Area* findNotFullArea() const;
    // Gives the sheep its serial and growth hook, appends it to allSheep, registers it on its cell and
    // lets the pasture take it.
    Sheep& adoptSheep(std::unique_ptr<Sheep> sheep, Area& area);
    // A new standing sheep on that cell of that pasture, adopted; a grown one heads for an exit.
    Sheep& createSheepOn(Map& tile, Area& area, uint32_t sheepNo, bool isGrown);
    // A free feeding cell of the pasture (up to 50 searches of 50 draws), null when none turned up.
    Map* findLandingTile(const Area& area);
    // The sheep's sprite with views attached, with the landing animation when asked.
    void landSheep(Sheep& sheep, bool showLandOnEffect);
    // How a saved sheep comes back: where it was, afresh on a free cell of a pasture (its holder, cell
    // or pasture is unsound), or not at all (a duplicate record).
    // Rebuilds the loaded sheep, then the loaded tokens, each list up to its limit of FieldSaveLimits.
    void restoreSavedField();
    // Room for the token pool and the delays the field's frame makes, taken before the first frame so
    // that a running farm does not allocate when its load peaks.
    void reservePools();
    enum class SheepPlacement { SAVED, FRESH };
    // The record's pasture when it is open; else the first with room (or the first pasture).
    Area& restoreAreaOf(const SheepData& record);
    SheepPlacement checkSheepRecord(const SheepData& record, const Area& area);
    // Whether the field holds as many sheep as all its pastures together take.
    bool isFarmFull() const;
    // A fresh cell for a restored sheep: in its own pasture while it has room and in the first pasture
    // with room, in the order asked; else the returning queue (null then). Never lost.
    Sheep* placeRestoredSheep(const SheepData& record, Area& ownArea, bool ownPastureFirst);
    // Clears what a token record names that does not exist; false when it cannot stand for a token.
    bool checkWoolRecord(WoolData& record) const;
    // The cells of the trains' platforms (hide and entry of each), where no sheep is restored.
    bool isPlatformTile(uint32_t v, uint32_t h) const;
    // The production road's share of construction, start-up, the frame and the views
    // (FieldManagerProduction.cpp).
    void createFactories();
    void createRainbowStones();
    void initializeFactories();
    void wireCashAndHidePoints();
    void playFactories();
    void playWools();
    void playRainbowStones();
    void attachFactoryClips(StandardFactory& factory);
    void attachWoolView(Wool& wool);
    void attachProductionViews();
    void detachProductionViews();
    void addUnlockButton(uint32_t facilityNo, uint32_t nextLevel);
    void runInterruptProcesses();
    // The log line of a lookup outside the grid; null.
    Map* outsideGrid(int32_t v, int32_t h) const;
    // Gives a sheep its sprite on the sheep layer while views are attached.
    void attachSheepView(Sheep& sheep);
    void detachSheepView(Sheep& sheep);

    Pro* pro_;
    // The serial of the next sheep made; handles name sheep by it.
    uint64_t nextSheepSerial = 1;
    // The round-robin position of the routing; starts at 0 in every run.
    int32_t nextEntryFactoryIndex = 0;
    IFFieldScene* gameScene = nullptr;
    IFFieldViewFactory* viewFactory_ = nullptr;
    FieldMapData::Cells mapTable;
    std::vector<std::function<void()>> interruptProcesses;
    std::vector<std::function<void()>> runningProcesses;
};

}  // namespace tovinka::data
