/*
 * Lets the player shift sheep between two columns and hands the result to the owner. Opening in a
 * mode builds sheepNoList, one record for each kind, from the player state and the field, and then
 * one row widget for each record. An arrow tap changes only that table, after which calculate
 * derives the totals and the full flag, refreshList rewrites the rows and refreshUI the board and
 * buttons, in that order because the later steps read what the earlier ones set. Execute passes
 * the table to the callback and closes; cancel closes without calling it.
 */
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"

#include <algorithm>

#include "Pro.h"
#include "common/ArtSlot.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/SheepMaster.h"
#include "data/Sheep.h"
#include "lib/PopUp/PopUpProvider.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/SheepMoveListPop/ScrollContainer.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListContent.h"
#include "scenes/PictureBook/PictureBookPop.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common::SheepMoveListPop {

using platform::Log;

namespace {

constexpr double STAGE_CENTRE_X = platform::Stage::DESIGN_WIDTH / 2.0;
constexpr double STAGE_CENTRE_Y = platform::Stage::DESIGN_HEIGHT / 2.0;

}  // namespace

SheepMoveListPop::SheepMoveListPop(const common::Services& services)
    : BasePopUp(services), scrollContainer(std::make_shared<ScrollContainer>()) {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepMoveListPop.SheepMoveListPop");
    setX(STAGE_CENTRE_X);
    setY(STAGE_CENTRE_Y);
    common::ArtSlot::fill(*this, "scrollContainer", scrollContainer, logName());
    outerFrame = ArtPart::clip(this, "outerFrame", logName());
    pictureBookButton = ArtPart::clip(this, "pictureBookButton", logName());
    sheepCountBoard = ArtPart::clip(this, "sheepCountBoard", logName());
    capacityOverLabel = ArtPart::clip(this, "capacityOverLabel", logName());
    cancelButton = ArtPart::clip(this, "cancelButton", logName());
    executeButton = ArtPart::clip(this, "executeButton", logName());
    whiteBackground = ArtPart::clip(this, "whiteBackground", logName());
    blurBackground = ArtPart::clip(this, "blurBackground", logName());
    // The picture book shows above the list: its presenter works in stage coordinates.
    popUpLayer = std::make_shared<platform::MovieClip>();
    // Cancels the popup's own offset, so that (0, 0) in this layer falls on the stage's origin.
    popUpLayer->setX(-STAGE_CENTRE_X);
    popUpLayer->setY(-STAGE_CENTRE_Y);
    addChild(popUpLayer);
    popUpProvider = std::make_unique<lib::PopUp::PopUpProvider>(popUpLayer.get());
    auto& clicks = services.clickManager;
    clicks.addEventListener(pictureBookButton, [this](platform::MouseEvent&) { tapPictureBookButton(); });
    clicks.addEventListener(cancelButton, [this](platform::MouseEvent&) { tapCancelButton(); });
    clicks.addEventListener(executeButton, [this](platform::MouseEvent&) { tapExecuteButton(); });
    adjustUI();
    registerButtons({cancelButton, executeButton, pictureBookButton, scrollContainer});
}

SheepMoveListPop::~SheepMoveListPop() = default;

void SheepMoveListPop::initializeForCage() {
    build(MODE_MOVE_CAGE);
}

void SheepMoveListPop::initializeForCapacityOver() {
    build(MODE_CAPACITY_OVER);
}

void SheepMoveListPop::initializeForMix() {
    build(MODE_MIX_RETURN);
}

// The order of the last steps matters: checkWayOut needs the totals from calculate, the rows need
// isCapacityFull, and refreshUI reads isTrapped to decide whether cancel shows.
void SheepMoveListPop::build(const std::string& newMode) {
    mode = newMode;
    // Starting from an empty table drops the counts and moves of an earlier opening, which
    // addToLevelList would otherwise add to.
    sheepNoList.clear();
    const Pro* pro = &services->pro;
    if (mode == MODE_MIX_RETURN) {
        for (const auto& sheep : pro->sheepLists().records(SheepLists::Place::MixMachine))
            addToLevelList(sheep.no, 1, 0);
        for (const auto& sheep : pro->sheepLists().records(SheepLists::Place::MixBall))
            addToLevelList(sheep.no, 1, 0);
    } else {
        if (const auto* field = services->gameManager.fieldManager.get()) {
            for (const auto& sheep : field->allSheep) addToLevelList(sheep->no, 1, 0);
        }
        for (const auto& sheep : pro->sheepLists().records(SheepLists::Place::Waiting))
            addToLevelList(sheep.no, 1, 0);
        for (const uint32_t no : pro->sheepLists().kinds(SheepLists::Arrival::NewKind))
            addToLevelList(no, 1, 0);
        // Mixed sheep waiting to land count on the farm, so they must be movable too.
        for (const uint32_t no : pro->sheepLists().kinds(SheepLists::Arrival::MixedKind))
            addToLevelList(no, 1, 0);
    }
    const bool mix = mode == MODE_MIX_RETURN;
    outerFrame->gotoAndStop(mix ? "return" : "list");
    useBackground(!mix);
    calculate();
    checkWayOut();
    makeList();
    refreshUI();
}

// Keeps just one of the two backgrounds as a child and puts it at index 0, behind everything else.
// The chosen one is also what bgLayer returns.
void SheepMoveListPop::useBackground(bool blur) {
    background = blur ? blurBackground : whiteBackground;
    const auto& other = blur ? whiteBackground : blurBackground;
    if (other->parent()) other->parent()->removeChild(other.get());
    addChildAt(background, 0);
}

// Returns a pointer into the table, or null when the kind has no record. It must not be kept
// across an insertion or the sort in makeList, which can move the records.
std::vector<uint32_t>* SheepMoveListPop::rowOf(uint32_t kind) {
    for (auto& row : sheepNoList) {
        if (row[KIND] == kind) return &row;
    }
    return nullptr;
}

// Merges sheep of one kind into one record: three calls for kind 4 with left 1 leave {4, 3, 0, 0,
// 0}. A number outside 1 to MAX_SHEEP_NO is logged and skipped, so the table holds only kinds
// within that range.
void SheepMoveListPop::addToLevelList(uint32_t kind, uint32_t left, uint32_t right) {
    if (kind < 1 || kind > data::Master::SheepMaster::MAX_SHEEP_NO) {
        Log::write(logName() + ": no kind " + std::to_string(kind) + "; the sheep gets no row");
        return;
    }
    if (auto* row = rowOf(kind)) {
        (*row)[LEFT] += left;
        (*row)[RIGHT] += right;
        return;
    }
    sheepNoList.push_back({kind, left, right, 0, 0});
}

// Finds the lowest farm count that the rows allow, by assuming that the whole left column is moved
// out. With 30 sheep, a capacity of 20 and 8 of them in rows, the least is 22, so the popup is
// trapped. It runs before any move, when totalCount is still the plain farm count.
void SheepMoveListPop::checkWayOut() {
    isTrapped = false;
    if (mode != MODE_CAPACITY_OVER) return;
    int64_t movable = 0;
    for (const auto& row : sheepNoList) movable += row[LEFT];
    const int64_t least = totalCount() - movable;
    if (least <= static_cast<int64_t>(capacityCount())) return;
    isTrapped = true;
    Log::write(logName() + ": the rows cannot bring the farm within its capacity (" + std::to_string(least) + " of " +
               std::to_string(capacityCount()) + " at least); cancel stays open");
}

// Records net moves: a step to the right first undoes an earlier one to the left, so MOVED_LEFT
// and MOVED_RIGHT are never both above zero. From a left count of 3, two taps right and one left
// give left 2, right 1 and MOVED_RIGHT 1. With nothing on the left the table stays as it is.
void SheepMoveListPop::tapRightButtonCallback(uint32_t kind) {
    if (auto* row = rowOf(kind); row && (*row)[LEFT] > 0) {
        --(*row)[LEFT];
        ++(*row)[RIGHT];
        if ((*row)[MOVED_LEFT] > 0) --(*row)[MOVED_LEFT];
        else ++(*row)[MOVED_RIGHT];
    }
    calculate();
    refreshList();
    refreshUI();
}

// Mirrors the right-hand move: it takes back a recorded step to the right before counting one to
// the left, and does nothing to the table when the right column is empty.
void SheepMoveListPop::tapLeftButtonCallback(uint32_t kind) {
    if (auto* row = rowOf(kind); row && (*row)[RIGHT] > 0) {
        --(*row)[RIGHT];
        ++(*row)[LEFT];
        if ((*row)[MOVED_RIGHT] > 0) --(*row)[MOVED_RIGHT];
        else ++(*row)[MOVED_LEFT];
    }
    calculate();
    refreshList();
    refreshUI();
}

// Rebuilds the totals from the whole table instead of adjusting them tap by tap. The farm is the
// left column in the cage modes and the right one in the mix mode, so the same move counts as plus
// in one and as minus in the other.
void SheepMoveListPop::calculate() {
    changeTotal = plusTotal = minusTotal = 0;
    const bool mix = mode == MODE_MIX_RETURN;
    for (const auto& row : sheepNoList) {
        changeTotal += row[MOVED_LEFT] + row[MOVED_RIGHT];
        plusTotal += mix ? row[MOVED_RIGHT] : row[MOVED_LEFT];
        minusTotal += mix ? row[MOVED_LEFT] : row[MOVED_RIGHT];
    }
    // Signed: over capacity the remaining room is negative, and the farm counts as full then.
    const Pro& pro = services->pro;
    const int64_t room = static_cast<int64_t>(pro.totalSheepCapacity()) - pro.totalSheepCount();
    // With a capacity of 10 and 12 sheep the room is -2. After two are moved out, -2 >= -2 still
    // means full; a third makes it -3 and opens one place.
    isCapacityFull = static_cast<int64_t>(plusTotal) - static_cast<int64_t>(minusTotal) >= room;
}

int64_t SheepMoveListPop::totalCount() const {
    // Held as a signed 64-bit value, so that subtracting minusTotal cannot wrap around as unsigned
    // arithmetic would.
    const int64_t farm = services->pro.totalSheepCount();
    return farm + plusTotal - minusTotal;
}

uint32_t SheepMoveListPop::capacityCount() const {
    return services->pro.totalSheepCapacity();
}

// How many sheep must still leave before the farm fits, and 0 when it already does: 12 planned for
// a capacity of 10 gives 2, 9 gives 0.
uint32_t SheepMoveListPop::remainingMoveCount() const {
    return static_cast<uint32_t>(std::max<int64_t>(0, totalCount() - capacityCount()));
}

// In the over mode fitting the capacity is enough, even with no move made; the other modes also
// need at least one net move, so tapping right and then left again disables execute.
bool SheepMoveListPop::canExecute() const {
    if (mode == MODE_CAPACITY_OVER) return remainingMoveCount() == 0;
    return changeTotal > 0 && remainingMoveCount() == 0;
}

// At exactly the capacity, say 10 of 10, the over mode shows the normal colour because its goal is
// met, while the other modes show the full colour because no more sheep can come in.
uint32_t SheepMoveListPop::color() const {
    if (mode == MODE_CAPACITY_OVER) return remainingMoveCount() == 0 ? TEXT_COLOR : FULL_COLOR;
    return isCapacityFull ? FULL_COLOR : TEXT_COLOR;
}

const std::vector<std::shared_ptr<SheepMoveListContent>>& SheepMoveListPop::rows() const {
    return scrollContainer->contents;
}

// Pairs widget i with record i, which refreshList relies on, so the sort must come before the
// widgets are made and the table must keep its order afterwards. The rows are filled before the
// container reads their heights for the layout.
void SheepMoveListPop::makeList() {
    std::stable_sort(sheepNoList.begin(), sheepNoList.end(),
                     [](const auto& a, const auto& b) { return a[KIND] < b[KIND]; });
    scrollContainer->resetContents();
    for (size_t i = 0; i < sheepNoList.size(); ++i) {
        auto row = std::make_shared<SheepMoveListContent>(*services);
        row->setName("row" + std::to_string(i));
        row->tapRightButtonCallback = [this](uint32_t kind) { tapRightButtonCallback(kind); };
        row->tapLeftButtonCallback = [this](uint32_t kind) { tapLeftButtonCallback(kind); };
        scrollContainer->contents.push_back(row);
    }
    refreshList();
    scrollContainer->makeList();
}

void SheepMoveListPop::refreshList() {
    const auto& contents = scrollContainer->contents;
    for (size_t i = 0; i < contents.size() && i < sheepNoList.size(); ++i) {
        const auto& row = sheepNoList[i];
        contents[i]->initialize(row[KIND], row[LEFT], row[RIGHT], isCapacityFull, mode);
    }
}

void SheepMoveListPop::refreshUI() {
    const bool over = mode == MODE_CAPACITY_OVER;
    const std::string face = mode == MODE_MIX_RETURN ? "return_" : "move_";
    executeButton->gotoAndStop(face + (canExecute() ? "enable" : "disable"));
    const bool withCancel = !over || isTrapped;
    // Both constants are stage positions, while the button lies inside a popup placed at the stage
    // centre, so the centre is subtracted.
    executeButton->setX((withCancel ? EXECUTE_STAGE_X : EXECUTE_STAGE_X_ALONE) - STAGE_CENTRE_X);
    cancelButton->setVisible(withCancel);
    capacityOverLabel->setVisible(over);
    const uint32_t paint = color();
    const auto write = [paint](const platform::DisplayObjectContainer* holder, const char* name,
                               const std::string& value) {
        // A missing holder or field gives null here and is skipped, so art without one of these
        // texts still works.
        auto* field = holder ? dynamic_cast<platform::TextField*>(holder->getChildByName(name).get()) : nullptr;
        if (!field) return;
        auto format = field->defaultTextFormat();
        format.color = paint;
        field->setDefaultTextFormat(format);
        // An empty value writes the field's present text back after the new format is set; this is
        // how separateText changes colour but keeps its wording.
        field->setText(value.empty() ? field->text() : value);
    };
    const auto mc = sheepCountBoard->getChildAs<platform::MovieClip>("mc");
    write(mc.get(), "countText", std::to_string(totalCount()));
    write(mc.get(), "separateText", "");
    write(mc.get(), "capacityText", std::to_string(capacityCount()));
    write(capacityOverLabel.get(), "countText", std::to_string(remainingMoveCount()));
}

// Shifts the parts relative to where they stand, so a second call would move them again; the
// constructor makes the one call needed. The label moves by half: an adjY of 40 raises the board
// by 40 and the label by 20.
void SheepMoveListPop::adjustUI() {
    const double adjY = services->adjY;
    pictureBookButton->setY(pictureBookButton->y() - adjY);
    sheepCountBoard->setY(sheepCountBoard->y() - adjY);
    capacityOverLabel->setY(capacityOverLabel->y() - adjY / 2);
}

void SheepMoveListPop::playLoop() {
    BasePopUp::playLoop();
    scrollContainer->playLoop();
    popUpProvider->playLoop();
    if (pictureBookPop) pictureBookPop->playLoop();
}

void SheepMoveListPop::willAppear() {
    BasePopUp::willAppear();
    // Each opening starts at the top of the list, wherever an earlier one was left scrolled.
    scrollContainer->resetScrollPosition();
    pictureBookButton->gotoAndStop("hidden");
    pictureBookButton->setVisible(false);
    sheepCountBoard->gotoAndStop("init");
}

void SheepMoveListPop::didAppear() {
    BasePopUp::didAppear();
    // The base made every row button tappable again; the rows know which must stay off.
    refreshList();
    pictureBookButton->setVisible(true);
    pictureBookButton->gotoAndPlay("show");
    sheepCountBoard->gotoAndPlay("show");
}

void SheepMoveListPop::close() {
    BasePopUp::close();
    // playLoop goes on stepping the rows without asking whether the popup is closing, so a hold
    // left on could still move sheep after the table was handed over.
    scrollContainer->endHolds();
}

// Tests canExecute itself and does not rely on the button's disabled face. isExecuted is set
// before the callback and close, so code run by either already sees the outcome. The table passed
// on also contains kinds that were not moved.
void SheepMoveListPop::tapExecuteButton() {
    if (shouldClose() || !canExecute()) return;
    isExecuted = true;
    playSE("IN_CAGE");
    if (tapMoveButtonCallback) tapMoveButtonCallback(sheepNoList);
    sheepCountBoard->gotoAndPlay("hide");
    close();
}

void SheepMoveListPop::tapCancelButton() {
    // In the over mode the cancel button is hidden unless the popup is trapped, and a tap that
    // still arrives then is ignored.
    if (shouldClose() || !cancelButton->visible()) return;
    playSE("CANCEL");
    sheepCountBoard->gotoAndPlay("hide");
    isExecuted = false;
    close();
}

void SheepMoveListPop::tapPictureBookButton() {
    if (shouldClose()) return;
    playSE("BUTTON");
    // Created on the first tap and reused afterwards; initialize runs before every showing.
    if (!pictureBookPop) pictureBookPop = std::make_shared<PictureBook::PictureBookPop>(*services);
    pictureBookPop->initialize();
    popUpProvider->show(pictureBookPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void SheepMoveListPop::dispose() {
    // The owner's callback goes first, so nothing can reach the owner while the parts are being
    // taken down.
    tapMoveButtonCallback = nullptr;
    services->clickManager.removeEventListenerAll(this);
    if (pictureBookPop) pictureBookPop->dispose();
    popUpProvider->dispose();
    scrollContainer->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common::SheepMoveListPop
