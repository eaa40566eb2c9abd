#pragma once

// The floor for a drawn frame: the renderer's own drawing calls for one frame of a stage, kept in a
// Cairo recording, replayed onto a window-sized image with nothing else (no tree walk, no cache look-up,
// no decision what to draw). A renderer within 1.2 times this spends little beyond the pixels it must
// paint. It takes the renderer with its caches warm from the frames before.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <time.h>

#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

namespace tovinka::bench {

class FrameReplay {
public:
    // Records the frame as the renderer draws the stage now (its caches warm from earlier frames).
    FrameReplay(platform::Renderer& renderer, const platform::Stage& stage)
        : recording_(renderer.record(stage)),
          target_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, stage.viewportWidth(), stage.viewportHeight())) {}
    ~FrameReplay() {
        cairo_surface_destroy(target_);
        cairo_surface_destroy(recording_);
    }
    FrameReplay(const FrameReplay&) = delete;
    FrameReplay& operator=(const FrameReplay&) = delete;

    // False when the recording holds nothing (the renderer drew no call).
    bool recorded() const {
        double x = 0, y = 0, w = 0, h = 0;
        cairo_recording_surface_ink_extents(recording_, &x, &y, &w, &h);
        return w > 0 && h > 0;
    }
    // One replay of every recorded call onto the image. Kept out of line, as timedDrawing below, so that an
    // instruction count takes exactly the timed work: run under valgrind --tool=callgrind with
    // --collect-atstart=no --toggle-collect='*FrameReplay::paint*' --toggle-collect='*timedDrawing*' and
    // divide each function's instructions by its calls.
    [[gnu::noinline]] void paint() {
        cairo_t* cr = cairo_create(target_);
        // As the source, Cairo replays the recording's calls straight onto the image (once cleared)
        // instead of into a copy that is then painted over it.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, recording_, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target_);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target_));
    }

private:
    cairo_surface_t* recording_;
    cairo_surface_t* target_;
};

// One timed drawing of the stage (see FrameReplay::paint).
[[gnu::noinline]] inline void timedDrawing(platform::Renderer& renderer, const platform::Stage& stage) {
    renderer.render(stage);
    benchmark::DoNotOptimize(renderer.pixels());
}

// The drawing of the stage as it stands, again and again, and the replay of its recorded calls, in
// turns, so that both meet the same load on a busy machine. Each is timed on this thread's CPU clock;
// the benchmark's time is the drawing's, and the counters give the replay's and the ratio.
inline void timeDrawingAgainstReplay(benchmark::State& state, platform::Renderer& renderer,
                                     const platform::Stage& stage) {
    renderer.render(stage);
    FrameReplay replay(renderer, stage);
    if (!replay.recorded()) {
        state.SkipWithError("the recorded frame holds no drawing");
        return;
    }
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    replay.paint();
    double drawing = 0, replaying = 0;
    for (auto _ : state) {
        const double start = now();
        timedDrawing(renderer, stage);
        const double drawn = now();
        replay.paint();
        const double replayed = now();
        drawing += drawn - start;
        replaying += replayed - drawn;
        state.SetIterationTime(drawn - start);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["drawing_ms"] = drawing / frames * 1e3;
    state.counters["replay_ms"] = replaying / frames * 1e3;
    state.counters["drawing_per_replay"] = replaying > 0 ? drawing / replaying : 0;
}

}  // namespace tovinka::bench
