// Loading the seven master files through the asynchronous read and building every lookup (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace {

using tovinka::data::Master::Master;

void prepare() {
    static bool ready = false;
    if (ready) return;
    tovinka::platform::Files::instance().configure("/tmp/tovinka_bench_master", TOVINKA_TEST_ASSETS);
    tovinka::platform::ArtLibrary::instance().load(std::string(TOVINKA_TEST_ASSETS) + "/art");
    tovinka::platform::Log::setEchoToStderr(false);
    ready = true;
}

void BM_LoadAndBuild(benchmark::State& state) {
    prepare();
    Master master;
    for (auto _ : state) {
        bool done = false;
        master.startLoadFiles([&] { done = true; });
        tovinka::platform::EventQueue::instance().drain();
        if (!done) state.SkipWithError("the master files did not load");
        benchmark::DoNotOptimize(master.sheep.get());
    }
}
BENCHMARK(BM_LoadAndBuild)->Unit(benchmark::kMillisecond);

void BM_BuildFromTexts(benchmark::State& state) {
    prepare();
    std::array<std::string, 7> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::ifstream in(std::string(TOVINKA_TEST_ASSETS) + "/textfile/" +
                         std::string(Master::FILES[i].first));
        std::stringstream content;
        content << in.rdbuf();
        texts[i] = content.str();
    }
    Master master;
    for (auto _ : state) {
        master.build(texts);
        benchmark::DoNotOptimize(master.price.get());
    }
}
BENCHMARK(BM_BuildFromTexts)->Unit(benchmark::kMillisecond);

}  // namespace
