// The seven master files of the install folder as the start reads them: through the asynchronous read
// with every lookup built, and the build alone from texts read beforehand. Each run checks that the
// lookups were really built from the shipped files (the 131 sheep kinds, the five daily missions and
// 71 achievements) and fails otherwise.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "data/Master/AchievementMaster.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "platform/core/EventQueue.h"
#include "platform/files/Files.h"
#include "support/PlatformReset.h"
#include "support/TempFolder.h"

namespace {

using tovinka::data::Master::Master;
using tovinka::data::Master::SheepMaster;

// What is wrong with the built lookups; empty when they hold the shipped files.
std::string problemOf(Master& master) {
    if (!master.achievement || !master.sheep || !master.facility || !master.decoration || !master.price ||
        !master.capture || !master.rainbowStone)
        return "a lookup was not built";
    if (master.achievement->dailyList().size() != 5 || master.achievement->achievementList().size() != 71)
        return "the missions are not the shipped ones";
    if (master.sheep->name(SheepMaster::MAX_SHEEP_NO).empty() || master.sheep->variety(0) != "bonus")
        return "the sheep kinds are not the shipped ones";
    return {};
}

void BM_LoadAndBuild(benchmark::State& state) {
    tovinka::testing::resetPlatform();
    const tovinka::testing::TempFolder storage("tovinka-bench-master");
    tovinka::platform::Files::instance().configure(storage.path(), TOVINKA_TEST_ASSETS);
    Master master;
    for (auto _ : state) {
        bool done = false;
        master.startLoadFiles([&] { done = true; });
        tovinka::platform::EventQueue::instance().drain();
        if (!done) return state.SkipWithError("the master files did not load");
        benchmark::DoNotOptimize(master.sheep.get());
    }
    if (const std::string problem = problemOf(master); !problem.empty()) state.SkipWithError(problem.c_str());
}
BENCHMARK(BM_LoadAndBuild)->Unit(benchmark::kMillisecond);

void BM_BuildFromTexts(benchmark::State& state) {
    tovinka::testing::resetPlatform();
    std::array<std::string, 7> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::ifstream in(std::string(TOVINKA_TEST_ASSETS) + "/" + std::string(Master::FOLDER) +
                         std::string(Master::FILES[i].first));
        std::stringstream content;
        content << in.rdbuf();
        texts[i] = content.str();
        if (texts[i].empty()) return state.SkipWithError("a master file could not be read");
    }
    Master master;
    for (auto _ : state) {
        master.build(texts);
        benchmark::DoNotOptimize(master.price.get());
    }
    if (const std::string problem = problemOf(master); !problem.empty()) state.SkipWithError(problem.c_str());
}
BENCHMARK(BM_BuildFromTexts)->Unit(benchmark::kMillisecond);

}  // namespace
