#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/ClipCommon.h"
#include "data/IFAreaClip.h"

namespace tovinka {
class Pro;
}

namespace tovinka::scenes::MainGame::Field {

// What the pasture clips share: the stored level shown as "level0" to "level4", and the landmark parts
// of the member, shown, hidden and graded from the player's landmarks.
class AreaClip : public common::ClipCommon, public data::IFAreaClip {
public:
    static constexpr int32_t MAX_LEVEL = 4;

    // How a landmark entry is shown while owned: its part at the grade frame, the tractor given its
    // grade, or only a placeholder taken away.
    enum class PartKind { Frame, Tractor, PlaceholderOnly };
    struct LandmarkEntry {
        const char* part;
        uint32_t decoNo;
        const char* placeholder;
        PartKind kind;
    };
    // The landmark entries of a member of the family, in the order they are applied.
    static const std::vector<LandmarkEntry>& landmarkEntries(const std::string& memberName);

    // Ignores its current level and a level outside 0 to 4 (with a log line); else stores it, logs it and
    // shows the level's frame.
    void update(int32_t newLevel) override;
    // Logs, then applies the landmark rule to the member's parts.
    void updateDeco() override;
    // Only the fronts of pastures 2 to 5 hold a board.
    void showPlannedSite(const std::string&) override {}
    data::IFShearingShedsClip* shearingShedsClip() override { return nullptr; }
    data::IFWoolFactoryClip* woolFactoryClip() override { return nullptr; }
    // The vehicle part of that instance name (the mine's `ferrisWheel`, `elevator1` …); null, with a log
    // line, when the clip has none.
    data::IFVehicleClip* vehicleClip(const std::string& name) override;
    // The airship pasture's clips take the airships' clips on top of their children; the other members
    // hold no vehicle layer of their own (the train and boat back clips have theirs).
    platform::DisplayObjectContainer* vehicleLayer() override { return airshipsOnTop ? this : nullptr; }

    const std::string memberName;
    int32_t level = 0;

protected:
    // Builds the member's art and shows "level0"; kindName is "AreaBack" or "AreaFront" for the log.
    AreaClip(std::string memberName, const Pro* pro, const char* kindName);

private:
    struct Landmark {
        LandmarkEntry entry;
        std::shared_ptr<platform::MovieClip> part;
        std::shared_ptr<platform::DisplayObject> placeholder;
    };
    void applyLandmark(const Landmark& landmark);

    const Pro* pro;
    const char* kindName;
    bool airshipsOnTop;
    std::vector<Landmark> landmarks;
};

}  // namespace tovinka::scenes::MainGame::Field
