#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tovinka {
class Pro;
}
namespace tovinka::data {
class Sheep;
}

namespace tovinka::scenes::MainGame {

// Lands the sheep of the player state's three arrival queues on the farm, one at a time on one shared
// frame counter: new kinds (with a camera glide each, then their popup), mixed sheep (with a glide) and
// returning sheep. Every queue is a stack. An entry leaves its queue only once it stands on the field;
// when the field has no room for it, that queue ends for this visit and keeps the entry saved.
class SheepArrivals {
public:
    static constexpr uint32_t START_INTERVAL = 10;
    static constexpr uint32_t NEW_SHEEP_INTERVAL = 15;
    static constexpr uint32_t OTHER_INTERVAL = 5;
    static constexpr uint32_t LAND_ON_DELAY = 8;
    // A [sheep kind, pasture] pair of the new-sheep popup.
    using Row = std::array<uint32_t, 2>;

    // What the arrivals need of the farm screen.
    class IFStage {
    public:
        virtual ~IFStage() = default;
        // The master knows the kind.
        virtual bool isKnownSheep(uint32_t sheepNo) const = 0;
        // Some popup of the screen is showing.
        virtual bool isShowingPopup() const = 0;
        // An idle-bonus or a new-sheep popup exists: returning sheep wait.
        virtual bool holdsReturningSheep() const = 0;
        // Places a sheep through the field model; null when it found no room.
        virtual data::Sheep* placeSheep(uint32_t sheepNo, bool isGrown, bool showLandOnEffect, uint32_t landOnDelay) = 0;
        // A sheep has landed: the sound, and the camera glide when asked.
        virtual void sheepLanded(data::Sheep& sheep, bool glide) = 0;
        // The new kinds are all placed: their popup, with the rows of this visit.
        virtual void showNewSheepPop(std::vector<Row>& rows) = 0;
        // The camera takes touches or not.
        virtual void setCameraTouch(bool enabled) = 0;
    };

    SheepArrivals(Pro& pro, IFStage& stage);

    // Prepares the queues: entries of unknown kinds dropped, new kinds sorted to land the lowest first, mixed sheep moved behind them as
    // returning sheep, the guard on while new kinds wait.
    void makeAddSheepList();
    // Nothing arrives in this visit (the farm is over its capacity).
    void markAllDone();
    // The three queue steps of one frame: new kinds, mixed sheep, returning sheep.
    void playLoop();
    // The new-sheep popup has closed: the new kinds are done and the camera takes touches again.
    void newSheepPopClosed();
    // Lets the returning queue run again (it ends at its next due frame when empty).
    void reopenReturningSheep();
    // Leaving the farm: every returning record is put on the field at once, with its own grown flag;
    // records that find no place stay queued.
    // place puts one sheep on the field (number, grown flag) without a landing; false when it found no room.
    static void flushReturningSheep(Pro& pro, const std::function<bool(uint32_t, bool)>& place);

    // Buttons and camera hold while new kinds wait for their popup.
    bool isGuardButton() const { return !isFinishedAddNewSheep; }
    bool isAllFinished() const { return isFinishedAddNewSheep && isFinishedAddMixedSheep && isFinishedAddSheep; }

    bool isFinishedAddNewSheep = false;
    bool isFinishedAddMixedSheep = false;
    bool isFinishedAddSheep = false;
    uint32_t addSheepInterval = START_INTERVAL;
    std::vector<Row> addedNewSheepInfo;

private:
    void addNewSheepPlayLoop();
    void addMixedSheepPlayLoop();
    void addSheepPlayLoop();
    // Counts up to the limit; true (and back to 0) when a step is due.
    bool isDue(uint32_t limit);
    void recordNewKind(const data::Sheep& sheep);
    void dropUnknownKinds();

    Pro& pro;
    IFStage& stage;
    // The new-sheep popup is asked for and has not closed yet.
    bool isWaitingNewSheepPop = false;
};

}  // namespace tovinka::scenes::MainGame
