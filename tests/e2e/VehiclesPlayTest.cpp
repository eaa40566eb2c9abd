#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SeededPlayFixture.h"

namespace tovinka::testing {

namespace {

// The field dragged by (dx, dy) design points in strokes short enough to stay on screen, each held still
// before its release so that nothing flings.
std::string drag(double dx, double dy) {
    const int strokes = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)) / 360)));
    const double sx = dx / strokes, sy = dy / strokes;
    std::string script;
    const auto point = [](double x, double y) {
        return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    };
    for (int k = 0; k < strokes; ++k) {
        const double x0 = 320 - sx / 2, y0 = 560 - sy / 2;
        script += "press 0 " + point(x0, y0) + "\n";
        for (int j = 1; j <= 8; ++j) script += "move 0 " + point(x0 + sx * j / 8, y0 + sy * j / 8) + "\n";
        script += "wait 12\nrelease 0 " + point(x0 + sx, y0 + sy) + "\nwait 20\n";
    }
    return script;
}

// A save row of a grown sheep of the kind in the pasture, on no open cell (so the restore places it in its
// pasture), aboard the vehicle when one is given.
std::string sheepRow(uint32_t kind, uint32_t areaNo, uint32_t vehicleNo = 0) {
    return std::to_string(kind) + "\ttrue\t" + (vehicleNo ? "stop" : "stay") + "\tleft\t0\t0\t-1\t-1\t" +
           std::to_string(areaNo) + "\t" + std::to_string(vehicleNo) + "\t\n";
}

}  // namespace

// Every pasture open at level 4 with sheep grazing and riders restored aboard the trains, boats and an
// airship.
class VehiclesPlayTest : public SeededPlayTest {
protected:
    static std::string fieldSheep() {
        std::string rows;
        uint32_t kind = 1;
        for (uint32_t area = 1; area <= 5; ++area) {
            for (int i = 0; i < 20; ++i) rows += sheepRow((kind++ * 7) % 130 + 1, area);
        }
        struct Riders {
            uint32_t area, vehicle;
            int count;
        };
        for (const Riders& r : std::vector<Riders>{{2, 201, 4}, {2, 202, 4}, {4, 401, 3}, {4, 402, 3}, {4, 403, 2}, {5, 501, 3}}) {
            for (int i = 0; i < r.count; ++i) rows += sheepRow((kind++ * 7) % 130 + 1, r.area, r.vehicle);
        }
        return rows;
    }
    // From the title to the farm, ten seconds of play, then a screenshot of each pasture with its vehicles
    // under way, the camera dragged from one to the next.
    static std::string tour(const std::string& prefix) {
        const auto at = [&prefix](const std::string& pasture) { return "screenshot " + prefix + pasture + ".png\n"; };
        const auto tree = [&prefix](const std::string& pasture) {
            return "dump-tree " + prefix + pasture + ".txt\n";
        };
        return phoneToFarm() + "wait 900\n" + at("first") + drag(1081, -115) + "wait 1080\n" + at("train") +
               tree("train") + drag(-65, -1237) + "wait 200\n" + at("mining") + drag(325, -1432) + "wait 200\n" +
               at("boat") + tree("boat") + drag(1037, 561) + "wait 200\n" + at("airship") + "quit\n";
    }
    // Rows of a display-tree listing of that class, shown, whose path matches and (when asked) whose stage
    // bounds start on the screen.
    int shown(const std::string& listing, const std::string& className, const std::string& pathPattern,
              bool onScreen) {
        const std::regex path(pathPattern);
        std::ifstream in(dir / listing);
        int count = 0;
        for (std::string row; std::getline(in, row);) {
            std::vector<std::string> cells;
            std::stringstream split(row);
            for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
            if (cells.size() < 4 || cells[1] != className || cells[3] != "visible") continue;
            if (!std::regex_match(cells[0], path)) continue;
            double x = 0, y = 0;
            std::stringstream(cells[2]) >> x >> y;
            if (!onScreen || (x > -50 && x < 640 && y > 120 && y < 1000)) ++count;
        }
        return count;
    }
};

TEST_F(VehiclesPlayTest, EveryPastureShowsItsVehiclesWithRidersAndTheSameSeedDrawsTheSameScreens) {
    seedSave({{"areaLevelData", "1\t4\t\n2\t4\t\n3\t4\t\n4\t4\t\n5\t4\t\n"}});
    setSavedRows("fieldSheepDataList", fieldSheep());
    copyStorage("storage", "again");
    ASSERT_EQ(play(tour(shot("a_"))), 0) << output;
    ASSERT_EQ(play(tour(shot("b_")), "", "again"), 0) << output;
    for (const char* pasture : {"first", "train", "mining", "boat", "airship"}) {
        const std::string name = pasture + std::string(".png");
        ASSERT_TRUE(shotTaken("a_" + name)) << name;
        EXPECT_EQ(read(dir / ("a_" + name)), read(dir / ("b_" + name))) << name << " differs between the runs";
    }
    EXPECT_GE(shown("a_train.txt", "data::Train", ".*", true), 2) << "a train stands at its platform";
    EXPECT_GE(shown("a_boat.txt", "data::Boat", ".*", true), 2) << "boats on the ring";
    // A boat's seats are its children 1 to 5, shown only while a passenger sits there.
    EXPECT_GE(shown("a_boat.txt", "Sprite", ".*/boats/#[0-9]+/#[1-5]", false), 1) << "passengers' icons in seats";
}

}  // namespace tovinka::testing
