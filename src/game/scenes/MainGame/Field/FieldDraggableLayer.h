#pragma once

#include <memory>

#include "common/ClipCommon.h"

namespace tovinka::scenes::MainGame::Field {

class Field;

// The container the farm camera moves the field in: a plain clip whose only content is the placed
// child `field`. It is the camera's event target, so every touch on the field reaches the camera.
class FieldDraggableLayer : public common::ClipCommon {
public:
    // Builds the layer and its field from the art library.
    FieldDraggableLayer();

    // The field (null when the art has none).
    std::shared_ptr<Field> field;
};

}  // namespace tovinka::scenes::MainGame::Field
