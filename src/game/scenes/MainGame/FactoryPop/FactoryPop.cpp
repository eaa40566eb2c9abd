/*
 * Fills one list with the workshops whose level is not 0 and supplies that list to the shared
 * popup base, which handles payment, refreshing and frame steps.
 */
#include "scenes/MainGame/FactoryPop/FactoryPop.h"

#include "Pro.h"
#include "common/ArtSlot.h"
#include "scenes/MainGame/FactoryPop/FactoryListScrollContainer.h"

namespace tovinka::scenes::MainGame::FactoryPop {

FactoryPop::FactoryPop(const common::Services& services)
    : FactoryPopBase(services, SYMBOL), scrollContainer(std::make_shared<FactoryListScrollContainer>(services)) {
    // When the slot cannot be filled the list is dropped, and the null checks below let the popup
    // work without rows.
    if (!common::ArtSlot::fill(*this, "scrollContainer", scrollContainer, logName())) {
        scrollContainer.reset();
    }
    registerButtons({closeButton, scrollContainer});
}

FactoryPop::~FactoryPop() = default;

void FactoryPop::initialize() {
    if (!scrollContainer) return;
    for (const auto& row : services->pro.facilities().factoryLevelData()) {
        // Passing false binds both handlers to the workshop branch of the base's upgrade code.
        if (row.level != 0) scrollContainer->addContent(row.no, rankUpHandler(false), gradeUpHandler(false));
    }
    scrollContainer->makeList();
}

void FactoryPop::forEachList(const std::function<void(FactoryListScrollContainer&)>& step) {
    if (scrollContainer) step(*scrollContainer);
}

bool FactoryPop::showsExchangeButton() const {
    return services->pro.facilities().isAllFactoriesUpgraded();
}

}  // namespace tovinka::scenes::MainGame::FactoryPop
