#include <cmath>
#include <filesystem>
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
        return phoneToFarm() + "wait 900\n" + at("first") + drag(1081, -115) + "wait 200\n" + at("train") +
               drag(-65, -1237) + "wait 200\n" + at("mining") + drag(325, -1432) + "wait 200\n" + at("boat") +
               drag(1237, 911) + "wait 200\n" + at("airship") + "quit\n";
    }
};

TEST_F(VehiclesPlayTest, EveryPastureShowsItsVehiclesWithRidersAndTheSameSeedDrawsTheSameScreens) {
    seedSave({{"areaLevelData", "1\t4\t\n2\t4\t\n3\t4\t\n4\t4\t\n5\t4\t\n"}});
    setSavedRows("fieldSheepDataList", fieldSheep());
    std::filesystem::copy(dir / "storage", dir / "again", std::filesystem::copy_options::recursive);
    ASSERT_EQ(play(tour(shot("a_"))), 0) << output;
    ASSERT_EQ(play(tour(shot("b_")), "", "again"), 0) << output;
    for (const char* pasture : {"first", "train", "mining", "boat", "airship"}) {
        const std::string name = pasture + std::string(".png");
        ASSERT_TRUE(shotTaken("a_" + name)) << name;
        EXPECT_EQ(read(dir / ("a_" + name)), read(dir / ("b_" + name))) << name << " differs between the runs";
    }
}

}  // namespace tovinka::testing
