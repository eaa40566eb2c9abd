#pragma once

#include <memory>

#include "scenes/MainGame/FactoryPop/FactoryPopBase.h"

namespace tovinka::scenes::MainGame::FactoryPop {

// The upgrade popup before the first expansion: one list of the unlocked workshops, and an exchange
// button that shows only when all nine workshops stood at the top grade as the popup appeared.
class FactoryPop : public FactoryPopBase {
public:
    static constexpr const char* SYMBOL = "FactoryPop";

    explicit FactoryPop(const common::Services& services);
    ~FactoryPop() override;

    // One row per unlocked workshop, then the list is made.
    void initialize() override;
    // Accepted and not used: this popup lists no landmarks.
    void setDecorationUpdateCallback(UpdateCallback) override {}

    const std::shared_ptr<FactoryListScrollContainer>& list() const { return scrollContainer; }

protected:
    FactoryListScrollContainer* listOnView() override { return scrollContainer.get(); }
    void forEachList(const std::function<void(FactoryListScrollContainer&)>& step) override;
    bool showsExchangeButton() const override;

private:
    std::shared_ptr<FactoryListScrollContainer> scrollContainer;
};

}  // namespace tovinka::scenes::MainGame::FactoryPop
