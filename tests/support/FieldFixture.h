#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Pro.h"
#include "data/FieldManager.h"
#include "data/FieldMapData.h"
#include "data/FieldObject.h"
#include "data/Map.h"
#include "data/Master/Master.h"
#include "data/Sheep.h"
#include "data/SheepData.h"
#include "data/WoolData.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "system/SaveValue.h"

namespace tovinka::testing {

// The bits of one character of a hand-made grid: '#' wall, '.' open, '^' 'v' '<' '>' a forced one-way
// road, 'u' 'd' 'l' 'r' a one-way mark without force, 'g' grown sheep only, '~' water.
inline uint32_t fieldCellBits(char c) {
    using data::FieldObject;
    switch (c) {
        case '#':
            return FieldObject::WALL;
        case '^':
            return FieldObject::UP_ONLY | FieldObject::FORCE;
        case 'v':
            return FieldObject::DOWN_ONLY | FieldObject::FORCE;
        case '<':
            return FieldObject::LEFT_ONLY | FieldObject::FORCE;
        case '>':
            return FieldObject::RIGHT_ONLY | FieldObject::FORCE;
        case 'u':
            return FieldObject::UP_ONLY;
        case 'd':
            return FieldObject::DOWN_ONLY;
        case 'l':
            return FieldObject::LEFT_ONLY;
        case 'r':
            return FieldObject::RIGHT_ONLY;
        case 'g':
            return FieldObject::GROWN_ONLY;
        case '~':
            return FieldObject::WATER;
        default:
            return FieldObject::EMPTY;
    }
}

// A grid from rows of fieldCellBits characters; cell (v, h) is centred at (h × 50 + 25, v × 50 + 25).
inline data::FieldMapData::Cells fieldCells(const std::vector<std::string>& rows) {
    data::FieldMapData::Cells cells(rows.size());
    for (size_t v = 0; v < rows.size(); ++v) {
        cells[v].reserve(rows[v].size());
        for (size_t h = 0; h < rows[v].size(); ++h) {
            const auto iv = static_cast<int32_t>(v), ih = static_cast<int32_t>(h);
            cells[v].emplace_back(iv, ih, ih * 50 + 25, iv * 50 + 25, fieldCellBits(rows[v][h]));
        }
    }
    return cells;
}

// The seven master texts shipped in the install folder.
inline std::array<std::string, 7> shippedMasterTexts() {
    std::array<std::string, 7> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::ifstream in(std::string(TOVINKA_TEST_ASSETS) + "/textfile/" +
                         std::string(data::Master::Master::FILES[i].first));
        std::stringstream content;
        content << in.rdbuf();
        texts[i] = content.str();
    }
    return texts;
}

// A hash of what the farm would save (its sheep and tokens) and of the money: equal hashes mean the farm
// simulated the same.
inline uint64_t farmStateHash(const data::FieldManager& field, const Pro& pro) {
    uint64_t hash = 1469598103934665603ull;
    for (const std::string& text : {system::SaveValue(field.sheepSaveRows()).toText(),
                                    system::SaveValue(field.woolSaveRows()).toText(), std::to_string(pro.money())}) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// A player state without a store and a field model on it, with the shipped master data and a seeded
// random source. The field is either the real new-game farm (startNewGame) or a hand-made grid
// (useGrid) on which tests place objects themselves.
class FieldWorld {
public:
    explicit FieldWorld(uint64_t seed = 7) {
        platform::Log::setEchoToStderr(false);
        platform::Log::clearHistory();
        platform::Random::instance().seed(seed);
        master.build(shippedMasterTexts());
        Pro::Links links;
        links.master = &master;
        pro = std::make_unique<Pro>(std::move(links));
    }

    // The first run's state: the first pasture at level 1 with its starter sheep (or without them).
    data::FieldManager& startNewGame(bool withStarterSheep = true) {
        pro->initialize();
        if (!withStarterSheep) pro->sheepLists().clear(SheepLists::Place::LoadedField);
        field = std::make_unique<data::FieldManager>(*pro);
        field->initialize();
        return *field;
    }

    // A field model whose grid is the given rows; pastures stay closed.
    data::FieldManager& useGrid(const std::vector<std::string>& rows) {
        field = std::make_unique<data::FieldManager>(*pro);
        field->loadMapTable(fieldCells(rows));
        return *field;
    }

    // The field's save rows, as the player state writes them.
    struct SavedField {
        system::SaveList sheep;
        system::SaveList wool;
        bool operator==(const SavedField&) const = default;
    };
    SavedField save() const { return {field->sheepSaveRows(), field->woolSaveRows()}; }

    // A new field model on the same player state, restored from saved rows the way the next run reads
    // them (each row through its record).
    data::FieldManager& restore(const SavedField& saved) {
        pro->sheepLists().clear(SheepLists::Place::LoadedField);
        pro->sheepLists().clearLoadedWool();
        for (const auto& row : saved.sheep) {
            pro->sheepLists().add(SheepLists::Place::LoadedField,
                                  data::SheepData::fromArray(*row.getIf<system::SaveList>()));
        }
        for (const auto& row : saved.wool) {
            pro->sheepLists().addLoadedWool(data::WoolData::fromArray(*row.getIf<system::SaveList>()));
        }
        field.reset();
        field = std::make_unique<data::FieldManager>(*pro);
        field->initialize();
        return *field;
    }

    data::Map& at(int32_t v, int32_t h) { return *field->getMapFrom(v, h); }

    // A sheep of kind 1 in pose "stay" on a cell, registered there; it joins no pasture.
    std::unique_ptr<data::Sheep> placeSheep(int32_t v, int32_t h, std::string_view direction = "left",
                                            bool grown = false) {
        auto sheep = std::make_unique<data::Sheep>(*field, &at(v, h));
        sheep->initialize(1, grown, data::Sheep::POSE_STAY, direction);
        sheep->addToMap();
        return sheep;
    }

    data::Master::Master master;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<data::FieldManager> field;
};

}  // namespace tovinka::testing
