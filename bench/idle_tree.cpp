// Cost of one headless frame (timers, queued events, the stage's frame) over a tree of 5,000 nodes with
// no listeners: 0 %, 10 % or 100 % of its 1,650 clips playing (the argument).
#include <benchmark/benchmark.h>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/runner/FrameDriver.h"

using namespace tovinka::platform;

namespace {

void BM_IdleTreeTick(benchmark::State& state) {
    const int playingPercent = int(state.range(0));
    auto stage = std::make_shared<Stage>();
    stage->setFrameRate(30);
    auto timeline = std::make_shared<ClipTimeline>();
    timeline->totalFrames = 30;
    int nodes = 0;
    int clips = 0;
    int playing = 0;
    for (int screen = 0; screen < 50 && nodes < 5000; ++screen) {
        auto screenClip = std::make_shared<MovieClip>();
        screenClip->setTimeline(timeline);
        screenClip->stop();
        stage->addChild(screenClip);
        ++nodes;
        for (int i = 0; i < 33 && nodes < 5000; ++i) {
            auto clip = std::make_shared<MovieClip>();
            clip->setTimeline(timeline);
            // The first playingPercent of every hundred clips play.
            if (clips++ % 100 < playingPercent) {
                clip->gotoAndPlay(1 + i % 30);
                ++playing;
            } else {
                clip->gotoAndStop(1 + i % 30);
            }
            screenClip->addChild(clip);
            ++nodes;
            for (int j = 0; j < 2 && nodes < 5000; ++j, ++nodes) clip->addChild(std::make_shared<Shape>());
        }
    }
    state.counters["nodes"] = nodes;
    state.counters["playing"] = playing;
    FrameDriver driver(*stage);
    long long frames = stage->frameCount();
    for (auto _ : state) driver.runFrame();
    // The frames really ran: a tree that returns at once would be no measure.
    if (stage->frameCount() - frames != static_cast<long long>(state.iterations()))
        state.SkipWithError("the stage ran no frames");
}
BENCHMARK(BM_IdleTreeTick)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
