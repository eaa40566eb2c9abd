#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "scenes/Common/BackgroundPairPop.h"

namespace tovinka::scenes::Common::SheepDetailPop {

class SheepDetail;

// One sheep kind in full; optional arrows let the owner page to another kind while it shows.
class SheepDetailPop : public BackgroundPairPop {
public:
    SheepDetailPop();

    void initialize(uint32_t sheepNo, bool useBlurBackground = false, bool useArrowButton = false);
    // Shows another kind.
    void refresh(uint32_t sheepNo);
    void dispose() override;

    uint32_t sheepNo = 0;
    bool useArrowButton = false;
    std::function<void()> tapLeftButtonCallback;
    std::function<void()> tapRightButtonCallback;

    const std::shared_ptr<SheepDetail>& panel() const { return detail; }

private:
    void tapArrow(const std::shared_ptr<platform::MovieClip>& arrow, const std::function<void()>& callback);

    std::shared_ptr<SheepDetail> detail;
    std::shared_ptr<platform::MovieClip> leftButton;
    std::shared_ptr<platform::MovieClip> rightButton;
};

}  // namespace tovinka::scenes::Common::SheepDetailPop
