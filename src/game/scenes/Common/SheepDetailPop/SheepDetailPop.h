#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "lib/PopUp/BasePopUp.h"

namespace tovinka::scenes::Common::SheepDetailPop {

class SheepDetail;

// One sheep kind in full; optional arrows let the owner page to another kind while it shows. The
// popup never changes the kind by itself.
class SheepDetailPop : public lib::PopUp::BasePopUp {
public:
    explicit SheepDetailPop(const common::Services& services);

    // Shows the kind, puts the chosen background lowest and takes the other out, shows or hides the
    // arrows.
    void initialize(uint32_t sheepNo, bool useBlurBackground = false, bool useArrowButton = false);
    // Shows another kind.
    void refresh(uint32_t sheepNo);
    std::shared_ptr<platform::MovieClip> bgLayer() const override { return background; }
    void dispose() override;

    uint32_t sheepNo = 0;
    bool useArrowButton = false;
    std::function<void()> tapLeftButtonCallback;
    std::function<void()> tapRightButtonCallback;

    const std::shared_ptr<SheepDetail>& panel() const { return detail; }
    const std::shared_ptr<platform::MovieClip>& blurLayer() const { return blurBackground; }
    const std::shared_ptr<platform::MovieClip>& whiteLayer() const { return whiteBackground; }

private:
    void tapArrow(const std::shared_ptr<platform::MovieClip>& arrow, const std::function<void()>& callback);

    std::shared_ptr<SheepDetail> detail;
    std::shared_ptr<platform::MovieClip> leftButton;
    std::shared_ptr<platform::MovieClip> rightButton;
    std::shared_ptr<platform::MovieClip> blurBackground;
    std::shared_ptr<platform::MovieClip> whiteBackground;
    std::shared_ptr<platform::MovieClip> background;
};

}  // namespace tovinka::scenes::Common::SheepDetailPop
