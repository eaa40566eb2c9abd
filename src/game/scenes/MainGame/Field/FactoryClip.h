#pragma once

#include <memory>
#include <string_view>

#include "common/ClipCommon.h"
#include "scenes/MainGame/Field/ClipLiveness.h"
#include "data/IFFactoryClip.h"
#include "scenes/MainGame/Field/FactoryClipRecipe.h"

namespace tovinka::scenes::MainGame::Field {

// Any of the 28 workshop clips (SocksFactoryBack … CoatFactory2Front): the member's art symbol and its
// row of FactoryClipTable, run as one delay chain on the field model's provider per processing call.
// Steps still pending when the clip is disposed or destroyed do nothing.
class FactoryClip : public common::ClipCommon, public data::IFFactoryClip {
public:
    // The member of that class name; an unknown name logs a line and gives a clip that does nothing.
    explicit FactoryClip(std::string_view memberName);

    void dispose() override;
    void setup(data::StandardFactory* factory, lib::delay::DelayProvider* delayProvider) override;
    void refresh() override;
    void playLoop() override {}
    void entryAnimation() override;
    void startProcessingAnimation() override;

    // The member's row (null for an unknown name).
    const FactoryClipRecipe* recipe() const { return recipe_; }
    // Rank badge frames: grades 1 to 5, levels 1 to 100.
    static constexpr int GRADE_FRAMES = 5;
    static constexpr int LEVEL_FRAMES = 100;

private:
    void apply(const FactoryClipOp& op);
    void applyAll(const std::vector<FactoryClipOp>& ops);
    const std::string& logName() const;

    const FactoryClipRecipe* recipe_;
    std::string memberName;
    data::StandardFactory* factory = nullptr;
    lib::delay::DelayProvider* delayProvider = nullptr;
    ClipLiveness liveness;
};

}  // namespace tovinka::scenes::MainGame::Field
