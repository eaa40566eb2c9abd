// Frame cost of the frame helpers: 10,000 delays and 1,000 fades, each for 1,000 passes.
#include <benchmark/benchmark.h>

#include <cstdint>

#include <memory>
#include <vector>

#include "lib/FadeProvider.h"
#include "lib/delay/DelayProvider.h"
#include "platform/display/Sprite.h"

namespace {

using tovinka::lib::delay::DelayProvider;

constexpr int kDelays = 10000;
constexpr int kFades = 1000;
constexpr int kPasses = 1000;

// Every delay re-arms itself when it fires, so the list stays at 10,000 and each pass both counts
// down and fires a share of them.
void BM_DelayPasses(benchmark::State& state) {
    for (auto _ : state) {
        DelayProvider provider;
        int64_t calls = 0;
        std::function<void(uint32_t)> arm = [&](uint32_t wait) {
            provider.newDelay(wait, [&, wait] {
                ++calls;
                arm(wait);
            });
        };
        // A delay added during a pass counts in that pass, so a re-armed wait of 1 would fire forever.
        for (int k = 0; k < kDelays; ++k) arm(static_cast<uint32_t>(2 + k % 97));
        for (int pass = 0; pass < kPasses; ++pass) provider.playLoop();
        benchmark::DoNotOptimize(calls);
    }
    state.counters["ns_per_delay_pass"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kDelays * kPasses,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayPasses)->Unit(benchmark::kMillisecond);

// Every object fades out and back in without end, so 1,000 fades run in every pass and a share of them
// ends and restarts from its callback.
void BM_FadePasses(benchmark::State& state) {
    std::vector<std::shared_ptr<tovinka::platform::Sprite>> objects;
    for (int k = 0; k < kFades; ++k) objects.push_back(std::make_shared<tovinka::platform::Sprite>());
    for (auto _ : state) {
        tovinka::lib::FadeProvider provider;
        std::function<void(size_t, bool)> fade = [&](size_t k, bool out) {
            const uint32_t duration = static_cast<uint32_t>(5 + k % 46);
            auto next = [&fade, k, out] { fade(k, !out); };
            if (out) {
                provider.fadeOut(objects[k], duration, next);
            } else {
                provider.fadeIn(objects[k], duration, next);
            }
        };
        for (size_t k = 0; k < objects.size(); ++k) fade(k, true);
        for (int pass = 0; pass < kPasses; ++pass) provider.playLoop();
        benchmark::DoNotOptimize(objects.front()->alpha());
    }
    state.counters["ns_per_fade_pass"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFades * kPasses,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FadePasses)->Unit(benchmark::kMillisecond);

}  // namespace
