#pragma once

#include <cstdint>
#include <memory>

#include "Pro.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/FieldObject.h"
#include "data/Master/Master.h"
#include "data/SheepData.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "support/FieldFixture.h"

namespace tovinka::testing {

// A full farm: all five pastures at level 4 with 50 sheep each (250), shipped master data and a seeded
// random source, run for a warm-up; with workshops all nine are open and production runs steadily after
// the warm-up. Load the art first where the rainbow stones' places matter.
struct FullFarm {
    static constexpr int SHEEP_PER_PASTURE = 50;
    static constexpr int WARM_UP_FRAMES = 3000;

    explicit FullFarm(bool workshops = false, int warmUpFrames = WARM_UP_FRAMES) {
        platform::Log::setEchoToStderr(false);
        platform::Random::instance().seed(3);
        master.build(shippedMasterTexts());
        Pro::Links links;
        links.master = &master;
        pro = std::make_unique<Pro>(std::move(links));
        pro->initialize();
        pro->sheepLists().clear(SheepLists::Place::LoadedField);
        for (const auto& row : pro->facilities().areaLevelData()) pro->updateAreaLevel(row.no, 4);
        if (workshops) {
            for (const auto& row : pro->facilities().factoryLevelData()) pro->facilities().setFactoryLevel(row.no, 1);
        }
        field = std::make_unique<data::FieldManager>(*pro);
        field->initialize();
        constexpr uint32_t notForSheep = data::FieldObject::WALL | data::FieldObject::SHEEP |
                                         data::FieldObject::WATER | data::FieldObject::GROWN_ONLY |
                                         data::FieldObject::FOOD;
        for (data::Area* area : field->areaList) {
            for (int i = 0; i < SHEEP_PER_PASTURE; ++i) {
                data::Map* tile = field->getRandomPositionIn(*area->feedingZoneRange, notForSheep);
                if (!tile) continue;
                const auto kind = static_cast<uint32_t>(1 + (i * 7 + area->areaNo) % 130);
                field->restoreFromSheepData(
                    data::SheepData(kind, false, "stay", "left", static_cast<uint32_t>(tile->position.v),
                                    static_cast<uint32_t>(tile->position.h), -1, -1, area->areaNo, 0));
            }
        }
        pro->updateSalesPerDayAndSheepSales();
        frames(warmUpFrames);
    }
    // The player state's frame work and one field frame, n times.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            pro->everyFrameCallback();
            field->playLoop();
            // A long run's reader empties the log history now and then.
            if (i % 1000 == 999) platform::Log::clearHistory();
        }
    }

    data::Master::Master master;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<data::FieldManager> field;
};

}  // namespace tovinka::testing
