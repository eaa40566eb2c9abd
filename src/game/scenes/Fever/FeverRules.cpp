/*
 * Turns draws, points and sheep kinds into the numbers that the scene and the result popup use.
 * The functions keep no state of their own; the one value that lives across calls, the bonus
 * interval, belongs to the caller and is passed by reference.
 */
#include "scenes/Fever/FeverRules.h"

#include <algorithm>
#include <cmath>

#include "utilities/RandomUtils.h"

namespace tovinka::scenes::Fever {

const std::vector<double> FeverRules::START_X = {-280, -180, -80, 20, 120, 520, 620, 720, 820, 920};

FeverRules::Draw FeverRules::seeded() {
    return [](int32_t min, int32_t max) { return utilities::RandomUtils::range(min, max); };
}

// Lines exactly 40 apart still count as taken: with a sheep at 600, a draw of 640 is refused and
// 641 accepted.
int32_t FeverRules::findEmptyYLine(const std::vector<double>& takenYs, const Draw& draw) {
    int32_t y = BAND_TOP;
    for (uint32_t i = 0; i < LINE_TRIES; ++i) {
        y = draw(BAND_TOP, BAND_BOTTOM);
        const bool taken = std::any_of(takenYs.begin(), takenYs.end(), [y](double other) {
            return other - LINE_CLEARANCE <= y && y <= other + LINE_CLEARANCE;
        });
        if (!taken) return y;
    }
    return y;
}

// Of the 11 draws, 0 to 4 give kind 1, 5 to 7 kind 2 and 8 to 9 kind 3. A 10 gives kind 0 only
// once the interval has run down to 0.
uint32_t FeverRules::renewalKind(int32_t r, uint32_t& bonusSheepInterval) {
    if (r <= 4) return 1;
    if (r <= 7) return 2;
    if (r <= 9) return 3;
    if (bonusSheepInterval > 0) return 1;
    bonusSheepInterval = BONUS_INTERVAL;
    return 0;
}

std::string FeverRules::renewalPose(uint32_t kind, int32_t r) {
    switch (kind) {
        case 0:
        case 3:
            return r >= 4 ? "jump" : "run";
        case 2:
            return "run";
        default:
            return "walk";
    }
}

uint32_t FeverRules::pointOf(uint32_t kind) {
    switch (kind) {
        case 0:
            return 20;
        case 2:
            return 5;
        case 3:
            return 8;
        default:
            return 1;
    }
}

double FeverRules::speedOf(const std::string& pose) {
    if (pose == "walk") return 3;
    if (pose == "run") return 6;
    if (pose == "jump") return 15;
    if (pose == "fly") return 35;
    return 0;
}

int64_t FeverRules::gaugeRemaining(double current, double max) {
    return std::max<int64_t>(0, static_cast<int64_t>(std::floor(max - current)));
}

double FeverRules::gaugeWidth(double current, double max) {
    return max > 0 ? GAUGE_WIDTH * std::min(current / max, 1.0) : GAUGE_WIDTH;
}

double FeverRules::money(uint32_t points, double peakSalesPerDay) {
    const double s = peakSalesPerDay == 0 ? 1 : peakSalesPerDay;
    return points * s / 10;
}

// Cleared at 310, the next fever starts with 10. A cleared gauge must hold at least 300, or the
// unsigned subtraction wraps.
uint32_t FeverRules::nextStock(uint32_t bonusPoint, bool isBonusCleared) {
    return isBonusCleared ? bonusPoint - BONUS_MAX_POINT : bonusPoint;
}

}  // namespace tovinka::scenes::Fever
