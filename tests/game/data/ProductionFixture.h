#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/FieldManager.h"
#include "data/FieldMapData.h"
#include "data/Map.h"
#include "data/Wool.h"
#include "support/ProFixture.h"
#include "support/FieldFixture.h"

namespace tovinka::testing {

// A field model on the fixture's master data (kind n sells for 10 n), with or without the real map; a
// small hand-drawn grid (fieldCells) serves the rules of tokens and facilities.
class ProductionFixture : public ProFixture {
protected:
    void SetUp() override {
        ProFixture::SetUp();
        pro_->initialize();
        field_ = std::make_unique<data::FieldManager>(*pro_);
    }
    // A new player state and field on the same store, for cases of one table.
    void freshState() {
        field_.reset();
        pro_ = makePro();
        pro_->initialize();
        field_ = std::make_unique<data::FieldManager>(*pro_);
    }
    void TearDown() override {
        field_.reset();
        ProFixture::TearDown();
    }

    void loadGrid(const std::vector<std::string>& rows) { field_->loadMapTable(fieldCells(rows)); }

    data::Map& tile(int32_t v, int32_t h) { return *field_->getMapFrom(v, h); }

    // A token readied on a tile and registered there, as a pasture issues one.
    data::Wool& tokenAt(int32_t v, int32_t h, std::string_view product = "ball", uint32_t sheepNo = 3) {
        data::Wool& token = field_->getReusableWool();
        token.initialize(sheepNo, product, true);
        token.moveMap(tile(v, h));
        return token;
    }

    // Where the token stands: its current tile.
    static std::pair<int32_t, int32_t> at(const data::Wool& token) { return {token.v(), token.h()}; }

    std::unique_ptr<data::FieldManager> field_;
};

}  // namespace tovinka::testing
