// The sheep move list with one row for each of the 130 kinds, on a booted game at the title: one move
// with every row refreshed (goal under 1 ms) and the list's frame step (goal under 50 µs), without drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "Pro.h"
#include "data/SheepData.h"
#include "scenes/Common/SheepMoveListPop/ScrollContainer.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"
#include "support/BootedGame.h"

namespace {

using namespace tovinka;
using scenes::Common::SheepMoveListPop::SheepMoveListPop;

constexpr uint32_t KINDS = 130;

// A booted game whose captured-arrival queue holds two sheep of every kind, listed for the cage.
class BootedMoveList : public tovinka::testing::BootedGame {
public:
    BootedMoveList() : BootedGame("tovinka-bench-move-list") {
        if (!ready()) return;
        main->pro->sheepLists().clear(SheepLists::Place::Waiting);
        for (uint32_t no = 1; no <= KINDS; ++no) {
            main->pro->sheepLists().add(SheepLists::Place::Waiting, {no, true});
            main->pro->sheepLists().add(SheepLists::Place::Waiting, {no, true});
        }
        main->pro->facilities().setSheepCapacity(1000);
        pop = std::make_shared<SheepMoveListPop>();
        pop->initializeForCage();
    }
    ~BootedMoveList() {
        if (pop) pop->dispose();
    }

    std::shared_ptr<SheepMoveListPop> pop;
};

void BM_MoveOneSheepOf130Kinds(benchmark::State& state) {
    BootedMoveList game;
    if (!game.ready() || game.pop->rows().size() != KINDS) {
        state.SkipWithError("the game did not boot with 130 rows");
        return;
    }
    bool right = true;
    for (auto _ : state) {
        // Out and back, so that every iteration moves.
        if (right) game.pop->tapRightButtonCallback(65);
        else game.pop->tapLeftButtonCallback(65);
        right = !right;
    }
}
BENCHMARK(BM_MoveOneSheepOf130Kinds)->Unit(benchmark::kMicrosecond);

void BM_MoveListFrameOf130Kinds(benchmark::State& state) {
    BootedMoveList game;
    if (!game.ready() || game.pop->rows().size() != KINDS) {
        state.SkipWithError("the game did not boot with 130 rows");
        return;
    }
    for (auto _ : state) game.pop->list()->playLoop();
}
BENCHMARK(BM_MoveListFrameOf130Kinds)->Unit(benchmark::kMicrosecond);

}  // namespace
