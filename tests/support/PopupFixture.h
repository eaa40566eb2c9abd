#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Pro.h"
#include "lib/PopUp/PopUpProvider.h"
#include "support/ShellFixture.h"
#include <sqlite3.h>

namespace tovinka::testing {

// The game booted to the title, with a bare popup provider on a layer above it standing in for the
// owner scene's, and a save whose missions the test sets.
class PopupFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        boot();
        layer = std::make_shared<platform::MovieClip>();
        stage->addChild(layer);
        provider = std::make_unique<lib::PopUp::PopUpProvider>(layer.get());
    }
    void TearDown() override {
        if (disposeLoop) disposeLoop();
        provider->dispose();
        ShellFixture::TearDown();
    }

    Pro& pro() { return *main->pro; }
    // One owner frame: the display frame, the owner's popup, then the presenter.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frame();
            if (popLoop) popLoop();
            provider->playLoop();
        }
    }
    // Steps until the provider's transition rests at "stop".
    void untilShown(lib::PopUp::PopUpProvider& p) {
        for (int i = 0; i < 40; ++i) {
            if (p.currentAnimation() && p.currentAnimation()->currentLabel() == "stop") return;
            step();
        }
        FAIL() << "no popup came to rest";
    }
    void untilShown() { untilShown(*provider); }
    // Taps a display object's origin and steps once.
    void tapOn(const std::shared_ptr<platform::DisplayObject>& obj) {
        ASSERT_NE(obj, nullptr);
        const auto at = where(*obj);
        stage->pointerDown(0, at.x, at.y);
        stage->pointerUp(0, at.x, at.y);
        step();
    }
    // The value the save database holds for a key, read with plain SQLite.
    std::optional<std::string> saved(const std::string& key) const {
        sqlite3* db = nullptr;
        std::optional<std::string> out;
        if (sqlite3_open_v2(savePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM etc_data_tovinka WHERE key = ?", -1, &st, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) {
                    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                }
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    // A mission state: the dailies of today, nothing received, every counter 0.
    void freshMissions() {
        pro().missions().setTodayDailyNos({2, 3, 1});
        pro().missions().setTodayDailyReceivedNos({});
        pro().missions().setAchievementReceivedNos({});
        for (Today counter : {Today::CapturedSheep, Today::Fever, Today::Mix, Today::Gacha})
            pro().records().setToday(counter, 0);
        pro().captures().setTotalCapturedSheepCount(0);
        for (Total counter : {Total::Fever, Total::Mix, Total::GoldGacha, Total::NormalGacha, Total::FactoryProcessed})
            pro().records().setTotal(counter, 0);
        pro().sales().setPeakSalesPerDay(0);
    }

    std::shared_ptr<platform::MovieClip> layer;
    std::unique_ptr<lib::PopUp::PopUpProvider> provider;
    std::function<void()> popLoop;
    std::function<void()> disposeLoop;
};

}  // namespace tovinka::testing
