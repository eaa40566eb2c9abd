#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tovinka::scenes::Fever {

// The fever's rules that need no display: the draws, the points and the gauge arithmetic. Every draw
// comes through a Draw (a whole number from min to max, both included), so tests can inject them.
class FeverRules {
public:
    using Draw = std::function<int32_t(int32_t min, int32_t max)>;

    static constexpr uint32_t SHEEP_COUNT = 10;
    static constexpr int32_t BAND_TOP = 520;
    static constexpr int32_t BAND_BOTTOM = 845;
    static constexpr int32_t LINE_CLEARANCE = 40;
    static constexpr uint32_t LINE_TRIES = 20;
    static constexpr double LEFT_EDGE = -50;
    static constexpr double RIGHT_EDGE = 690;
    static constexpr double FACE_RIGHT_BELOW_X = 320;
    static constexpr uint32_t BONUS_MAX_POINT = 300;
    static constexpr uint32_t FIRST_BONUS_INTERVAL = 300;
    static constexpr uint32_t BONUS_INTERVAL = 150;
    static constexpr double GAUGE_WIDTH = 228;
    static const std::vector<double> START_X;

    // The platform's seeded source.
    static Draw seeded();
    // A y on the meadow clear of every taken line; after the last failed try, that try.
    static int32_t findEmptyYLine(const std::vector<double>& takenYs, const Draw& draw);
    // The kind of a renewed sheep for the draw r (0 to 10); a bonus sheep restarts the interval.
    static uint32_t renewalKind(int32_t r, uint32_t& bonusSheepInterval);
    // The pose name of a renewed sheep of the kind for the second draw (0 to 10).
    static std::string renewalPose(uint32_t kind, int32_t r);
    // The points of a shorn sheep of the kind.
    static uint32_t pointOf(uint32_t kind);
    // Pixels per frame of a pose.
    static double speedOf(const std::string& pose);
    // What the gauge counter shows while it has not filled: the points still missing, never below 0.
    static int64_t gaugeRemaining(double current, double max);
    // The gauge mask's width for the points.
    static double gaugeWidth(double current, double max);
    // The money of a fever: points × peak sales (1 when 0) ÷ 10, not rounded.
    static double money(uint32_t points, double peakSalesPerDay);
    // The stock that the next fever carries in.
    static uint32_t nextStock(uint32_t bonusPoint, bool isBonusCleared);
};

}  // namespace tovinka::scenes::Fever
