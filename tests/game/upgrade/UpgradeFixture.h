/*
 * Gives the upgrade tests a known player state and a popup to act on. SetUp puts all facilities at
 * rank 0 and empties the purse; tests then shape levels, money and stones with the setters, which
 * also refresh the figures derived from them, and call open, which shows a popup and starts fresh
 * update records. The shared pointer pop links the parts: popLoop plays it each frame, closePop or
 * disposeLoop disposes it, and null means no popup is open. State should be set before open, since
 * a popup's list takes its order at opening.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Pro.h"
#include "data/Area.h"
#include "data/FieldManager.h"
#include "data/FieldObject.h"
#include "data/GameManager.h"
#include "data/SheepData.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/MainGame/FactoryPop/FactoryAndDecorationPop.h"
#include "scenes/MainGame/FactoryPop/FactoryListScrollContainer.h"
#include "scenes/MainGame/FactoryPop/FactoryListScrollContainer2.h"
#include "scenes/MainGame/FactoryPop/FactoryPop.h"
#include "scenes/MainGame/FactoryPop/FactoryListContent.h"
#include "support/PopupFixture.h"

namespace tovinka::testing {

using scenes::MainGame::FactoryPop::FactoryAndDecorationPop;
using scenes::MainGame::FactoryPop::FactoryListScrollContainer;
using scenes::MainGame::FactoryPop::FactoryPop;
using scenes::MainGame::FactoryPop::FactoryPopBase;
using scenes::MainGame::FactoryPop::IFFactoryPop;
using scenes::MainGame::FactoryPop::FactoryListContent;

// The game at the title with a player state shaped per test (workshop and landmark levels, money,
// stones) and an upgrade popup shown on a bare presenter as the farm shows it, recording every update
// callback.
class UpgradeFixture : public PopupFixture {
protected:
    using Update = std::tuple<uint32_t, uint32_t, uint32_t>;

    void SetUp() override {
        PopupFixture::SetUp();
        // Rank 0 with grade 1 is the locked or unowned state, so a test lists only what it sets
        // itself.
        for (const auto& row : pro().facilities().factoryLevelData()) pro().facilities().setFactory(row.no, 0, 1);
        for (const auto& row : pro().facilities().decorationLevelData()) pro().facilities().setDecoration(row.no, 0, 1);
        // The bonus and sales figures are recomputed once the levels are written, in the same
        // order as in setLandmark.
        pro().updateDecorationBonus();
        pro().updateSalesPerDayAndSheepSales();
        setMoney(0);
        setStones(0);
        pro().screens().rememberFactoryPopTab(0);
        // The farm's frame: the player state's frame work (which ends the quiet interval of money
        // notices), then the popup.
        popLoop = [this] {
            main->gameManager->playLoop(false);
            // The pointer is null before the first open and after closePop, while frames may still
            // be stepped.
            if (pop) pop->playLoop();
        };
        disposeLoop = [this] {
            if (pop) pop->dispose();
        };
    }

    // Rank 0 locks the workshop again, which lets a test undo an earlier case. The unlocked count
    // and the sales are refreshed here so that they agree with the new level.
    void setWorkshop(uint32_t no, uint32_t rank, uint32_t grade = 1) {
        pro().facilities().setFactory(no, rank, grade);
        pro().updateUnlockedFactoryCount();
        pro().updateSalesPerDayAndSheepSales();
    }
    // Sheep of kind 10 grazing in the first pasture, so that the workshops sell something.
    void putSheep(int count) {
        auto& field = *main->gameManager->fieldManager;
        pro().updateAreaLevel(1, 1);
        data::Area* area = field.areaList[0];
        ASSERT_NE(area, nullptr);
        // Tiles carrying one of these flags are ruled out as places for a sheep.
        constexpr uint32_t notForSheep = data::FieldObject::WALL | data::FieldObject::SHEEP |
                                         data::FieldObject::WATER | data::FieldObject::GROWN_ONLY |
                                         data::FieldObject::FOOD;
        for (int i = 0; i < count; ++i) {
            data::Map* tile = field.getRandomPositionIn(*area->feedingZoneRange, notForSheep);
            ASSERT_NE(tile, nullptr);
            field.restoreFromSheepData(data::SheepData(10, false, "stay", "left",
                                                       static_cast<uint32_t>(tile->position.v),
                                                       static_cast<uint32_t>(tile->position.h), -1, -1, 1, 0));
        }
        // Sales are recomputed once, after the last sheep is in place.
        pro().updateSalesPerDayAndSheepSales();
    }
    void setLandmark(uint32_t no, uint32_t rank, uint32_t grade = 1) {
        pro().facilities().setDecoration(no, rank, grade);
        pro().updateDecorationBonus();
        pro().updateSalesPerDayAndSheepSales();
    }
    // Takes away the whole balance and then adds the wanted sum: with 30 held, setMoney(100)
    // subtracts 30 and adds 100. Zero or a negative sum leaves the balance empty.
    void setMoney(double money) {
        pro().subMoney(pro().money());
        if (money > 0) pro().addMoney(money);
    }
    void setStones(uint32_t n) {
        pro().subRainbowStone(pro().rainbowStone());
        if (n > 0) pro().addRainbowStone(n);
    }

    // A new popup of the kind, set up and shown as the farm does, resting on screen.
    template <typename Pop>
    std::shared_ptr<Pop> open() {
        auto made = std::make_shared<Pop>(*main->services());
        // Close an earlier popup with closePop first: pop holds one popup, and this assignment
        // lets go of the former without disposing it.
        pop = made;
        updates.clear();
        decorationUpdates.clear();
        // The callbacks are set before initialize, so updates are recorded from the very start.
        pop->setFactoryUpdateCallback([this](uint32_t no, uint32_t rank, uint32_t grade) {
            updates.emplace_back(no, rank, grade);
        });
        pop->setDecorationUpdateCallback([this](uint32_t no, uint32_t rank, uint32_t grade) {
            decorationUpdates.emplace_back(no, rank, grade);
        });
        pop->initialize();
        provider->show(pop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN);
        untilShown();
        return made;
    }
    // Closes the popup on screen by its close button and plays until it has gone; then disposes it.
    void closePop() {
        // The close button belongs to the common base class, not to the interface that pop is held
        // by.
        auto* base = dynamic_cast<FactoryPopBase*>(pop.get());
        ASSERT_NE(base, nullptr);
        tapOn(base->closeButton);
        for (int i = 0; i < 60 && provider->isShowingPopup(); ++i) step();
        ASSERT_FALSE(provider->isShowingPopup());
        // Disposal waits until the popup has left the screen, because popLoop plays it on each
        // step. The reset afterwards keeps disposeLoop from disposing it a second time.
        pop->dispose();
        pop.reset();
    }

    static std::vector<uint32_t> order(const FactoryListScrollContainer& list) {
        std::vector<uint32_t> out;
        for (const auto& row : list.contents()) out.push_back(row->facilityNo);
        return out;
    }
    // Returns null for a facility that is not listed, such as a locked workshop, so callers that
    // use the result directly must ask for a listed number.
    static std::shared_ptr<FactoryListContent> row(const FactoryListScrollContainer& list, uint32_t no) {
        for (const auto& r : list.contents()) {
            if (r->facilityNo == no) return r;
        }
        return nullptr;
    }
    static std::string text(const std::shared_ptr<platform::MovieClip>& holder, const std::string& name) {
        auto* field = holder ? dynamic_cast<platform::TextField*>(holder->getChildByName(name).get()) : nullptr;
        return field ? field->text() : "<none>";
    }
    static std::shared_ptr<platform::MovieClip> clip(const std::shared_ptr<platform::MovieClip>& holder,
                                                     const std::string& name) {
        return holder ? holder->getChildAs<platform::MovieClip>(name) : nullptr;
    }
    // Whether a tap on the object would reach it: it and its ancestors visible and taking input.
    static bool takesTaps(const std::shared_ptr<platform::MovieClip>& obj) {
        if (!obj || !obj->mouseEnabled()) return false;
        for (const platform::DisplayObject* at = obj.get(); at; at = at->parent()) {
            if (!at->visible()) return false;
        }
        // This walk starts at the parent, since an object's own mouseChildren flag concerns its
        // children and not itself. The visibility walk above starts at the object.
        for (const platform::DisplayObjectContainer* up = obj->parent(); up; up = up->parent()) {
            if (!up->mouseChildren()) return false;
        }
        return true;
    }
    static size_t logCount(const std::string& part) {
        size_t n = 0;
        // Each comparison adds 0 or 1, so a line counts once however often it contains the text.
        for (const auto& line : platform::Log::history()) n += line.find(part) != std::string::npos;
        return n;
    }

    std::shared_ptr<IFFactoryPop> pop;
    // Facility number, rank and grade of each workshop update, in call order since the last open.
    std::vector<Update> updates;
    std::vector<Update> decorationUpdates;
};

}  // namespace tovinka::testing
