#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Pro.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/files/Files.h"
#include "platform/random/Random.h"
#include "platform/time/LocalDate.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"
#include "system/AdManager.h"
#include "system/MyAnalytics.h"
#include "system/MySqlLite.h"

namespace tovinka::testing {

// Small master files: sheep kind n sells for 10 n; workshop rate 1 + level / 2 (× 3 per grade);
// landmark table rate level / 10; capture level n needs 10 n experience; grade n of a workshop costs
// 10 (n − 1) stones.
inline std::array<std::string, 7> masterTexts() {
    std::string achievement = "no,title,text,target,icon,reward,kind,content,memo\nheader2\n";
    achievement += "1,a,a,2,i,1,daily,complete,\n";
    achievement += "2,a,a,10,i,1,daily,sheep_capture,\n";
    achievement += "3,a,a,1,i,1,daily,fever,\n";
    achievement += "4,a,a,1,i,1,daily,mix,\n";
    achievement += "5,a,a,5,i,1,daily,gacha,\n";
    achievement += "101,a,a,100,i,1,total,sheep_capture,\n";
    achievement += "102,a,a,50,i,1,total,sheep_collection,\n";
    std::string info = "rank,no,level,img,name,variety,desc,x,color\nheader2\n";
    std::string sales = "no,sales,cexp,mexp,mneed\nheader2\n";
    for (int n = 0; n <= 130; ++n) {
        const std::string no = std::to_string(n);
        info.append("C,").append(no).append(",1,").append(no).append(",Sheep").append(no).append(
            ",v,d,,white\n");
        sales.append(no).append(",").append(std::to_string(10 * n)).append(",1,1,1\n");
    }
    std::string rate = "FactoryRate\nlevel";
    for (int no = 31; no <= 39; ++no) rate.append(",").append(std::to_string(no));
    for (int no = 51; no <= 70; ++no) rate.append(",").append(std::to_string(no));
    rate += "\n";
    for (int level = 1; level <= 10; ++level) {
        rate += std::to_string(level);
        for (int no = 31; no <= 39; ++no) rate.append(",").append(std::to_string(1 + level / 2.0));
        for (int no = 51; no <= 70; ++no) rate.append(",").append(std::to_string(level / 10.0));
        rate += "\n";
    }
    std::string unlock = "UnlockPrice\nlevel,1,2,3,4,5,31,99\n1,0,100,200,300,400,50,10\n";
    std::string grade = "GradeUp\ngrade";
    for (int no = 31; no <= 39; ++no) grade.append(",").append(std::to_string(no));
    grade += "\n";
    for (int g = 2; g <= 5; ++g) {
        grade += std::to_string(g);
        for (int no = 31; no <= 39; ++no) grade.append(",").append(std::to_string(10 * (g - 1)));
        grade += "\n";
    }
    std::string capture = "level,exp\nheader2\n";
    for (int level = 1; level <= 100; ++level)
        capture += std::to_string(level) + "," + std::to_string(10 * level) + "\n";
    return {achievement, info, sales, rate, unlock, grade, capture};
}

// The keys of the player state's table and the type code each holds when its lists are not empty (the
// golden saves pin the key texts themselves).
inline const std::map<std::string, std::string>& savedKeyTypes() {
    static const std::map<std::string, std::string> types = [] {
        std::map<std::string, std::string> t;
        for (const auto& key : Pro::savedKeys()) t[key.key] = key.type;
        return t;
    }();
    return types;
}

// A player state on a real save store in a fresh storage folder, with the master data above, the
// virtual clock and a wall clock pinned to a local date, in a fixed time zone.
class ProFixture : public ::testing::Test {
protected:
    // 2024-05-10 12:00:00 local time.
    static int64_t startWall() {
        platform::LocalDate::Fields f;
        f.year = 2024;
        f.month = 5;
        f.day = 10;
        f.hour = 12;
        return platform::LocalDate::fromFields(f);
    }

    void SetUp() override {
        setenv("TZ", "Asia/Tokyo", 1);
        tzset();
        std::filesystem::create_directories(root_ + "/install");
        platform::Files::instance().configure(root_ + "/storage", root_ + "/install");
        createEmptyDatabase(root_ + "/install/tovinkaDB_Master.db");
        resetPlatform(startWall());
        platform::Random::instance().seed(7);
        master_.build(masterTexts());
        adManager_ = std::make_unique<system::AdManager>();
        so_ = system::MySqlLite::getLocal("tovinka");
        pro_ = makePro();
    }

    void TearDown() override {
        gameManager_.reset();
        pro_.reset();
        system::MySqlLite::disposeAll();
        platform::TimerQueue::instance().clear();
        folder_.clear();
    }

    std::unique_ptr<Pro> makePro() {
        Pro::Links links;
        links.so = so_;
        links.master = &master_;
        links.adManager = adManager_.get();
        links.analytics = &analytics_;
        links.showInterNowCallback = [this](const std::string& name) { shownInterstitials_.push_back(name); };
        return std::make_unique<Pro>(std::move(links));
    }

    // Ends the run and starts another on the same save, as the root does: load, then start of play.
    void restart(bool withInitialize = true) {
        gameManager_.reset();
        pro_.reset();
        system::MySqlLite::disposeAll();
        so_ = system::MySqlLite::getLocal("tovinka");
        pro_ = makePro();
        pro_->loadSavedData();
        if (withInitialize) pro_->initialize();
    }

    // The start of play of the root: initialize, then the game manager with its field.
    void startPlay() {
        pro_->initialize();
        startGameManager();
    }
    void startGameManager() {
        gameManager_ = std::make_unique<data::GameManager>(*pro_);
        gameManager_->initialize();
        gameManager_->addEverySecCallbacks(pro_.get());
    }

    void advanceWallSec(double sec) {
        platform::Clock::instance().moveWall(static_cast<int64_t>(sec * 1000));
    }

    std::string savePath() const { return root_ + "/storage/tovinkaDB.db"; }

    static void createEmptyDatabase(const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS info (k TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Every (key, value, type) row of the save file, read with plain SQLite.
    std::map<std::string, std::pair<std::string, std::string>> storedRows() const {
        std::map<std::string, std::pair<std::string, std::string>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(savePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, value, type FROM etc_data_tovinka", -1, &st, nullptr) ==
                SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const auto text = [st](int c) {
                        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                        return std::string(t ? t : "");
                    };
                    rows[text(0)] = {text(1), text(2)};
                }
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows;
    }

    TempFolder folder_{"tovinka-pro"};
    const std::string root_ = folder_.path();
    data::Master::Master master_;
    std::unique_ptr<system::AdManager> adManager_;
    system::MyAnalytics analytics_;
    system::MySqlLite* so_ = nullptr;
    std::unique_ptr<Pro> pro_;
    std::unique_ptr<data::GameManager> gameManager_;
    std::vector<std::string> shownInterstitials_;
};

}  // namespace tovinka::testing
