#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovinka::tools {

// A line chart of a few series over their index (one point per step) on a base-10 log scale, drawn
// with Cairo into a PNG file. Values of 0 or below, which a log scale cannot show, are left out.
class LogScaleChart {
public:
    struct Series {
        std::string label;
        uint32_t rgb;  // 0xRRGGBB
        std::vector<double> values;
    };

    // The chart's title and the x axis's name.
    LogScaleChart(std::string title, std::string xLabel)
        : title(std::move(title)), xLabel(std::move(xLabel)) {}
    void add(Series series) { seriesList.push_back(std::move(series)); }
    // Writes a width × height PNG; false (with a log line) when it cannot be written.
    bool writePng(const std::string& path, int width = 900, int height = 540) const;

private:
    std::string title;
    std::string xLabel;
    std::vector<Series> seriesList;
};

}  // namespace tovinka::tools
