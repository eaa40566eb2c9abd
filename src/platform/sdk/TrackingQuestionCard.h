#pragma once

#include <functional>

#include "platform/device/TrackingAuthorization.h"

namespace tovinka::platform {

// The system's tracking question as a card of the native-view layer, for a window: a press on its close
// mark asks the app not to track, a press anywhere else allows it.
class TrackingQuestionCard {
public:
    // Shows the card; `answer` hears the player's choice once, and the card goes.
    static void present(std::function<void(TrackingAuthorization::Status)> answer);
};

}  // namespace tovinka::platform
