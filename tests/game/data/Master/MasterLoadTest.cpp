/*
 * These tests load the CSV master files through the real file layer and check the lookups built
 * from them. A load only queues its reads, so a test calls startLoadFiles, drains the EventQueue,
 * and reads the lookups after that. The first three tests cover the loader itself: completion
 * order, a repeated load and a missing file. The last two hold the shipped tables to fixed values,
 * to rising prices and levels, and to the field map.
 */
#include "data/Master/Master.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "data/FieldMapData.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/display/ClipSource.h"
#include "platform/display/MovieClip.h"
#include "platform/files/Files.h"

namespace tovinka::data::Master {
namespace {

namespace fs = std::filesystem;

// Files, EventQueue and Log are process-wide singletons, so whatever a test sets there would reach
// the next one. The fixture therefore configures or clears them around each test.
class MasterLoadTest : public ::testing::Test {
protected:
    // The art is loaded once for the whole suite because only the stone test needs it, to create
    // the Field clip, and nothing here changes it.
    static void SetUpTestSuite() {
        ASSERT_TRUE(platform::ArtLibrary::instance().load(std::string(TOVINKA_TEST_ASSETS) + "/art"))
            << platform::ArtLibrary::instance().error();
    }
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        storage_ = fs::temp_directory_path() / ("tovinka_master_" + std::to_string(::getpid()));
        useInstallFolder(TOVINKA_TEST_ASSETS);
        platform::EventQueue::instance().clear();
        platform::Log::clearHistory();
    }
    void TearDown() override {
        // loadShipped leaves the completion order as it set it, so the flag is put back here.
        // Clearing the queue then drops events whose handlers refer to locals of the finished
        // test.
        platform::Files::instance().setReverseAsyncCompletion(false);
        platform::EventQueue::instance().clear();
        fs::remove_all(storage_);
    }
    // Only the folder the shipped files are read from varies; storage stays below the temporary
    // folder, which TearDown deletes.
    void useInstallFolder(const fs::path& install) {
        platform::Files::instance().configure((storage_ / "storage").string(), install.string());
    }
    // Loads the shipped files; by default the reads complete in reverse order of request.
    void loadShipped(Master& master, int& calls, bool reverse = true) {
        platform::Files::instance().setReverseAsyncCompletion(reverse);
        // The handler holds references to calls and master, so both must live until the queue is
        // drained. It also proves the order inside the loader: all seven lookups exist before the
        // handler runs.
        master.startLoadFiles([&] {
            ++calls;
            EXPECT_TRUE(master.achievement && master.sheep && master.facility && master.decoration &&
                        master.price && master.capture && master.rainbowStone);
        });
        // Still zero here: startLoadFiles returns before any completion has run, even though the
        // files are local.
        EXPECT_EQ(calls, 0);
        platform::EventQueue::instance().drain();
    }

    fs::path storage_;
};

TEST_F(MasterLoadTest, SevenCompletionsInAnyOrderBuildOnceAndCallTheHandlerOnce) {
    struct Case {
        bool reverse;
        // The file that the first completion finds still missing.
        const char* firstMissing;
    };
    for (const Case& c : {Case{true, "Achievement.csv"}, Case{false, "SheepInfo.csv"}}) {
        // Without this the second case would still see the first case's lines and count two
        // "built" messages in place of one.
        platform::Log::clearHistory();
        Master master;
        int calls = 0;
        loadShipped(master, calls, c.reverse);
        EXPECT_EQ(calls, 1) << c.reverse;
        EXPECT_TRUE(platform::Log::contains(std::string("Master: waiting for ") + c.firstMissing))
            << c.reverse;
        EXPECT_EQ(std::count(platform::Log::history().begin(), platform::Log::history().end(),
                             std::string("Master: the lookups are built")),
                  1)
            << c.reverse;
        // A second drain shows that no late event is left that would call the handler again.
        platform::EventQueue::instance().drain();
        EXPECT_EQ(calls, 1) << c.reverse;
    }
}

TEST_F(MasterLoadTest, ASecondLoadReplacesEveryLookup) {
    Master master;
    int calls = 0;
    loadShipped(master, calls);
    // These raw pointers serve only as addresses to compare; they are not dereferenced once the
    // second load has replaced the lookups.
    const SheepMaster* oldSheep = master.sheep.get();
    const RainbowStoneMaster* oldStones = master.rainbowStone.get();
    int second = 0;
    // The reverse order set by loadShipped still applies to this load. The new handler takes over
    // from the first one, which is why calls stays at 1 below.
    master.startLoadFiles([&] { ++second; });
    EXPECT_TRUE(platform::Log::contains("already loaded"));
    EXPECT_EQ(master.sheep.get(), oldSheep);  // the old lookups stay until the new ones are built
    platform::EventQueue::instance().drain();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(master.sheep.get(), oldSheep);
    EXPECT_NE(master.rainbowStone.get(), oldStones);
}

TEST_F(MasterLoadTest, AMissingFileStopsTheLoadWithALineNamingIt) {
    const fs::path install = storage_ / "install";
    fs::create_directories(install / "textfile");
    // Copying every listed file except one makes GradeUp.csv the only possible failure, so the
    // single error and the reported path can belong to nothing else.
    for (const auto& [name, headers] : Master::FILES) {
        if (name != "GradeUp.csv") {
            fs::copy_file(fs::path(TOVINKA_TEST_ASSETS) / "textfile" / std::string(name),
                          install / "textfile" / std::string(name));
        }
    }
    useInstallFolder(install);
    Master master;
    std::string failedPath;
    int errors = 0;
    master.errorCallback = [&](const std::string& path, platform::FileError error) {
        ++errors;
        failedPath = path;
        EXPECT_EQ(error, platform::FileError::NotFound);
    };
    bool completed = false;
    master.startLoadFiles([&] { completed = true; });
    platform::EventQueue::instance().drain();
    EXPECT_FALSE(completed);
    // One unreadable file is enough to hold everything back: the other reads succeed, yet the
    // handler is not called and no sheep lookup is built. The reported path is relative to the
    // install folder.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(failedPath, "textfile/GradeUp.csv");
    EXPECT_EQ(master.failedFile(), "textfile/GradeUp.csv");
    EXPECT_TRUE(platform::Log::contains("Master: cannot read the master file textfile/GradeUp.csv"));
    EXPECT_EQ(master.sheep, nullptr);
}

// The shipped files: the values the game design fixes and a coherent progression for the rest.
TEST_F(MasterLoadTest, ShippedFilesHoldEveryRecordAndAPlayableProgression) {
    Master master;
    int calls = 0;
    loadShipped(master, calls);
    ASSERT_EQ(calls, 1);
    const SheepMaster& sheep = *master.sheep;

    EXPECT_EQ(sheep.variety(0), "bonus");
    EXPECT_EQ(sheep.rank(0), "F");
    EXPECT_EQ(sheep.level(0), 0u);
    EXPECT_EQ(sheep.imageNo(0), 0u);
    EXPECT_EQ(sheep.baseColor(0), "yellow");
    EXPECT_EQ(sheep.description(0), "-");
    EXPECT_EQ(sheep.variety(1), "standard");
    EXPECT_NE(sheep.description(1).find(','), std::string::npos);
    EXPECT_EQ(sheep.variety(2), "black");
    EXPECT_EQ(sheep.variety(3), "brown");
    const std::set<std::string> colours(SheepMaster::baseColors.begin(), SheepMaster::baseColors.end());
    for (uint32_t no = 0; no <= SheepMaster::MAX_SHEEP_NO; ++no) {
        EXPECT_FALSE(sheep.name(no).empty()) << no;
        EXPECT_TRUE(colours.count(sheep.baseColor(no))) << no;
        EXPECT_TRUE(sheep.imgNoToVariety(sheep.imageNo(no)).has_value()) << no;
        // Kind 0 has no predecessor, and no - 1 would wrap around to the largest uint32_t. Its
        // sales and capture experience are left unchecked too.
        if (no == 0) continue;
        EXPECT_GE(sheep.level(no), sheep.level(no - 1)) << no;
        EXPECT_GT(sheep.sales(no), 0) << no;
        EXPECT_GT(sheep.captureExp(no), 0) << no;
        // Strict growth is required from the pair 2 and 1 onwards; kind 1 is not compared with
        // kind 0.
        if (no > 1) {
            EXPECT_GT(sheep.mixNeedExp(no), sheep.mixNeedExp(no - 1)) << no;
        }
        // Three sheep of a kind mix into a higher kind.
        EXPECT_GT(sheep.sheepNoFromExp(3 * sheep.mixExp(no)), std::min(no, 129u)) << no;
    }
    EXPECT_EQ(sheep.sheepNoListFromLevel(0), std::vector<uint32_t>{0});
    EXPECT_FALSE(master.capture->popSheepNoList(16).empty());
    for (uint32_t area = 1; area <= 21; ++area) {
        const auto& kinds = master.capture->popSheepNoList(area);
        // The area's kinds start at its recommended capture level.
        EXPECT_EQ(sheep.level(kinds.front()), master.capture->recommendCaptureLevel(area)) << area;
        // Area 1 may be free, but each later area must cost at least 1.
        EXPECT_GE(master.price->unlockPrice(Master::CAPTURE_AREA, area), area == 1 ? 0 : 1) << area;
    }
    for (uint32_t level = 1; level <= CaptureMaster::MAX_CAPTURE_LEVEL; ++level) {
        EXPECT_GT(master.capture->nextLevelExp(level), 0) << level;
    }

    auto& daily = master.achievement->dailyList();
    auto& achievements = master.achievement->achievementList();
    EXPECT_EQ(daily.size(), 5u);
    EXPECT_EQ(achievements.size(), 71u);
    EXPECT_EQ(daily.at("2")[7], "sheep_capture");
    EXPECT_EQ(achievements.at("60")[3], "10000000");
    EXPECT_EQ(achievements.at("71")[5], "50");
    EXPECT_EQ(achievements.begin()->first, "1");

    const PriceMaster& price = *master.price;
    EXPECT_EQ(price.gradeUpStone(39, 5), 440);
    EXPECT_EQ(price.gradeUpStone(69, 2), 458);
    // Two different answers where there is no ordinary price: 0 for number 70 and NaN for number
    // 51 at level 3. NaN is not equal to itself, so it takes isnan and not EXPECT_EQ.
    EXPECT_EQ(price.gradeUpStone(70, 2), 0);
    EXPECT_TRUE(std::isnan(price.gradeUpStone(51, 3)));
    for (uint32_t area = 1; area <= 5; ++area) {
        // Area 1 is checked from level 2, so its level 1 may cost nothing.
        for (int level = area == 1 ? 2 : 1; level <= 4; ++level) EXPECT_GT(price.unlockPrice(area, level), 0);
    }
    // Each pasture's gate workshop is priced below the pasture it opens.
    EXPECT_LT(price.unlockPrice(33, 1), price.unlockPrice(2, 1));
    EXPECT_LT(price.unlockPrice(35, 1), price.unlockPrice(3, 1));
    EXPECT_LT(price.unlockPrice(37, 1), price.unlockPrice(4, 1));
    EXPECT_LT(price.unlockPrice(38, 1), price.unlockPrice(5, 1));
    const FacilityMaster& facility = *master.facility;
    for (uint32_t no = 31; no <= 39; ++no) {
        for (int level = 1; level <= 100; ++level) {
            EXPECT_GT(price.unlockPrice(no, level), 0) << no << " " << level;
            EXPECT_GT(facility.rate(no, level, 1), 0) << no << " " << level;
            if (level > 1) {
                EXPECT_GT(price.unlockPrice(no, level), price.unlockPrice(no, level - 1));
            }
        }
    }
    for (uint32_t no = 51; no <= 69; ++no) {
        for (int level = 2; level <= 50; ++level) {
            EXPECT_GT(price.unlockPrice(no, level), 0) << no << " " << level;
            // For these numbers the rate must rise strictly with each level, while the price only
            // has to be positive.
            EXPECT_GT(facility.rate(no, level, 1, true), facility.rate(no, level - 1, 1, true));
        }
    }
    EXPECT_GT(facility.rate(70, 1, 1, true), 0);
    // The list is indexed from zero, so index 4 is pasture 5.
    EXPECT_EQ(master.rainbowStone->fallingPlaces[4].size(), 12u);
}

// Every shipped stone place stands at the centre of an open grass cell that its pasture has from level 1.
TEST_F(MasterLoadTest, ShippedStonePlacesLieOnOpenGrassOfTheirPasture) {
    Master master;
    int calls = 0;
    loadShipped(master, calls);
    ASSERT_EQ(calls, 1);
    for (uint32_t area = Master::FIRST_AREA; area <= Master::AIRSHIP_AREA; ++area) {
        const auto& places = master.rainbowStone->fallingPlaces[area - 1];
        EXPECT_GE(places.size(), RainbowStoneMaster::PLACES_PER_PASTURE) << area;
        FieldMapData::Cells cells = FieldMapData::createCells();
        // Only level 1 is applied, so a place on ground that a later level opens would fail the
        // grass check below.
        FieldMapData::applyUnlockChange(cells, area, 1);
        const PositionRange zone = *FieldMapData::areaMaps(area)->feedingZoneRange(1);
        // The places lie on the field clip, whose sheep layer stands at the grid's origin.
        const auto fieldClip = platform::ClipSource::create("Field");
        const auto sheepLayer = fieldClip->getChildByName("sheepLayer");
        ASSERT_TRUE(sheepLayer);
        const double originX = sheepLayer->x(), originY = sheepLayer->y();
        for (size_t i = 0; i < places.size(); ++i) {
            const auto& place = places[i];
            EXPECT_EQ(place.areaNo, area);
            if (i > 0) {
                // Strictly rising ids also rule out duplicates within a pasture.
                EXPECT_LT(places[i - 1].id, place.id) << area;
            }
            // Row comes from y and column from x. The division drops the remainder, so any point
            // inside a cell gives that cell; the exact comparison with the cell's point below is
            // what demands the centre.
            const int32_t v = static_cast<int32_t>(place.y - originY) / FieldMapData::CELL_SIZE;
            const int32_t h = static_cast<int32_t>(place.x - originX) / FieldMapData::CELL_SIZE;
            // This must be an ASSERT and come first: v and h index cells right after it, and a
            // place outside the zone could point beyond the grid.
            ASSERT_TRUE(zone.isInRange(Position(v, h))) << area << " id " << place.id;
            EXPECT_EQ(place.x - originX, cells[v][h].point.x) << area << " id " << place.id;
            EXPECT_EQ(place.y - originY, cells[v][h].point.y) << area << " id " << place.id;
            EXPECT_EQ(cells[v][h].attributes, FieldMapData::E) << area << " id " << place.id;
        }
    }
}

}  // namespace
}  // namespace tovinka::data::Master
