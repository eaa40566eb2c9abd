#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

namespace tovinka::scenes::CaptureGame::Stages {

// What the capture stage needs of an area's background.
class IFStageBackground {
public:
    virtual ~IFStageBackground() = default;
    // One frame; the stage calls it after moving its sheep.
    virtual void playLoop() = 0;
    // The marker the stage's sheep layer is put directly beneath; none when the art has no marker.
    virtual std::shared_ptr<platform::MovieClip> sheepLayerDummy() const = 0;
    // Scenery in front of the sheep at the left edge, or none.
    virtual std::shared_ptr<platform::MovieClip> frontObjLeft() const = 0;
    // Scenery in front of the sheep at the right edge, or none.
    virtual std::shared_ptr<platform::MovieClip> frontObjRight() const = 0;
};

}  // namespace tovinka::scenes::CaptureGame::Stages
