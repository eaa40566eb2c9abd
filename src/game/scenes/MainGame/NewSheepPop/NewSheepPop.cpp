/*
 * Shows the newly arrived sheep in a scrolling list. The constructor swaps the art's placeholder
 * for a real ScrollContainer; initialize then fills that list with rows and has it laid out, and
 * playLoop and dispose pass on to it. If the art has no placeholder, there is no list and these
 * steps are skipped.
 */
#include "scenes/MainGame/NewSheepPop/NewSheepPop.h"

#include <algorithm>

#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/MainGame/NewSheepPop/NewSheepListContent.h"
#include "scenes/MainGame/NewSheepPop/ScrollContainer.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::NewSheepPop {

NewSheepPop::NewSheepPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setX(320);
    setY(560);
    background = getChildAs<platform::MovieClip>("background");
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    // The art only marks where the list goes; the list is a class of its own.
    if (auto placed = getChildByName("scrollContainer")) {
        scrollContainer = std::make_shared<ScrollContainer>();
        scrollContainer->setName("scrollContainer");
        scrollContainer->setX(placed->x());
        scrollContainer->setY(placed->y());
        // Inserting at the placeholder's index before removing it keeps the list at the same
        // depth: with the placeholder at 2, the list takes 2 and the placeholder moves to 3 and
        // goes.
        addChildAt(scrollContainer, getChildIndex(placed.get()));
        removeChild(placed.get());
    }
    registerButtons({closeButton, scrollContainer});
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) {
        playSE("BUTTON");
        close();
    });
}

void NewSheepPop::initialize(std::vector<Row>& rows) {
    if (!scrollContainer) return;
    scrollContainer->resetContents();
    // The sort is stable, so equal kinds keep their given order: (3, 1), (7, 2), (3, 4) becomes
    // (7, 2), (3, 1), (3, 4).
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a[0] > b[0]; });
    for (const auto& [sheepNo, areaNo] : rows) {
        auto row = std::make_shared<NewSheepListContent>(services->master);
        row->initialize(sheepNo, areaNo);
        scrollContainer->contents.push_back(row);
    }
    // Two rows get two empty ones; four or more get none.
    while (scrollContainer->contents.size() < MIN_ROWS) {
        scrollContainer->contents.push_back(std::make_shared<NewSheepListContent>(services->master, true));
    }
    scrollContainer->makeList();
}

void NewSheepPop::didAppear() {
    BasePopUp::didAppear();
    playSE("NEW_SHEEP_POP");
}

void NewSheepPop::playLoop() {
    BasePopUp::playLoop();
    if (scrollContainer) scrollContainer->playLoop();
}

void NewSheepPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    if (scrollContainer) scrollContainer->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::NewSheepPop
