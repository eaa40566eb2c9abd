/*
 * Builds a pasture clip from its symbol and keeps two things in step with the player: the level
 * frame and the landmark parts. The constructor resolves the member's table entries to child clips
 * once, and updateDeco() later walks that list and asks Pro for ownership and grade each time.
 * update() deals only with the level, so the two can be called independently. Children that the
 * art lacks are logged at construction and skipped afterwards.
 */
#include "scenes/MainGame/Field/AreaClip.h"

#include <map>

#include "Pro.h"
#include "data/IFVehicleClip.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/MainGame/Field/LandmarkPart.h"
#include "scenes/MainGame/Field/TractorAndField.h"

namespace tovinka::scenes::MainGame::Field {

namespace {

using Kind = AreaClip::PartKind;

// Keyed by the exact symbol name, so a renamed symbol silently loses its landmarks. A null part or
// placeholder means the entry has none and is not looked up or logged.
const std::map<std::string, std::vector<AreaClip::LandmarkEntry>>& entryTable() {
    static const std::map<std::string, std::vector<AreaClip::LandmarkEntry>> table = {
        {"FirstAreaBack", {{"signboard", 51, nullptr, Kind::Frame}, {"well", 52, nullptr, Kind::Frame}}},
        {"TrainAreaBack",
         {{"flower", 56, "flowerTree1", Kind::Frame}, {"tractorAndField", 57, "tractorTree", Kind::Tractor}}},
        {"MiningAreaBack", {{"mole", 58, nullptr, Kind::Frame}, {nullptr, 55, "windmillTree", Kind::PlaceholderOnly}}},
        {"BoatAreaBack",
         {{"shop", 61, nullptr, Kind::Frame},
          {"swing", 63, nullptr, Kind::Frame},
          {"woodStump", 62, nullptr, Kind::Frame},
          {"pumpWindmill", 59, nullptr, Kind::Frame}}},
        {"AirshipAreaBack",
         {{"field", 68, nullptr, Kind::Frame}, {"chicken", 69, nullptr, Kind::Frame}, {"bell", 66, nullptr, Kind::Frame}}},
        {"BoatAreaFront", {{"tree", 60, nullptr, Kind::Frame}}},
    };
    return table;
}

}  // namespace

const std::vector<AreaClip::LandmarkEntry>& AreaClip::landmarkEntries(const std::string& memberName) {
    static const std::vector<LandmarkEntry> none;
    const auto found = entryTable().find(memberName);
    return found == entryTable().end() ? none : found->second;
}

// airshipsOnTop reads memberName because member has already been moved from; this works because
// memberName is declared before it and is therefore initialised first.
AreaClip::AreaClip(std::string member, const Pro* pro, const char* kindName)
    : memberName(std::move(member)),
      pro(pro),
      kindName(kindName),
      airshipsOnTop(memberName == "AirshipAreaBack" || memberName == "AirshipAreaFront") {
    setName(memberName);
    platform::ArtLibrary::instance().buildInto(*this, memberName);
    gotoAndStop("level0");
    for (const LandmarkEntry& entry : landmarkEntries(memberName)) {
        Landmark landmark{entry, nullptr, nullptr};
        if (entry.part) {
            landmark.part = std::dynamic_pointer_cast<platform::MovieClip>(getChildByName(entry.part));
            if (!landmark.part) platform::Log::write(memberName + ": the art has no landmark part \"" + entry.part + "\"");
        }
        if (entry.placeholder) {
            landmark.placeholder = getChildByName(entry.placeholder);
            if (!landmark.placeholder)
                platform::Log::write(memberName + ": the art has no placeholder \"" + entry.placeholder + "\"");
        }
        landmarks.push_back(std::move(landmark));
    }
}

// A missing child and a child of another type both end as null after the cast, so they share one
// log line. The returned pointer is not an owning one.
data::IFVehicleClip* AreaClip::vehicleClip(const std::string& childName) {
    auto* vehicle = dynamic_cast<data::IFVehicleClip*>(getChildByName(childName).get());
    if (!vehicle) platform::Log::write(memberName + ": the art has no vehicle part \"" + childName + "\"");
    return vehicle;
}

void AreaClip::update(int32_t newLevel) {
    // level starts at 0 and the constructor already shows "level0", so a first update(0) does
    // nothing. An update(5) is rejected before level is stored, so the old value and the old frame
    // still agree.
    if (newLevel == level) return;
    if (newLevel < 0 || newLevel > MAX_LEVEL) {
        platform::Log::write(name() + ": level " + std::to_string(newLevel) + " has no frame; frame unchanged");
        return;
    }
    level = newLevel;
    platform::Log::write(name() + " ************************************* " + kindName +
                         " Level:" + std::to_string(level));
    gotoAndStop("level" + std::to_string(level));
}

void AreaClip::updateDeco() {
    platform::Log::write(name() + ".updateDeco()");
    if (landmarks.empty()) return;
    if (!pro) {
        platform::Log::write(name() + ": no player state; landmark parts unchanged");
        return;
    }
    for (const Landmark& landmark : landmarks) applyLandmark(landmark);
}

void AreaClip::applyLandmark(const Landmark& landmark) {
    const LandmarkEntry& entry = landmark.entry;
    const bool owned = pro->hasDecoration(entry.decoNo);
    // The placeholder goes before the check for a part, because an entry may have only a
    // placeholder: number 55 in MiningAreaBack takes away windmillTree and then returns below.
    if (owned) LandmarkPart::remove(*this, landmark.placeholder);
    if (!landmark.part) return;
    if (!owned) {
        landmark.part->setVisible(false);
        return;
    }
    // The grade is read only for an owned landmark, as the unowned case has returned above.
    const uint32_t grade = pro->currentDecorationGrade(entry.decoNo);
    if (entry.kind == PartKind::Tractor) {
        landmark.part->setVisible(true);
        // The part is visible even if it is not a TractorAndField; only the grade change is
        // skipped then.
        if (auto* tractor = dynamic_cast<TractorAndField*>(landmark.part.get())) tractor->changeGrade(grade);
        return;
    }
    LandmarkPart::showAtGrade(*landmark.part, grade);
}

}  // namespace tovinka::scenes::MainGame::Field
