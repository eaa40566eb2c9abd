// The two-tab upgrade popup on a booted game at the title, all nine workshops and all nineteen
// landmarks listed: building and initialising it with its 28 rows (goal under 30 ms, less than a
// frame) and one money notice, which redraws the board and the list on view (goal under 1 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "Pro.h"
#include "scenes/MainGame/FactoryPop/FactoryAndDecorationPop.h"
#include "support/BootedGame.h"

namespace {

using namespace tovinka;
using scenes::MainGame::FactoryPop::FactoryAndDecorationPop;

// Every workshop unlocked and every landmark owned, at mixed ranks and grades.
void upgradeEverything(Pro& pro) {
    uint32_t i = 0;
    for (const auto& row : pro.facilities().factoryLevelData()) {
        pro.facilities().setFactory(row.no, 10 + 9 * i, 1 + (i + 1) % 5);
        ++i;
    }
    for (const auto& row : pro.facilities().decorationLevelData()) {
        pro.facilities().setDecoration(row.no, 1 + 2 * i % 50, 1 + (i + 1) % 2);
        ++i;
    }
    pro.updateUnlockedFactoryCount();
    pro.updateDecorationBonus();
    pro.updateSalesPerDayAndSheepSales();
    pro.addMoney(1e12, false, false);
}

void BM_BuildFactoryAndDecorationPop(benchmark::State& state) {
    tovinka::testing::BootedGame game("tovinka-bench-upgrade-build");
    if (!game.ready()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    upgradeEverything(*game.main->pro);
    for (auto _ : state) {
        auto pop = std::make_shared<FactoryAndDecorationPop>(*game.main->services());
        pop->initialize();
        benchmark::DoNotOptimize(pop.get());
        state.PauseTiming();
        pop->dispose();
        pop.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildFactoryAndDecorationPop)->Unit(benchmark::kMillisecond);

void BM_MoneyNoticeRefreshesTheListOnView(benchmark::State& state) {
    tovinka::testing::BootedGame game("tovinka-bench-upgrade-notice");
    if (!game.ready()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    upgradeEverything(*game.main->pro);
    game.main->pro->screens().rememberFactoryPopTab(FactoryAndDecorationPop::DECORATION_TAB);
    auto pop = std::make_shared<FactoryAndDecorationPop>(*game.main->services());
    pop->initialize();
    for (auto _ : state) pop->moneyAndStoneChangedCallback();
    pop->dispose();
}
BENCHMARK(BM_MoneyNoticeRefreshesTheListOnView)->Unit(benchmark::kMicrosecond);

}  // namespace
