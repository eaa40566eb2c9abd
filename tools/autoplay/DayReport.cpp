/*
 * Collects one row of figures per simulated day and renders them as a console line, CSV text or a
 * chart. Each row is a copy of numbers taken when the day is added, so rendering no longer needs
 * the game's state. CSV and chart walk the rows in the order they were added, while the console
 * line works on a single row.
 */
#include "autoplay/DayReport.h"

#include <cstdio>

#include "Pro.h"
#include "autoplay/LogScaleChart.h"
#include "utilities/MoneyUtils.h"

namespace tovinka::tools {
namespace {

using utilities::MoneyUtils;

// Ten significant digits without trailing zeros, with an exponent for large values: 1234.5 stays
// "1234.5" and 12345678901234 becomes "1.23456789e+13".
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

void DayReport::add(uint32_t day, const Pro& pro) {
    // The values fill Row by position. Many neighbours share a type, so a swapped pair would still
    // compile; keep this order equal to the fields' order.
    rows_.push_back({day, pro.money(), pro.sales().salesPerDay(), pro.sales().peakSalesPerDay(), pro.rainbowStone(),
                     pro.totalSheepCapturedVarietyCount(), pro.captures().captureLevel(), pro.totalElapsedDay(),
                     pro.records().total(Total::NormalGacha), pro.records().total(Total::GoldGacha), pro.records().total(Total::Fever),
                     static_cast<uint32_t>(pro.captures().unlockedCaptureAreaNos().size())});
}

// Normal and gold pulls are joined by a plus sign: 12 and 3 print as "12+3", not as their sum.
std::string DayReport::summaryLine(const Row& row) {
    char days[32];
    std::snprintf(days, sizeof days, "%.2f", row.elapsedDays);
    return "day " + std::to_string(row.day) + ": money " +
           MoneyUtils::convertToOriginalUnitFormat(row.money) + ", sales/day " +
           MoneyUtils::convertToOriginalUnitFormat(row.salesPerDay) + ", peak " +
           MoneyUtils::convertToOriginalUnitFormat(row.peakSalesPerDay) + ", stones " +
           std::to_string(row.rainbowStones) + ", kinds " + std::to_string(row.capturedKinds) +
           ", capture Lv " + std::to_string(row.captureLevel) + ", areas " +
           std::to_string(row.unlockedCaptureAreas) + ", elapsed days " + days + ", pulls " +
           std::to_string(row.normalPulls) + "+" + std::to_string(row.goldPulls) + ", fevers " +
           std::to_string(row.fevers);
}

// The header is written by hand and must match the column order of the loop, which differs from
// Row's: the unlocked areas come before the elapsed days. Without rows the result is the header
// alone.
std::string DayReport::csv() const {
    std::string text =
        "day,money,salesPerDay,peakSalesPerDay,rainbowStones,capturedKinds,captureLevel,unlockedCaptureAreas,"
        "elapsedDays,normalPulls,goldPulls,fevers\n";
    for (const Row& r : rows_) {
        text += std::to_string(r.day) + "," + number(r.money) + "," + number(r.salesPerDay) + "," +
                number(r.peakSalesPerDay) + "," + std::to_string(r.rainbowStones) + "," +
                std::to_string(r.capturedKinds) + "," + std::to_string(r.captureLevel) + "," +
                std::to_string(r.unlockedCaptureAreas) + "," + number(r.elapsedDays) + "," +
                std::to_string(r.normalPulls) + "," + std::to_string(r.goldPulls) + "," +
                std::to_string(r.fevers) + "\n";
    }
    return text;
}

bool DayReport::writeChart(const std::string& path) const {
    LogScaleChart chart("Money and sales per day", "simulated day");
    LogScaleChart::Series money{"money", 0x1f77b4, {}};
    LogScaleChart::Series sales{"sales per day", 0xe6630f, {}};
    // Only the values are handed over, so the chart places them by index, counting from 0.
    for (const Row& r : rows_) {
        money.values.push_back(r.money);
        sales.values.push_back(r.salesPerDay);
    }
    // The order of adding is the order of the legend, and the later line is drawn over the earlier
    // one.
    chart.add(std::move(money));
    chart.add(std::move(sales));
    return chart.writePng(path);
}

}  // namespace tovinka::tools
