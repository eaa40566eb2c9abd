/*
 * Holds the reset, save and load steps of saved keys whose values need more than a plain copy,
 * bundled into codec constants in which a null entry leaves that step to the generic handling of
 * the key table. Reset puts first-run values into the player state, save copies the state into the
 * save map, and load brings stored rows back, dropping bad cells or rows instead of failing.
 * Several loads update tables that reset has built or append to lists that reset has emptied, so
 * reset has to run before load.
 */
#include "pro/ProSaveCodecs.h"

#include <algorithm>
#include <limits>

#include "Pro.h"
#include "data/FieldManager.h"
#include "data/Master/Master.h"
#include "data/WoolData.h"
#include "pro/ProLimits.h"
#include "system/SaveReader.h"

namespace tovinka {

using data::Master::Master;
using system::SaveList;
using system::SaveMap;
using system::SaveReader;
using system::SaveValue;
using system::VectorText;

namespace {

// A double holds every 32-bit unsigned value exactly, so this bound is not rounded.
constexpr double kMaxU = std::numeric_limits<uint32_t>::max();

// Overwrites level and grade in rows the table already has and adds none. Facilities that the save
// does not mention keep the values they had, which after a reset are the first-run ones.
void mergeLevels(const SaveReader& r, const std::string& key, std::vector<Pro::FacilityLevel>& table,
                 uint32_t maxGrade) {
    std::vector<uint32_t> seen;
    for (const SaveList& row : r.rows(key, 3, 3)) {
        const auto no = SaveReader::cell(row, 0, 0, kMaxU);
        const auto level = SaveReader::cell(row, 1, 0, ProLimits::MAX_FACILITY_LEVEL);
        const auto grade = SaveReader::cell(row, 2, 1, maxGrade);
        // One bad cell drops the whole row, so a facility is not left with a stored level beside
        // an old grade. A level of 101 is rejected even if number and grade are fine.
        if (!no || !level || !grade) {
            r.log(key + " row \"" + SaveValue(row).toText() + "\" is out of range; skipped");
            continue;
        }
        // Narrowed after the range check, since a negative or too large number would not survive
        // the conversion.
        const auto number = static_cast<uint32_t>(*no);
        const auto target = std::find_if(table.begin(), table.end(),
                                         [number](const Pro::FacilityLevel& t) { return t.no == number; });
        if (target == table.end()) {
            r.log(key + " row \"" + SaveValue(row).toText() + "\" names no facility of the table; skipped");
            continue;
        }
        // A repeat is logged but not skipped: rows (n, 3, 1) and (n, 5, 2) leave facility n at
        // level 5, grade 2. A row rejected further up does not count as seen.
        if (std::find(seen.begin(), seen.end(), number) != seen.end()) {
            r.log(key + " row \"" + SaveValue(row).toText() + "\" repeats its facility; the last row holds");
        }
        seen.push_back(number);
        target->level = static_cast<uint32_t>(*level);
        target->grade = static_cast<uint32_t>(*grade);
    }
}

// The column order number, level, grade has to match the cell indexes 0, 1 and 2 that mergeLevels
// reads.
SaveList levelRows(const std::vector<Pro::FacilityLevel>& table) {
    SaveList rows;
    for (const auto& row : table) rows.emplace_back(SaveList{row.no, row.level, row.grade});
    return rows;
}

// Both ends are included, and a range with last below first gives an empty table. Grade starts at
// 1 because mergeLevels accepts no lower one. The loop needs last to be below the largest
// uint32_t, or the counter would wrap and not end.
std::vector<Pro::FacilityLevel> firstRunLevels(uint32_t first, uint32_t last) {
    std::vector<Pro::FacilityLevel> table;
    for (uint32_t no = first; no <= last; ++no) table.push_back({no, 0, 1});
    return table;
}

}  // namespace

// The entries stand in the order reset, save, load. With the first two null, this key is reset and
// saved through its member in the key table, and just its loading is special.
const SavedKeyCodec ProSaveCodecs::selectedBGM{nullptr, nullptr, &ProSaveCodecs::loadSelectedBGM};
const SavedKeyCodec ProSaveCodecs::totalCapturedSheepCount{nullptr, nullptr,
                                                           &ProSaveCodecs::loadTotalCapturedSheepCount};
// Initializers of static members are in class scope, so they may take the addresses of private
// functions. The key table reaches those functions through these objects.
const SavedKeyCodec ProSaveCodecs::fieldRainbowStones{&ProSaveCodecs::resetFieldRainbowStones,
                                                      &ProSaveCodecs::saveFieldRainbowStones,
                                                      &ProSaveCodecs::loadFieldRainbowStones};
const SavedKeyCodec ProSaveCodecs::areaLevels{&ProSaveCodecs::resetAreaLevels, &ProSaveCodecs::saveAreaLevels,
                                              &ProSaveCodecs::loadAreaLevels};
const SavedKeyCodec ProSaveCodecs::factoryLevels{
    &ProSaveCodecs::resetFactoryLevels, &ProSaveCodecs::saveFactoryLevels, &ProSaveCodecs::loadFactoryLevels};
const SavedKeyCodec ProSaveCodecs::decorationLevels{&ProSaveCodecs::resetDecorationLevels,
                                                    &ProSaveCodecs::saveDecorationLevels,
                                                    &ProSaveCodecs::loadDecorationLevels};
const SavedKeyCodec ProSaveCodecs::unlockedCaptureAreas{&ProSaveCodecs::resetUnlockedCaptureAreas,
                                                        &ProSaveCodecs::saveUnlockedCaptureAreas,
                                                        &ProSaveCodecs::loadUnlockedCaptureAreas};
const SavedKeyCodec ProSaveCodecs::capturedCounts{&ProSaveCodecs::resetCapturedCounts,
                                                  &ProSaveCodecs::saveCapturedCounts,
                                                  &ProSaveCodecs::loadCapturedCounts};
const SavedKeyCodec ProSaveCodecs::fieldSheep{&ProSaveCodecs::resetFieldSheep, &ProSaveCodecs::saveFieldSheep,
                                              &ProSaveCodecs::loadFieldSheep};
const SavedKeyCodec ProSaveCodecs::fieldWool{&ProSaveCodecs::resetFieldWool, &ProSaveCodecs::saveFieldWool,
                                             &ProSaveCodecs::loadFieldWool};
const SavedKeyCodec ProSaveCodecs::logData{&ProSaveCodecs::resetLogData, &ProSaveCodecs::saveLogData,
                                           &ProSaveCodecs::loadLogData};

// Appends to the list without clearing it, so loading twice without a reset between would double
// the sheep. The range of 10 to 11 cells leaves room for field rows, which saveFieldSheep writes
// one cell shorter than the record's array.
void ProSaveCodecs::readSheep(const SaveReader& r, const std::string& key, std::vector<data::SheepData>& into,
                              bool onField) {
    for (SaveList& row : r.rows(key, 10, 11)) {
        // The record is built before the kind is checked, so fromArray also gets rows that are
        // dropped just below.
        data::SheepData sheep = data::SheepData::fromArray(row);
        if (onField) sheep.isInField = false;
        const auto no = SaveReader::cell(row, 0, 0, ProLimits::MAX_SHEEP_NO);
        if (!no) {
            r.log(key + " row \"" + SaveValue(row).toText() + "\" has no sheep kind; skipped");
            continue;
        }
        into.push_back(std::move(sheep));
    }
}

void ProSaveCodecs::loadSelectedBGM(Pro& pro, const SaveReader& r, SaveMap&) {
    // Seeded with the present selection, so that this is what gets checked if the reader writes
    // nothing into it.
    std::string stored = pro.screens().selectedBGM();
    r.text("selectedBGM", stored);
    if (stored == "BGM_3" || stored == "BGM_1" || stored == "BGM_5") {
        pro.screens().selectBGM(stored);
    } else {
        r.log("selectedBGM \"" + stored + "\" is no field track; " + pro.screens().selectedBGM() + " stays");
    }
}

// Older saves wrote the count under "capturedTotalSheepCount"; the current key wins.
void ProSaveCodecs::loadTotalCapturedSheepCount(Pro& pro, const SaveReader& r, SaveMap&) {
    // Both reads target the same counter, so their order decides the winner: 40 under the old key
    // and 55 under the current one give 55, and swapping the lines would give 40.
    r.whole("capturedTotalSheepCount", pro.captures_.totalCaptured_);
    r.whole("totalCapturedSheepCount", pro.captures_.totalCaptured_);
}

// The first-run stones lie on places 0, 3, 4, 7 and 9 of the first pasture.
void ProSaveCodecs::resetFieldRainbowStones(Pro& pro) {
    FieldStones& stones = pro.fieldStones_;
    // Empties every pasture first; the loop then sets places in row 0 alone.
    stones.table_ = {};
    for (size_t place : {0, 3, 4, 7, 9}) stones.table_[0][place] = true;
    // Counted when the game starts, and the falling clock starts afresh.
    stones.count_ = 0;
    stones.popIntervalSec_ = 0;
}

void ProSaveCodecs::saveFieldRainbowStones(const Pro& pro, SaveMap& d) {
    SaveList stones;
    // The cells have to stay booleans: loading asks for a bool, and a stored number 1 would read
    // as no stone.
    for (const auto& row : pro.fieldStones_.table_) stones.emplace_back(SaveList(row.begin(), row.end()));
    d["fieldRainbowStonesList"] = std::move(stones);
}

// Without the key, the table stays as reset left it. With it, a fresh table replaces the old one
// whole, so first-run stones do not show through where the save has short or missing rows.
void ProSaveCodecs::loadFieldRainbowStones(Pro& pro, const SaveReader& r, SaveMap&) {
    auto& list = pro.fieldStones_.table_;
    if (r.present("fieldRainbowStonesList")) {
        const auto rows = r.rows("fieldRainbowStonesList", 0, list[0].size());
        if (rows.size() != list.size()) {
            r.log("fieldRainbowStonesList has " + std::to_string(rows.size()) +
                  " usable rows; the missing pastures hold no stones");
        }
        FieldStones::Table table{};
        // Bounded by both sizes, since the save may hold fewer or more pastures than the table.
        for (size_t a = 0; a < std::min(rows.size(), table.size()); ++a) {
            for (size_t p = 0; p < rows[a].size(); ++p) {
                const bool* b = rows[a][p].getIf<bool>();
                if (!b)
                    r.log("fieldRainbowStonesList cell " + std::to_string(a) + "/" + std::to_string(p) +
                          " is not a flag; it reads as no stone");
                // The pointer is null for a cell of another type, so it is tested before it is
                // read.
                table[a][p] = b && *b;
            }
        }
        list = table;
    }
    // Runs whether or not the key was present, so the log shows the stones actually in effect.
    for (const auto& row : list) {
        std::string line = "stones";
        for (bool stone : row) line += stone ? " 1" : " 0";
        r.log(line);
    }
}

// The first area starts at level 1 and the others at -1, which is why loadAreaLevels accepts
// levels from -1 up.
void ProSaveCodecs::resetAreaLevels(Pro& pro) {
    pro.facilities_.areas_.clear();
    for (uint32_t no : Master::SHEEP_AREAS)
        pro.facilities_.areas_.push_back({no, no == Master::FIRST_AREA ? 1 : -1});
}

void ProSaveCodecs::saveAreaLevels(const Pro& pro, SaveMap& d) {
    SaveList areas;
    for (const auto& row : pro.facilities_.areas_) areas.emplace_back(SaveList{row.no, row.level});
    d["areaLevelData"] = std::move(areas);
}

void ProSaveCodecs::loadAreaLevels(Pro& pro, const SaveReader& r, SaveMap&) {
    for (const SaveList& row : r.rows("areaLevelData", 2, 2)) {
        const auto no = SaveReader::cell(row, 0, 0, kMaxU);
        const auto level = SaveReader::cell(row, 1, -1, 4);
        if (!no || !level) {
            r.log("areaLevelData row \"" + SaveValue(row).toText() + "\" is out of range; skipped");
            continue;
        }
        // Updates an existing row in place. An area number without a row is passed over, here
        // without a log line.
        if (Pro::AreaLevel* target = pro.facilities_.areaRow(static_cast<uint32_t>(*no)))
            target->level = static_cast<int32_t>(*level);
    }
}

// Builds the rows that loadFactoryLevels updates; without them mergeLevels would skip every stored
// factory as unknown.
void ProSaveCodecs::resetFactoryLevels(Pro& pro) {
    pro.facilities_.factories_ = firstRunLevels(ProLimits::FIRST_FACTORY, ProLimits::LAST_FACTORY);
}

void ProSaveCodecs::saveFactoryLevels(const Pro& pro, SaveMap& d) {
    d["factoryLevelData"] = levelRows(pro.facilities_.factories_);
}

void ProSaveCodecs::loadFactoryLevels(Pro& pro, const SaveReader& r, SaveMap&) {
    mergeLevels(r, "factoryLevelData", pro.facilities_.factories_, ProLimits::MAX_FACTORY_GRADE);
}

void ProSaveCodecs::resetDecorationLevels(Pro& pro) {
    pro.facilities_.decorations_ = firstRunLevels(ProLimits::FIRST_DECORATION, ProLimits::LAST_DECORATION);
}

void ProSaveCodecs::saveDecorationLevels(const Pro& pro, SaveMap& d) {
    d["decorationLevelData"] = levelRows(pro.facilities_.decorations_);
}

// Older saves held landmarks as "decorationData" rows (offset, owned); they are merged once and the old
// key is marked -1.
void ProSaveCodecs::loadDecorationLevels(Pro& pro, const SaveReader& r, SaveMap& d) {
    // Current rows are merged first, so a migrated legacy row overrides them: it sets the level to
    // 0 or 1 even where a higher one was just loaded. Hence the marker, which keeps a later load
    // from applying the old rows again.
    mergeLevels(r, "decorationLevelData", pro.facilities_.decorations_, ProLimits::MAX_DECORATION_GRADE);
    if (const SaveValue* legacy = r.present("decorationData")) {
        const auto number = SaveReader::numberOf(*legacy);
        if (number && *number == -1) {
            // Already migrated.
        } else if (legacy->isList()) {
            for (const SaveList& row : r.rows("decorationData", 2, 2)) {
                // The upper bound leaves room for adding 50 below: the largest accepted offset,
                // 4294967245, gives exactly 4294967295. Offset 3 leads to decoration 53.
                const auto offset = SaveReader::cell(row, 0, 0, kMaxU - 50);
                // A row with a bad offset is skipped without a log line.
                if (!offset) continue;
                const SaveValue& owned = row[1];
                const auto ownedNumber = SaveReader::numberOf(owned);
                // Ownership may be stored as a flag or as a number, where anything but 0 means
                // owned. A value that is neither counts as not owned.
                const bool isOwned = owned.isBool() ? owned.toBool() : ownedNumber && *ownedNumber != 0;
                if (Pro::FacilityLevel* target = pro.facilities_.decorationRow(static_cast<uint32_t>(*offset) + 50)) {
                    target->level = isOwned ? 1 : 0;
                    target->grade = 1;
                }
            }
            // Set after the whole list has been merged, and in the save map rather than in the
            // player state, so the migration lasts once that map is stored.
            d["decorationData"] = int32_t{-1};
            r.log("decorationData migrated into decorationLevelData");
        } else {
            r.log("decorationData \"" + legacy->toText() + "\" is neither -1 nor a list; ignored");
        }
    }
    // One line for the log; a row at level 1, grade 2 adds its number followed by ":1/2".
    std::string landmarks = "landmarks";
    for (const auto& row : pro.facilities_.decorations_) {
        landmarks += ' ';
        landmarks += std::to_string(row.no);
        landmarks += ':';
        landmarks += std::to_string(row.level);
        landmarks += '/';
        landmarks += std::to_string(row.grade);
    }
    r.log(landmarks);
}

void ProSaveCodecs::resetUnlockedCaptureAreas(Pro& pro) {
    pro.captures_.unlockedAreas_ = {1};
}

void ProSaveCodecs::saveUnlockedCaptureAreas(const Pro& pro, SaveMap& d) {
    d["unlockedCaptureAreaNos"] =
        SaveList(pro.captures_.unlockedAreas_.begin(), pro.captures_.unlockedAreas_.end());
}

void ProSaveCodecs::loadUnlockedCaptureAreas(Pro& pro, const SaveReader& r, SaveMap&) {
    // Area numbers start at 1 and end at the size of the capture table. A usable list replaces the
    // unlocked areas instead of adding to them; with no result the present areas stay.
    if (auto areas = r.uints("unlockedCaptureAreaNos", 1,
                             static_cast<uint32_t>(data::Master::CaptureMaster::table.size()))) {
        pro.captures_.unlockedAreas_ = std::move(*areas);
    }
}

void ProSaveCodecs::resetCapturedCounts(Pro& pro) {
    pro.captures_.counts_.clear();
}

void ProSaveCodecs::saveCapturedCounts(const Pro& pro, SaveMap& d) {
    SaveList captured;
    for (const auto& row : pro.captures_.counts_)
        captured.emplace_back(SaveList{row.no, row.count});
    d["totalCapturedSheepCountByLevel"] = std::move(captured);
}

void ProSaveCodecs::loadCapturedCounts(Pro& pro, const SaveReader& r, SaveMap&) {
    // Leaves before the clear below, so a save without this key does not wipe the counts.
    if (!r.present("totalCapturedSheepCountByLevel")) return;
    auto& counts = pro.captures_.counts_;
    counts.clear();
    for (const SaveList& row : r.rows("totalCapturedSheepCountByLevel", 2, 2)) {
        const auto no = SaveReader::cell(row, 0, 0, ProLimits::MAX_SHEEP_NO);
        const auto count = SaveReader::cell(row, 1, 0, kMaxU);
        if (!no || !count) {
            r.log("totalCapturedSheepCountByLevel row \"" + SaveValue(row).toText() +
                  "\" is out of range; skipped");
            continue;
        }
        // Rows that repeat a kind are kept as separate entries. The sort below turns kinds 3, 12,
        // 7 into 12, 7, 3 and leaves equal kinds in their saved order.
        counts.push_back({static_cast<uint32_t>(*no), static_cast<uint32_t>(*count)});
    }
    // Lookups take the first row as the highest kind; a hand-edited save may be out of order.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const Pro::CapturedCount& a, const Pro::CapturedCount& b) { return a.no > b.no; });
}

// The field's sheep and wool come from the field model; without one, the loaded records are what the
// field holds.
void ProSaveCodecs::resetFieldSheep(Pro& pro) {
    pro.sheepLists_.clear(SheepLists::Place::LoadedField);
}

void ProSaveCodecs::saveFieldSheep(const Pro& pro, SaveMap& d) {
    // While the field model exists, its rows are written and the loaded records are ignored, as
    // they may no longer match the field.
    if (const data::FieldManager* field = pro.fieldManager()) {
        d["fieldSheepDataList"] = field->sheepSaveRows();
        return;
    }
    SaveList sheepList;
    for (const auto& sheep : pro.sheepLists_.records(SheepLists::Place::LoadedField)) {
        SaveList row = sheep.toArray();
        // Field rows go without the last cell of the record's array; readSheep accepts the shorter
        // form.
        row.pop_back();
        sheepList.emplace_back(std::move(row));
    }
    d["fieldSheepDataList"] = std::move(sheepList);
}

void ProSaveCodecs::loadFieldSheep(Pro& pro, const SaveReader& r, SaveMap&) {
    // The last argument clears the in-field mark of each sheep. The records are appended, so
    // resetFieldSheep has to empty the list first.
    readSheep(r, "fieldSheepDataList", pro.sheepLists_.loadedField_, true);
}

void ProSaveCodecs::resetFieldWool(Pro& pro) {
    pro.sheepLists_.clearLoadedWool();
}

void ProSaveCodecs::saveFieldWool(const Pro& pro, SaveMap& d) {
    if (const data::FieldManager* field = pro.fieldManager()) {
        d["fieldWoolDataList"] = field->woolSaveRows();
        return;
    }
    SaveList woolList;
    for (const auto& wool : pro.sheepLists_.loadedWool()) woolList.emplace_back(wool.toArray());
    d["fieldWoolDataList"] = std::move(woolList);
}

void ProSaveCodecs::loadFieldWool(Pro& pro, const SaveReader& r, SaveMap&) {
    // No cell is checked here beyond the row widths passed to the reader; decoding is left to
    // fromArray. Wool is appended, so a load relies on resetFieldWool having run.
    for (const SaveList& row : r.rows("fieldWoolDataList", 11, 14))
        pro.sheepLists_.addLoadedWool(data::WoolData::fromArray(row));
}

void ProSaveCodecs::resetLogData(Pro& pro) {
    pro.developer_.logData_.clear();
}

void ProSaveCodecs::saveLogData(const Pro& pro, SaveMap& d) {
    d["logData"] = VectorText(pro.developer_.logData_.begin(), pro.developer_.logData_.end());
}

void ProSaveCodecs::loadLogData(Pro& pro, const SaveReader& r, SaveMap&) {
    const SaveValue* lines = r.present("logData");
    // An absent key leaves the present lines alone, while a text vector replaces them.
    if (!lines) return;
    if (const auto* texts = lines->getIf<VectorText>()) {
        pro.developer_.logData_.clear();
        for (const auto& line : *texts) {
            // Entries can be empty and are left out, so a vector of three with one empty entry
            // gives two lines.
            if (line) pro.developer_.logData_.push_back(*line);
        }
    } else {
        r.log("logData is not a text vector; it stays empty");
    }
}

}  // namespace tovinka
