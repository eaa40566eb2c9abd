#pragma once

#include <cstdint>
#include <memory>

#include "scenes/MainGame/FactoryPop/FactoryPopBase.h"

namespace tovinka::scenes::MainGame::FactoryPop {

class FactoryListScrollContainer2;

// The upgrade popup from the first expansion on: a workshop tab and a landmark tab, with an exchange
// button and a landmark-list button that always show. The chosen tab is remembered for the run.
class FactoryAndDecorationPop : public FactoryPopBase {
public:
    static constexpr const char* SYMBOL = "FactoryAndDecorationPop";
    static constexpr int32_t FACTORY_TAB = 0;
    static constexpr int32_t DECORATION_TAB = 1;
    // The landmarks listed: all but the statue.
    static constexpr uint32_t LISTED_DECORATIONS = 19;

    explicit FactoryAndDecorationPop(const common::Services& services);
    ~FactoryAndDecorationPop() override;

    // One row per unlocked workshop and one per listed landmark, both lists made, the tab drawn.
    void initialize() override;
    void willAppear() override;
    void didAppear() override;
    void willDisappear() override;

    // The selected tab: FACTORY_TAB or DECORATION_TAB.
    int32_t selectedTab() const;
    const std::shared_ptr<FactoryListScrollContainer2>& factoryList() const { return factoryScrollContainer; }
    const std::shared_ptr<FactoryListScrollContainer2>& decorationList() const { return decorationScrollContainer; }
    const std::shared_ptr<Gacha::DecorationListPop::DecorationListPop>& decorationListPop() const { return decoListPop; }

    std::shared_ptr<platform::MovieClip> decorationListButton;
    std::shared_ptr<platform::MovieClip> tab;
    std::shared_ptr<platform::MovieClip> tapFactoryTab;
    std::shared_ptr<platform::MovieClip> tapDecorationTab;

protected:
    FactoryListScrollContainer* listOnView() override;
    void forEachList(const std::function<void(FactoryListScrollContainer&)>& step) override;
    bool showsExchangeButton() const override { return true; }
    lib::PopUp::BasePopUp* extraChild() const override;

private:
    void tapTab(int32_t index);
    void tapDecorationListButton();
    void drawTab();

    std::shared_ptr<FactoryListScrollContainer2> factoryScrollContainer;
    std::shared_ptr<FactoryListScrollContainer2> decorationScrollContainer;
    std::shared_ptr<Gacha::DecorationListPop::DecorationListPop> decoListPop;
};

}  // namespace tovinka::scenes::MainGame::FactoryPop
