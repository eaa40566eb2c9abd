// Costs of the sprite pictures: drawing one sheep kind's frame set on first use, building both masters
// at start-up (which draws nothing), and rendering a money text in the bitmap font.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/AnimationDataMaster.h"
#include "data/Master/SheepMaster.h"
#include "lib/BitmapDataMaster.h"
#include "lib/SheepLooks.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/SpritePainters.h"
#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"

namespace {

using namespace tovinka;

std::string readAsset(const std::string& relative) {
    std::ifstream in(std::string(TOVINKA_TEST_ASSETS) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const data::Master::SheepMaster& sheepMaster() {
    static const data::Master::SheepMaster sheep(readAsset("textfile/SheepInfo.csv"),
                                                 readAsset("textfile/SheepSalesExp.csv"));
    return sheep;
}

// A fresh library: nothing drawn yet.
void freshArt() {
    auto& art = platform::ArtLibrary::instance();
    art.reset();
    art.load(std::string(TOVINKA_TEST_ASSETS) + "/art");
    platform::painters::SpritePainters::registerSpritePainters(
        lib::SheepLooks::from([] { return &sheepMaster(); }));
}

// Names one kind's 25 pictures and draws them all, as the first sheep of a new kind on the field does.
void BM_DrawOneKindFrameSet(benchmark::State& state) {
    platform::Log::setEchoToStderr(false);
    std::unique_ptr<lib::BitmapDataMaster> master;
    uint32_t imgNo = data::Master::SheepMaster::MAX_SHEEP_NO;
    for (auto _ : state) {
        if (imgNo == data::Master::SheepMaster::MAX_SHEEP_NO) {
            state.PauseTiming();
            freshArt();
            master = std::make_unique<lib::BitmapDataMaster>(sheepMaster());
            imgNo = 0;
            state.ResumeTiming();
        }
        auto set = master->createSheepBitmapData(++imgNo);
        for (const auto* list :
             {&set->stayUp, &set->stayDown, &set->stayRight, &set->walkUp, &set->walkDown, &set->walkRight,
              &set->stayUpSheared, &set->stayDownSheared, &set->stayRightSheared, &set->walkUpSheared,
              &set->walkDownSheared, &set->walkRightSheared, &set->eatUp, &set->eatDown, &set->eatRight,
              &set->sleep}) {
            for (const auto& picture : **list) benchmark::DoNotOptimize(picture->bitmapData());
        }
        benchmark::DoNotOptimize(set->sheepWool->bitmapData());
    }
}
BENCHMARK(BM_DrawOneKindFrameSet)->Unit(benchmark::kMillisecond);

// Start-up: every set and table named, nothing drawn but the two measuring glyphs.
void BM_BuildBothMasters(benchmark::State& state) {
    platform::Log::setEchoToStderr(false);
    freshArt();
    for (auto _ : state) {
        lib::BitmapDataMaster bitmaps(sheepMaster());
        data::AnimationDataMaster animations(bitmaps, sheepMaster());
        benchmark::DoNotOptimize(animations.growEffect());
    }
}
BENCHMARK(BM_BuildBothMasters)->Unit(benchmark::kMillisecond);

void BM_RenderMoneyText(benchmark::State& state) {
    platform::Log::setEchoToStderr(false);
    freshArt();
    lib::BitmapDataMaster master(sheepMaster());
    benchmark::DoNotOptimize(master.convertStrToBitmapData("0123456789.ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    for (auto _ : state) benchmark::DoNotOptimize(master.convertStrToBitmapData("123.45C"));
}
BENCHMARK(BM_RenderMoneyText)->Unit(benchmark::kMicrosecond);

}  // namespace
