// A batch of 200 simulated days from a new game, as the developer popup and the auto-play runner play
// it (goal: under 3 s). Reports simulated days per wall second.
#include <benchmark/benchmark.h>

#include <memory>

#include "Main.h"
#include "Pro.h"
#include "data/DebugManager.h"
#include "platform/random/Random.h"
#include "support/BootedGame.h"

namespace {

using namespace tovinka;

constexpr uint32_t DAYS = 200;

void BM_AutoPlayBatch200Days(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::Random::instance().seed(1);
        auto game = std::make_unique<testing::BootedGame>("bench-autoplay");
        if (!game->ready()) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.ResumeTiming();
        game->main->debug->autoSkipDays(DAYS);
        state.PauseTiming();
        benchmark::DoNotOptimize(game->main->pro->money());
        game.reset();
        state.ResumeTiming();
    }
    state.counters["days_per_s"] =
        benchmark::Counter(static_cast<double>(DAYS) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoPlayBatch200Days)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
