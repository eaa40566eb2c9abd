#pragma once

#include <cstdint>
#include <memory>

#include "data/IFFieldScene.h"
#include "lib/PopUp/PopUpProvider.h"
#include "scenes/PlaceholderScene.h"

namespace tovinka::lib {
class MyMultiDraggable;
}
namespace tovinka::scenes::Gacha {
class GachaPop;
}
namespace tovinka::scenes::MainGame::Field {
class FieldDraggableLayer;
class FieldViewFactory;
}  // namespace tovinka::scenes::MainGame::Field

namespace tovinka::scenes::MainGame {

// The farm scene. Until the farm screen is built it shows its name, leads to the title and the side
// scenes, and shows the field under the farm camera, driving the farm's simulation from its own frame
// loop except in frames in which the camera zooms. Its capsule button opens the capsule machines.
class GameScene : public PlaceholderScene, public data::IFFieldScene {
public:
    static constexpr const char* TYPE = "GameScene";
    // Below this camera scale sheep and tokens keep their timing without redrawing.
    static constexpr double ANIMATION_MIN_SCALE = 0.3;

    GameScene();
    ~GameScene() override;

    // The scene's buttons, then the capsule button.
    void _start() override;

    // The camera's frame step, the game manager's frame unless the camera zooms, the animation flags,
    // the camera's frame end.
    void play_loop(platform::Event& event) override;
    // Detaches the field model from the field before the base saves.
    void _remove() override;
    // Disposes the camera before the field it moves.
    void dispose() override;
    // Whether the camera zoomed in this frame (the field model pauses what stands on the field).
    bool isZooming() const override;

    std::shared_ptr<Field::FieldDraggableLayer> fieldDraggableLayer;
    std::unique_ptr<lib::MyMultiDraggable> multiDraggable;
    // Makes the model's sprites and unlock buttons while the field is attached.
    std::unique_ptr<Field::FieldViewFactory> fieldViewFactory;
    // The capsule machines, made at the first tap of the capsule button and kept for the visit.
    std::shared_ptr<Gacha::GachaPop> wumbPop;
    lib::PopUp::PopUpProvider& presenter() { return popUpProvider; }

private:
    void buildField();
    void setUpCamera();
    void attachField();
    void detachField();
    void tapWumbButton();
    void popupWillDisappear(lib::PopUp::IFPopUp& popup);
    void popupDidDisappear(lib::PopUp::IFPopUp& popup);

    lib::PopUp::PopUpProvider popUpProvider;

    // Frames of the current run of zoom frames, in which the field stood still.
    int32_t zoomFrames = 0;
};

}  // namespace tovinka::scenes::MainGame
