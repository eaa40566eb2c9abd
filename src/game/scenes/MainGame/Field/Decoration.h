#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/ClipCommon.h"

namespace tovinka {
class Pro;
}

namespace tovinka::scenes::MainGame::Field {

// The field-wide landmark layer: seven landmarks at their grade, the placeholder trees that stand where
// a landmark will go, and the covers over land that waits for a pasture or the district to grow. Every
// decision comes from the player state at each update; what it removes stays removed.
class Decoration : public common::ClipCommon {
public:
    explicit Decoration(const Pro* pro);

    void initialize() {}
    void playLoop() {}
    // The 25 steps: the landmarks (1 to 13), then the covers by pasture and district levels (14 to 25).
    void update();

private:
    // A landmark clip at its grade frame while owned, hidden otherwise.
    void gradedPart(uint32_t decoNo, const std::shared_ptr<platform::MovieClip>& part);
    // Removes the children while the condition holds.
    void removeWhen(bool condition, std::initializer_list<const char*> children);
    std::shared_ptr<platform::MovieClip> part(const char* childName);

    const Pro* pro;
    std::shared_ptr<platform::MovieClip> silo, duck, windmill, boatHouse, statue, fishing, waterWheel;
    std::shared_ptr<platform::MovieClip> duckHouse;
    // Trees and covers by name, kept after they are taken off so that a removal happens only once.
    std::vector<std::pair<std::string, std::shared_ptr<platform::DisplayObject>>> removables;
};

}  // namespace tovinka::scenes::MainGame::Field
