#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovinka {
class Pro;
}

namespace tovinka::tools {

// The economy at the end of each simulated day, as the runner prints and writes it.
class DayReport {
public:
    struct Row {
        uint32_t day;
        double money;
        double salesPerDay;
        double peakSalesPerDay;
        uint32_t rainbowStones;
        uint32_t capturedKinds;
        uint32_t captureLevel;
        double elapsedDays;
        uint32_t normalPulls;
        uint32_t goldPulls;
        uint32_t fevers;
        uint32_t unlockedCaptureAreas;
    };

    void add(uint32_t day, const Pro& pro);
    const std::vector<Row>& rows() const { return rows_; }

    // One line of the console summary, money in money-unit form.
    static std::string summaryLine(const Row& row);
    // A header row, then one row of plain numbers per day.
    std::string csv() const;
    // Money and sales per day over the days, log scale; false when the file cannot be written.
    bool writeChart(const std::string& path) const;

private:
    std::vector<Row> rows_;
};

}  // namespace tovinka::tools
