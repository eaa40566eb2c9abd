// The developers' auto-play runner: plays simulated days of the economy headless and reports them.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "autoplay/AutoPlayOptions.h"
#include "autoplay/AutoPlayRun.h"
#include "autoplay/DayReport.h"
#include "data/DebugManager.h"

namespace {

// Each kind of failure has its own exit code, so a script can tell bad arguments from a failed
// start or an unwritten file.
constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_CANNOT_START = 4;
constexpr int EXIT_OUTPUT_FAILED = 5;

// A failed open sets the stream's fail state, which turns the insertion into a no-op and makes the
// final test return false.
bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tovinka;
    std::string error;
    const auto options =
        tools::AutoPlayOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "tovinka-autoplay: " << error << "\n" << tools::AutoPlayOptions::usage();
        return EXIT_BAD_INPUT;
    }
    if (options->help) {
        std::cout << tools::AutoPlayOptions::usage();
        return 0;
    }
    // The error string is reused here: start() puts its own reason where parse() would have put
    // one.
    tools::AutoPlayRun run(*options);
    if (!run.start(error)) {
        std::cerr << "tovinka-autoplay: " << error << "\n";
        return EXIT_CANNOT_START;
    }
    tools::DayReport report;
    Pro& pro = *run.main().pro;
    // The row must be added before the summary is printed, because rows().back() is then the day
    // just played. The quiet option silences only these daily lines; the closing line below is
    // still printed.
    run.play(options->days, [&](uint32_t day) {
        report.add(day, pro);
        if (!options->quiet) std::cout << tools::DayReport::summaryLine(report.rows().back()) << "\n";
    });
    std::cout << "end after " << options->days << " days (seed " << options->seed << ", " << options->preset
              << "): " << tools::DayReport::summaryLine(report.rows().back()) << "\n";
    int code = 0;
    // A failed output is reported and remembered in the exit code but does not end the run, so the
    // remaining files are still attempted.
    const auto output = [&code](bool written, const std::string& path) {
        if (written) return;
        std::cerr << "tovinka-autoplay: cannot write " << path << "\n";
        code = EXIT_OUTPUT_FAILED;
    };
    if (!options->csv.empty()) output(writeText(options->csv, report.csv()), options->csv);
    if (!options->chart.empty()) output(report.writeChart(options->chart), options->chart);
    if (!options->log.empty())
        output(writeText(options->log, data::DebugManager::logCopyText(pro.developer().logData())), options->log);
    return code;
}
