// One share initialisation on a booted game: the share clip built, rendered at twice its size, and
// the preview and text replaced (goal under 20 ms), for the app picture and the larger completion one.
#include <benchmark/benchmark.h>

#include <memory>

#include "scenes/Common/SharePop.h"
#include "support/BootedGame.h"

namespace {

using namespace tovinka;

void BM_ShareInitialisation(benchmark::State& state) {
    tovinka::testing::BootedGame game("tovinka-bench-share");
    if (!game.ready()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    auto pop = std::make_shared<scenes::Common::SharePop>(*game.main->services());
    const bool completion = state.range(0) == 1;
    for (auto _ : state) {
        if (completion) {
            pop->initializeForED1();
        } else {
            pop->initializeForApp();
        }
    }
    pop->dispose();
}
BENCHMARK(BM_ShareInitialisation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
