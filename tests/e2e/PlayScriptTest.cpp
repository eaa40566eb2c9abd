#include <cairo.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Whole runs of the game executable from an empty storage folder, driven by play scripts.
class PlayScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovinka-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int play(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir / "script.txt") << script;
        std::string command = std::string(TOVINKA_BINARY_DIR) + "/tovinka --headless --seed 7 --storage " +
                              (dir / "storage").string() + " --script " + (dir / "script.txt").string() +
                              " " + extra + " > " + (dir / "out.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(dir / "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // key -> type code of every row of the save table.
    std::map<std::string, int> savedKeys() {
        std::map<std::string, int> keys;
        sqlite3* db = nullptr;
        std::string path = (dir / "storage" / "tovinkaDB.db").string();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return keys;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type FROM etc_data_tovinka", -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                keys[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                    sqlite3_column_int(statement, 1);
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return keys;
    }

    // Runs one statement on the save database; the text of the first column of its first row.
    std::string query(const std::string& sql) {
        std::string result;
        sqlite3* db = nullptr;
        std::string path = (dir / "storage" / "tovinkaDB.db").string();
        if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
                result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return result;
    }

    size_t count(const std::string& text) const {
        size_t n = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
        return n;
    }

    // The colour (0xRRGGBB) of a pixel of a PNG screenshot; 0xFFFFFFFF when it cannot be read.
    static uint32_t pixel(const fs::path& png, int x, int y) {
        cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
        uint32_t rgb = 0xFFFFFFFF;
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(image) &&
            y < cairo_image_surface_get_height(image)) {
            cairo_surface_flush(image);
            const auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
            rgb = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
        }
        cairo_surface_destroy(image);
        return rgb;
    }

    fs::path dir;
    std::string output;
};

TEST_F(PlayScriptTest, AFirstRunReachesTheTitleAndTheFarmAndSaves) {
    std::string shot = (dir / "title.png").string();
    int code = play("wait-for @startButton 600\nscreenshot " + shot +
                    "\ntap @startButton\nwait-for @captureButton 600\nwait 10\nquit\n");
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(count("[Main] appStartCallback() @ アプリ起動。"), 1u) << output;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_NE(output.find("============== SAVED DATA =============="), std::string::npos);
    auto keys = savedKeys();
    for (const char* key :
         {"ini", "op", "ed", "review", "soundNg", "install", "install_date_label", "active_label"}) {
        EXPECT_TRUE(keys.count(key)) << key;
    }
    // The player state is saved as the title is left.
    for (const char* key : {"money", "rainbowStone", "fieldSheepDataList", "totalElapsedSec"}) {
        EXPECT_TRUE(keys.count(key)) << key;
    }
    EXPECT_TRUE(fs::exists(dir / "storage" / "tovinkaDB_BACKUP.db"));
}

TEST_F(PlayScriptTest, PointerCommandsAtTheStartButtonGoThroughTheTapManager) {
    // The start button sits at (320, 900) of the design stage.
    for (const char* press : {"tap 320 900\n", "press 0 320 900\nwait 3\nrelease 0 320 900\n"}) {
        fs::remove_all(dir / "storage");
        int code = play(std::string("wait-for @startButton 600\nwait 2\n") + press +
                        "wait-for @captureButton 300\nquit\n");
        EXPECT_EQ(code, 0) << press << output;
    }
}

TEST_F(PlayScriptTest, ASecondStartKeepsTheSaveAndStampsNoFirstRun) {
    ASSERT_EQ(play("wait-for @startButton 600\nquit\n"), 0) << output;
    const std::string installed =
        query("SELECT value FROM etc_data_tovinka WHERE key = 'install_date_label'");
    ASSERT_FALSE(installed.empty());
    // The player has seen the opening: a first-run stamp would set it back to 0.
    query("UPDATE etc_data_tovinka SET value = '1' WHERE key = 'op'");
    query("UPDATE etc_data_tovinka SET value = '2001-01-01' WHERE key = 'active_label'");
    ASSERT_EQ(play("wait-for @startButton 600\nexpect-log [Main] appStartCallback()\nquit\n"), 0) << output;
    EXPECT_EQ(query("SELECT value FROM etc_data_tovinka WHERE key = 'op'"), "1");
    EXPECT_EQ(query("SELECT value FROM etc_data_tovinka WHERE key = 'install_date_label'"), installed);
    // Every start stamps the day it was active.
    EXPECT_NE(query("SELECT value FROM etc_data_tovinka WHERE key = 'active_label'"), "2001-01-01");
}

TEST_F(PlayScriptTest, SuspendAndResumeAroundTimeAwayKeepTheGameRunning) {
    int code = play(
        "wait-for @startButton 600\ntap @startButton\nwait-for @captureButton 600\nsuspend\nwait 5\n"
        "advance-clock 600\nresume\nwait 30\nwait-for @captureButton 60\nquit\n");
    EXPECT_EQ(code, 0) << output;
    EXPECT_TRUE(savedKeys().count("lastAppData"));
}

TEST_F(PlayScriptTest, TheTitleOpensAndClosesTheSaveTransfer) {
    int code = play(
        "wait-for @startButton 600\ntap @dataIkouButton\nwait-for @closeBtn 100\ntap @closeBtn\n"
        "wait 20\nwait-for @startButton 100\nquit\n");
    EXPECT_EQ(code, 0) << output;
}

}  // namespace

TEST_F(PlayScriptTest, TheFarmCameraPansFlingsPinchesAndSpringsBack) {
    constexpr uint32_t kGround = 0x7fb35a, kPasture = 0xb8e08a, kSky = 0x9ccf6a;
    const auto shot = [this](const char* name) { return (dir / name).string(); };
    int code = play("tap-if @agreeButton\nwait-for @startButton 600\ntap @startButton\nwait-for @captureButton 600\n"
                    "wait 10\nscreenshot " + shot("start.png") +
                    // One finger: press, three moves, release; the fling glides on.
                    "\npress 4 300 500\nmove 4 330 530\nmove 4 370 570\nmove 4 420 620\nrelease 4 420 620\n"
                    "wait 20\nscreenshot " + shot("panned.png") +
                    // Two fingers close by 300 points in three samples, past the resting minimum.
                    "\npress 0 120 500\npress 1 520 500\nmove 1 521 500\nmove 1 421 500\nmove 1 321 500\n"
                    "move 1 221 500\nrelease 1 221 500\nrelease 0 120 500\nwait 20\n"
                    "expect-log GameScene: the field stood still for\nscreenshot " + shot("zoomed.png") + "\nquit\n");
    ASSERT_EQ(code, 0) << output;
    // The starting view shows the first pasture's top-left corner at about (85, 155).
    EXPECT_EQ(pixel(shot("start.png"), 40, 100), kGround);
    EXPECT_EQ(pixel(shot("start.png"), 150, 400), kPasture);
    // Dragged right and down by 120 points and flung: the corner has moved past (150, 400).
    EXPECT_EQ(pixel(shot("panned.png"), 150, 400), kGround);
    EXPECT_EQ(pixel(shot("panned.png"), 500, 700), kPasture);
    // Sprung back to the whole farm's width, the map sits at the bottom under the sky.
    EXPECT_EQ(pixel(shot("zoomed.png"), 320, 100), kSky);
    EXPECT_EQ(pixel(shot("zoomed.png"), 20, 500), kGround);
    EXPECT_NE(output.find("zoom frames"), std::string::npos);
}
