// One frame step of a full farm's sprites: 250 sheep and 500 tokens in mixed poses, with drawing on (the
// camera close enough) and off (zoomed far out). Goal: under 0.5 ms per frame with drawing on.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/AnimationDataMaster.h"
#include "data/Master/SheepMaster.h"
#include "lib/BitmapDataMaster.h"
#include "lib/SheepLooks.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/SpritePainters.h"
#include "platform/core/Log.h"
#include "platform/display/Sprite.h"
#include "scenes/MainGame/Field/FieldSpriteMasters.h"
#include "scenes/MainGame/Field/SheepObject.h"
#include "scenes/MainGame/Field/WoolObject.h"

namespace {

using namespace tovinka;
using scenes::MainGame::Field::SheepObject;
using scenes::MainGame::Field::WoolObject;

std::string readAsset(const std::string& relative) {
    std::ifstream in(std::string(TOVINKA_TEST_ASSETS) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped art and masters, and a layer of sprites in the poses a busy farm shows.
struct Farm {
    Farm()
        : sheep(readAsset("textfile/SheepInfo.csv"), readAsset("textfile/SheepSalesExp.csv")),
          bitmaps((loadArt(sheep), sheep)),
          animations(bitmaps, sheep),
          masters{bitmaps, animations, sheep} {
        const char* poses[] = {"stay", "walk", "walk", "eat", "run", "sleep"};
        const char* directions[] = {"up", "down", "right", "left"};
        const char* products[] = {"wool", "ball", "socks", "gloves", "muffler", "sweater",
                                  "hat", "cardigan", "tie", "bag", "coat"};
        for (int i = 0; i < 250; ++i) {
            auto s = std::make_shared<SheepObject>(masters);
            s->changeVariety(sheep.variety(1 + i % 130));
            s->update(poses[i % 6], directions[i % 4], i % 3 != 0);
            layer.addChild(s);
            sheepSprites.push_back(s);
        }
        for (int i = 0; i < 500; ++i) {
            auto t = std::make_shared<WoolObject>(masters);
            t->changeProduct(products[i % 11], i % 2 == 0);
            t->update(directions[i % 4], i % 5 == 0 ? "stay" : "walk");
            layer.addChild(t);
            tokens.push_back(t);
        }
    }

    static void loadArt(const data::Master::SheepMaster& sheep) {
        auto& art = platform::ArtLibrary::instance();
        art.reset();
        art.load(std::string(TOVINKA_TEST_ASSETS) + "/art");
        platform::painters::SpritePainters::registerSpritePainters(lib::SheepLooks::from([&sheep] { return &sheep; }));
    }

    void frame(bool draw) {
        for (auto& s : sheepSprites) s->playLoop(draw);
        for (auto& t : tokens) t->playLoop(draw);
    }

    data::Master::SheepMaster sheep;
    lib::BitmapDataMaster bitmaps;
    data::AnimationDataMaster animations;
    scenes::MainGame::Field::FieldSpriteMasters masters;
    platform::Sprite layer;
    std::vector<std::shared_ptr<SheepObject>> sheepSprites;
    std::vector<std::shared_ptr<WoolObject>> tokens;
};

void BM_FieldSpritesFrame(benchmark::State& state) {
    platform::Log::setEchoToStderr(false);
    const bool draw = state.range(0) != 0;
    Farm farm;
    // Every picture drawn once, as on a farm that has been on screen for a while.
    for (int i = 0; i < 60; ++i) farm.frame(true);
    for (auto _ : state) farm.frame(draw);
    state.SetLabel(draw ? "drawing" : "not drawing");
    state.counters["sprites"] = 750;
}
BENCHMARK(BM_FieldSpritesFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
