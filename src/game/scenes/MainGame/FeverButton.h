#pragma once

#include <memory>

#include "common/ClipCommon.h"

namespace tovinka {
class Pro;
}
namespace tovinka::platform {
class TextField;
}

namespace tovinka::scenes::MainGame {

// The fever button: "ready" while the fever is charged, else "not_ready" with the countdown and, once
// the fever interval has passed, the video offer's mark.
class FeverButton : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "FeverButton";

    explicit FeverButton(const Pro& pro);

    // At the farm's start and whenever the fever charge completes.
    void initialize();
    void updateEverySec();

    std::shared_ptr<platform::MovieClip> nowButton;

private:
    void refreshTime();

    const Pro& pro;
    std::shared_ptr<platform::MovieClip> mc;
    std::shared_ptr<platform::TextField> remainingTimeText;
};

}  // namespace tovinka::scenes::MainGame
