// The header of the farm and the mix room on a booted game at the title: its frame step when nothing
// changed (goal under 10 µs) and one redraw of the day dial (goal under 50 µs).
#include <benchmark/benchmark.h>

#include <memory>

#include "Pro.h"
#include "scenes/Common/Header.h"
#include "support/BootedGame.h"

namespace {

using namespace tovinka;

// A booted game with a header on the stage.
class BootedHeader : public tovinka::testing::BootedGame {
public:
    BootedHeader() : BootedGame("tovinka-bench-header"), header(std::make_shared<scenes::Common::Header>()) {
        stage->addChild(header);
    }
    ~BootedHeader() {
        header->dispose();
        stage->removeChild(header.get());
    }

    std::shared_ptr<scenes::Common::Header> header;
};

void BM_HeaderFrameWithNothingChanged(benchmark::State& state) {
    BootedHeader game;
    if (!game.ready()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    game.header->playLoop();
    for (auto _ : state) game.header->playLoop();
    state.counters["textWrites"] = static_cast<double>(game.header->textWrites());
}
BENCHMARK(BM_HeaderFrameWithNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_HeaderDialRedraw(benchmark::State& state) {
    BootedHeader game;
    if (!game.ready()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    // A dial three quarters round: 270 degrees, 135 pieces.
    game.main->pro->clock().setElapsedSec(112.5);
    for (auto _ : state) game.header->everySecCallback();
}
BENCHMARK(BM_HeaderDialRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
