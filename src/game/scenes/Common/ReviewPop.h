#pragma once

#include <memory>

#include "scenes/Common/BackgroundPairPop.h"

namespace tovinka::scenes::Common {

// The store-review request: asks whether the player enjoys the game; either answer closes it, and
// "yes" opens the store page. Its owner marks the review done when it has disappeared.
class ReviewPop : public BackgroundPairPop {
public:
    ReviewPop();

    void dispose() override;

    std::shared_ptr<platform::MovieClip> yesButton;
    std::shared_ptr<platform::MovieClip> noButton;
};

}  // namespace tovinka::scenes::Common
