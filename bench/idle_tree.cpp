// Cost of one headless frame (timers, queued events, the stage's frame) over an idle tree of 5,000 nodes
// (clips stopped, no listeners).
#include <benchmark/benchmark.h>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/runner/FrameDriver.h"

using namespace tovinka::platform;

namespace {

void BM_IdleTreeTick(benchmark::State& state) {
    auto stage = std::make_shared<Stage>();
    auto timeline = std::make_shared<ClipTimeline>();
    timeline->totalFrames = 30;
    int nodes = 0;
    for (int screen = 0; screen < 50 && nodes < 5000; ++screen) {
        auto screenClip = std::make_shared<MovieClip>();
        screenClip->setTimeline(timeline);
        screenClip->stop();
        stage->addChild(screenClip);
        ++nodes;
        for (int i = 0; i < 33 && nodes < 5000; ++i) {
            auto clip = std::make_shared<MovieClip>();
            clip->setTimeline(timeline);
            clip->gotoAndStop(1 + i % 30);
            screenClip->addChild(clip);
            ++nodes;
            for (int j = 0; j < 2 && nodes < 5000; ++j, ++nodes) clip->addChild(std::make_shared<Shape>());
        }
    }
    state.counters["nodes"] = nodes;
    FrameDriver driver(*stage);
    for (auto _ : state) driver.runFrame();
}
BENCHMARK(BM_IdleTreeTick)->Unit(benchmark::kMicrosecond);

}  // namespace
