/*
 * Fills a player state from one column of a fixed preset table. write looks the column up through
 * valuesOf and sets money, captures, buildings, tutorials and marks from it, with extra dates,
 * records and achievements for the restored saves. Sheep are not part of that step:
 * sheepAfterReload only returns a list for the caller to add once the field exists. writeLandmarks
 * stands apart from the table and takes its level and grade from the caller.
 */
#include "data/DebugPreset.h"

#include <array>

#include "Pro.h"

namespace tovinka::data {
namespace {

constexpr uint32_t FIRST_LANDMARK = 51, LAST_LANDMARK = 70;

// One column of the preset table.
struct Values {
    double money;
    double stones;
    uint32_t captureLevel;
    uint32_t lastCaptureArea;
    uint32_t firstKind, lastKind;
    // When empty, write leaves the lifetime count untouched.
    std::optional<uint32_t> capturedCount;
    // Workshops 31 to 39: level and grade.
    std::array<std::pair<uint32_t, uint32_t>, 9> workshops;
    // Landmarks: those up to lastLevelOne at (1, 1), the rest at (restLevel, restGrade).
    uint32_t lastLevelOne;
    uint32_t restLevel, restGrade;
    bool restored;
    bool completedSheepPop;
    bool expansion1;
    uint32_t fevers, goldPulls, normalPulls;
};

// Entry 0 is workshop 31 and entry 8 is workshop 39, so here 38 gets level 10 and 39 level 1.
const std::array<std::pair<uint32_t, uint32_t>, 9> TEST_WORKSHOPS = {
    {{99, 1}, {99, 1}, {99, 1}, {99, 1}, {99, 1}, {99, 1}, {99, 1}, {10, 1}, {1, 1}}};

const Values& valuesOf(DebugPreset::Kind kind) {
    using Kind = DebugPreset::Kind;
    // With 66, 0, 1 the landmarks 51 to 66 get level 1, and 67 to 70 level 0, all at grade 1.
    static const Values ed1{1e24,  1000,  50,    16, 1, 99, std::nullopt, TEST_WORKSHOPS, 66, 0, 1,
                            false, false, false, 0,  0, 0};
    // With 51, 1, 2 only landmark 51 stays at grade 1; 52 to 70 get level 1, grade 2.
    static const Values ed2{1e48,  1000, 90,   21, 1, 127, std::nullopt, TEST_WORKSHOPS, 51, 1, 2,
                            false, true, true, 0,  0, 0};
    // lastLevelOne is 70 here, so every landmark gets (1, 1) and the rest values are not used.
    static const Values restore1{
        1.87e39, 117,
        51,      16,
        0,       100,
        1116,    {{{100, 5}, {100, 5}, {100, 5}, {100, 5}, {100, 5}, {96, 5}, {84, 5}, {75, 5}, {62, 5}}},
        70,      1,
        1,       true,
        true,    true,
        135,     150,
        334};
    static const Values restore2{
        2.091e37, 418,
        55,       16,
        0,        100,
        1363,     {{{100, 5}, {100, 5}, {100, 5}, {100, 5}, {100, 5}, {96, 5}, {83, 5}, {75, 5}, {61, 4}}},
        70,       1,
        1,        true,
        true,     true,
        111,      81,
        327};
    switch (kind) {
        case Kind::Ed1:
            return ed1;
        case Kind::Ed2:
            return ed2;
        case Kind::Restore1:
            return restore1;
        case Kind::Restore2:
            return restore2;
    }
    // Reached only by a value outside the enumeration.
    return ed1;
}

// The mission and achievement numbers the restored saves have received.
std::vector<uint32_t> restoredAchievements() {
    std::vector<uint32_t> nos;
    // Both ends are included, which gives 7 + 21 + 8 + 4 = 40 numbers; 8 to 10, 32 to 40, 49 and
    // 50 are left out.
    for (const auto& [from, to] : {std::pair{1u, 7u}, {11u, 31u}, {41u, 48u}, {51u, 54u}}) {
        for (uint32_t no = from; no <= to; ++no) nos.push_back(no);
    }
    return nos;
}

}  // namespace

std::optional<DebugPreset::Kind> DebugPreset::fromName(std::string_view name) {
    // Compares with name(), so the spellings stand in one place. The match is exact, including
    // case, and a new kind has to be added to this list to be found.
    for (Kind kind : {Kind::Ed1, Kind::Ed2, Kind::Restore1, Kind::Restore2}) {
        if (name == DebugPreset::name(kind)) return kind;
    }
    return std::nullopt;
}

const char* DebugPreset::name(Kind kind) {
    switch (kind) {
        case Kind::Ed1:
            return "ed1";
        case Kind::Ed2:
            return "ed2";
        case Kind::Restore1:
            return "restore1";
        case Kind::Restore2:
            return "restore2";
    }
    return "";
}

bool DebugPreset::isRestore(Kind kind) {
    // Has to agree with the restored field in valuesOf, because write reads that field and not
    // this function.
    return kind == Kind::Restore1 || kind == Kind::Restore2;
}

void DebugPreset::write(Kind kind, Pro& pro) {
    const Values& v = valuesOf(kind);
    if (v.restored) {
        pro.progress().set(Moment::FirstTime, false);
        pro.initDates();
    }
    pro.addMoney(v.money);
    pro.addRainbowStone(v.stones);
    pro.captures().setCaptureLevel(v.captureLevel);
    for (uint32_t area = 1; area <= v.lastCaptureArea; ++area) pro.addUnlockedCaptureArea(area);
    // The records are written as they stand in a save: the lifetime count is a value of its own.
    pro.captures().clearCapturedCounts();
    // Each kind in the range gets a count of 1. A restored save runs from 0 to 100, so it has 101
    // such records while its lifetime count is, for example, 1116.
    for (uint32_t kindNo = v.firstKind; kindNo <= v.lastKind; ++kindNo) pro.captures().putCapturedCount({kindNo, 1});
    if (v.capturedCount) pro.captures().setTotalCapturedSheepCount(*v.capturedCount);
    // Level 4 is the level at which autoUnlock stops buying pastures.
    for (uint32_t no = 1; no <= 5; ++no) pro.facilities().updateAreaLevel(no, 4);
    for (uint32_t i = 0; i < v.workshops.size(); ++i) {
        pro.facilities().setFactory(31 + i, v.workshops[i].first, v.workshops[i].second);
    }
    for (uint32_t no = FIRST_LANDMARK; no <= LAST_LANDMARK; ++no) {
        const bool first = no <= v.lastLevelOne;
        // The all-upgraded mark is cleared further down, after the landmarks are set.
        pro.facilities().setDecoration(no, first ? 1 : v.restLevel, first ? 1 : v.restGrade);
    }
    if (v.restored) {
        pro.missions().setAchievementReceivedNos(restoredAchievements());
        pro.records().setTotal(Total::Fever, v.fevers);
        pro.records().setTotal(Total::Mix, 1);
        pro.records().setTotal(Total::GoldGacha, v.goldPulls);
        pro.records().setTotal(Total::NormalGacha, v.normalPulls);
        pro.records().setTotal(Total::FactoryProcessed, 8199);
        // Exchange is finished for restored saves only; the list below holds the tutorials that
        // every preset finishes.
        pro.progress().finish(Tutorial::Exchange);
        pro.progress().set(Moment::GodSheepPopPending, false);
        pro.sheepLists().clear(SheepLists::Place::Waiting);
    }
    for (Tutorial tutorial : {Tutorial::Op, Tutorial::Capture, Tutorial::Mix, Tutorial::Gacha, Tutorial::Fever,
                              Tutorial::RainbowStone, Tutorial::RainbowStoneAuto}) {
        pro.progress().finish(tutorial);
    }
    pro.progress().clearScenario();
    pro.progress().set(Moment::CompletedSheepPopShown, v.completedSheepPop);
    pro.progress().set(Moment::CompletedSheepPop2Shown, false);
    // Passes the flag through, so a preset with false also clears the tutorial, where finish could
    // only set it.
    pro.progress().setFinished(Tutorial::Expansion1, v.expansion1);
    pro.progress().set(Moment::GodSheepReleased, false);
    pro.facilities().setAllDecorationUpgraded(false);
    pro.adState().setFinishedReview(true);
}

std::vector<DebugPreset::SheepCount> DebugPreset::sheepAfterReload(Kind kind) {
    switch (kind) {
        case Kind::Restore1: {
            // Kinds 81 to 100, 250 sheep in all: 39, 110, 63, 21 and 2 of kinds 81, 87, 93, 99 and
            // 100, and one each of the other fifteen.
            std::vector<SheepCount> sheep = {{81, 39}};
            for (uint32_t no = 82; no <= 86; ++no) sheep.emplace_back(no, 1);
            sheep.emplace_back(87, 110);
            for (uint32_t no = 88; no <= 92; ++no) sheep.emplace_back(no, 1);
            sheep.emplace_back(93, 63);
            for (uint32_t no = 94; no <= 98; ++no) sheep.emplace_back(no, 1);
            sheep.emplace_back(99, 21);
            sheep.emplace_back(100, 2);
            return sheep;
        }
        case Kind::Restore2:
            // 32 sheep in all. Kind 94 is listed with a count of 0, so the caller has to accept an
            // entry that adds nothing.
            return {{88, 1}, {89, 1}, {93, 1},  {94, 0}, {95, 3},
                    {96, 3}, {97, 7}, {98, 10}, {99, 5}, {100, 1}};
        case Kind::Ed1:
        case Kind::Ed2:
            return {};
    }
    return {};
}

void DebugPreset::writeLandmarks(Pro& pro, uint32_t level, uint32_t grade) {
    for (uint32_t no = FIRST_LANDMARK; no <= LAST_LANDMARK; ++no)
        pro.facilities().setDecoration(no, level, grade);
    pro.facilities().setAllDecorationUpgraded(false);
    pro.progress().set(Moment::CompletedSheepPop2Shown, false);
}

}  // namespace tovinka::data
