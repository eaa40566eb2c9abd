#pragma once

#include <memory>

namespace tovinka::common {
struct Services;
}
namespace tovinka::lib::PopUp {
class BasePopUp;
}
namespace tovinka::platform {
class MovieClip;
}

namespace tovinka::scenes::Gacha {

// The close button of the landmark popups: registered as the popup's button, it plays "BUTTON" and
// closes the popup once.
class CloseButton {
public:
    // The taps and the sound come from the popup's services.
    static void attach(const common::Services& services, lib::PopUp::BasePopUp& pop,
                       const std::shared_ptr<platform::MovieClip>& button);
};

}  // namespace tovinka::scenes::Gacha
