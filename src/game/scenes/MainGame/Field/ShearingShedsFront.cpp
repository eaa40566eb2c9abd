/*
 * Builds the shed clip from the art library, finds its three bubbles by name, and starts one of
 * them at its "show" label for each bleat. The random draw is passed in as a function, so the
 * choice of bubble can be driven from outside.
 */
#include "scenes/MainGame/Field/ShearingShedsFront.h"

#include <algorithm>
#include <string>

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"

namespace tovinka::scenes::MainGame::Field {

ShearingShedsFront::ShearingShedsFront() : ShearingShedsFront([] { return platform::Random::views().next(); }) {}

ShearingShedsFront::ShearingShedsFront(Draw draw) : draw(std::move(draw)) {
    platform::ArtLibrary::instance().buildInto(*this, "ShearingShedsFront");
    setMouseChildren(false);
    for (size_t i = 0; i < bleatList.size(); ++i) {
        const std::string name = "bleat" + std::to_string(i + 1);
        bleatList[i] = std::dynamic_pointer_cast<platform::MovieClip>(getChildByName(name));
        // A missing clip stays null in its slot, and showBleat tests for that.
        if (!bleatList[i]) platform::Log::write("ShearingShedsFront: the art has no clip \"" + name + "\"");
    }
}

void ShearingShedsFront::showBleat() {
    int index = lastBleatIndex;
    for (int tries = 0; tries < MAX_DRAWS; ++tries) {
        // A draw of 0.7 gives 2.1 and so bubble index 2; the clamp keeps a draw of exactly 1 from
        // giving 3. After MAX_DRAWS repeats the last bubble is accepted again, so the loop ends
        // whatever the source returns.
        index = std::clamp(static_cast<int>(draw() * 3), 0, 2);
        if (index != lastBleatIndex) break;
    }
    lastBleatIndex = index;
    if (const auto& bubble = bleatList[static_cast<size_t>(index)]) {
        bubble->gotoAndPlay("show");
    } else {
        platform::Log::write("ShearingShedsFront: bubble " + std::to_string(index + 1) + " missing; bleat skipped");
    }
}

}  // namespace tovinka::scenes::MainGame::Field
