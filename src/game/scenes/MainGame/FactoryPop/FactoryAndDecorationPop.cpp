/*
 * Keeps two lists side by side and shows one at a time, according to a tab index stored in the
 * player's screen state and not in this popup. Switching tabs stores the index and redraws; the
 * redraw sets the visibility of both lists and refreshes the one on view. Opening, closing and
 * child popups go through the base class, which reaches the lists through the overrides here. A
 * list whose place in the art could not be filled is dropped, so the lists are tested for null
 * before use.
 */
#include "scenes/MainGame/FactoryPop/FactoryAndDecorationPop.h"

#include "Pro.h"
#include "common/ArtSlot.h"
#include "scenes/Gacha/DecorationListPop/DecorationListPop.h"
#include "scenes/MainGame/FactoryPop/FactoryListScrollContainer2.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::MainGame::FactoryPop {

using common::ArtSlot;
using platform::MovieClip;

FactoryAndDecorationPop::FactoryAndDecorationPop(const common::Services& services)
    : FactoryPopBase(services, SYMBOL),
      factoryScrollContainer(std::make_shared<FactoryListScrollContainer2>(services)),
      decorationScrollContainer(std::make_shared<FactoryListScrollContainer2>(services)) {
    // A list that found no slot is reset to null; from then on null means that this tab has no
    // list.
    if (!ArtSlot::fill(*this, "factoryScrollContainer", factoryScrollContainer, logName())) {
        factoryScrollContainer.reset();
    }
    if (!ArtSlot::fill(*this, "decorationScrollContainer", decorationScrollContainer, logName())) {
        decorationScrollContainer.reset();
    }
    decorationListButton = getChildAs<MovieClip>("decorationListButton");
    tab = getChildAs<MovieClip>("tab");
    tapFactoryTab = getChildAs<MovieClip>("tapFactoryTab");
    tapDecorationTab = getChildAs<MovieClip>("tapDecorationTab");
    hideObject(tapFactoryTab.get());
    hideObject(tapDecorationTab.get());
    registerButtons({closeButton, factoryScrollContainer, decorationScrollContainer});
    auto& taps = services.clickManager;
    taps.addEventListener(decorationListButton, [this](platform::MouseEvent&) { tapDecorationListButton(); });
    taps.addEventListener(tapFactoryTab, [this](platform::MouseEvent&) { tapTab(FACTORY_TAB); });
    taps.addEventListener(tapDecorationTab, [this](platform::MouseEvent&) { tapTab(DECORATION_TAB); });
}

FactoryAndDecorationPop::~FactoryAndDecorationPop() = default;

void FactoryAndDecorationPop::initialize() {
    const Pro& pro = services->pro;
    if (factoryScrollContainer) {
        for (const auto& row : pro.facilities().factoryLevelData()) {
            // Level 0 marks a workshop that is not unlocked yet, so it gets no row.
            if (row.level != 0) factoryScrollContainer->addContent(row.no, rankUpHandler(false), gradeUpHandler(false));
        }
    }
    if (decorationScrollContainer) {
        // The table's size and the limit both bound the loop: 25 entries give 19 rows and 10 give
        // 10. The limit cuts by position, so the listed landmarks must come first in the table.
        // There is no level test, so landmarks at level 0 get rows too.
        for (size_t i = 0; i < pro.facilities().decorationLevelData().size() && i < LISTED_DECORATIONS; ++i) {
            decorationScrollContainer->addContent(pro.facilities().decorationLevelData()[i].no, rankUpHandler(true),
                                                  gradeUpHandler(true));
        }
    }
    // The lists are made once all their rows have been added.
    if (factoryScrollContainer) factoryScrollContainer->makeList();
    if (decorationScrollContainer) decorationScrollContainer->makeList();
    drawTab();
}

int32_t FactoryAndDecorationPop::selectedTab() const {
    // Any stored index other than DECORATION_TAB counts as the workshop tab, so an unexpected
    // value still selects a valid one.
    return services->pro.screens().lastSelectedFactoryPopTabIndex() == DECORATION_TAB ? DECORATION_TAB : FACTORY_TAB;
}

// The pointer is borrowed from the member and is null when the selected tab has no list.
FactoryListScrollContainer* FactoryAndDecorationPop::listOnView() {
    return selectedTab() == DECORATION_TAB ? decorationScrollContainer.get() : factoryScrollContainer.get();
}

// Visits the hidden list as well as the visible one.
void FactoryAndDecorationPop::forEachList(const std::function<void(FactoryListScrollContainer&)>& step) {
    if (factoryScrollContainer) step(*factoryScrollContainer);
    if (decorationScrollContainer) step(*decorationScrollContainer);
}

// Null until the landmark-list button has first been accepted, as the popup is built at that
// point.
lib::PopUp::BasePopUp* FactoryAndDecorationPop::extraChild() const {
    return decoListPop.get();
}

void FactoryAndDecorationPop::drawTab() {
    const bool decoration = selectedTab() == DECORATION_TAB;
    if (tab) tab->gotoAndStop(decoration ? "decoration" : "factory");
    if (factoryScrollContainer) factoryScrollContainer->setVisible(!decoration);
    if (decorationScrollContainer) decorationScrollContainer->setVisible(decoration);
    // The hidden list is not refreshed and may show old values; it catches up here when its tab is
    // chosen.
    if (auto* list = listOnView()) list->refreshContents();
}

void FactoryAndDecorationPop::tapTab(int32_t index) {
    // Tapping the tab already on view does nothing, not even a sound.
    if (selectedTab() == index) return;
    playSE("BUTTON");
    // The index is stored before drawing, because drawTab() reads it back through selectedTab().
    services->pro.screens().rememberFactoryPopTab(index);
    drawTab();
}

void FactoryAndDecorationPop::tapDecorationListButton() {
    // The refusal test comes first, so a refused tap makes no sound and builds no popup.
    if (isRefused()) return;
    playSE("BUTTON");
    if (!decoListPop) decoListPop = std::make_shared<Gacha::DecorationListPop::DecorationListPop>(*services);
    // The popup is kept between taps but filled anew each time, so it can follow changes in the
    // player state.
    decoListPop->initialize();
    showChild(decoListPop);
}

void FactoryAndDecorationPop::willAppear() {
    FactoryPopBase::willAppear();
    // The button stays hidden while the popup comes in; didAppear() then plays it in.
    if (decorationListButton) decorationListButton->setVisible(false);
}

void FactoryAndDecorationPop::didAppear() {
    FactoryPopBase::didAppear();
    playIn(decorationListButton);
}

void FactoryAndDecorationPop::willDisappear() {
    FactoryPopBase::willDisappear();
    playOut(decorationListButton);
}

}  // namespace tovinka::scenes::MainGame::FactoryPop
