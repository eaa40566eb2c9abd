#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "lib/PopUp/PopUpProvider.h"

namespace tovinka::data {
class FieldManager;
}
namespace tovinka::lib::delay {
class DelayProvider;
}
namespace tovinka::platform {
class MovieClip;
}
namespace tovinka::scenes::MainGame::Field {
class Field;
}

namespace tovinka::scenes::MainGame {

// What the farm screen's collaborators need of the screen itself (the services they work with are
// handed to them): the field model and view, its popup presenter and layer, the camera and frame
// delays.
class FarmStage {
public:
    virtual ~FarmStage() = default;

    // The game's field model; null once the game manager has let it go.
    virtual data::FieldManager* fieldManager() const = 0;
    // The field's view, while the screen holds one.
    virtual Field::Field* fieldView() const = 0;
    // The screen has been left: taps and callbacks change nothing.
    virtual bool hasLeft() const = 0;
    virtual void moveScreenToFacility(uint32_t facilityNo, uint32_t level) = 0;
    virtual void moveScreenToDecoration(uint32_t decoNo) = 0;
    virtual lib::delay::DelayProvider& delays() = 0;
    virtual lib::PopUp::PopUpProvider& presenter() = 0;
    virtual const std::shared_ptr<platform::MovieClip>& popupLayer() const = 0;
    // The screen's name in log lines.
    virtual std::string stageName() const = 0;

    // Shows a popup of the farm on its popup layer.
    template <typename P>
    void showPopup(const std::shared_ptr<P>& popup, const std::string& type,
                   std::type_identity_t<lib::PopUp::PopUpProvider::Hooks<P>> hooks = {}, bool wait = false) {
        presenter().show(popup, type, std::move(hooks), popupLayer(), wait);
    }
    // Releases a popup the screen no longer keeps.
    template <typename T>
    static void release(std::shared_ptr<T>& popup) {
        if (!popup) return;
        popup->dispose();
        popup.reset();
    }
};

}  // namespace tovinka::scenes::MainGame
