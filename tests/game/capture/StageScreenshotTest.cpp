/*
 * Draws whole capture stages to PNG files and checks a few facts about their pixels. Each picture
 * starts from a freshly seeded Stage that replaces the previous one, runs for a fixed number of
 * frames and is then rendered from the fixture's stage. One test walks this path through info
 * modes, areas, the header and footer bars and an escape from the Ami tool. Anything left on the
 * shared stage would show up in later pictures, and comparing whole pictures relies on equal seeds
 * and equal frame counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "platform/render/Renderer.h"
#include "scenes/CaptureGame/Stage.h"
#include "scenes/CaptureGame/Footer.h"
#include "scenes/CaptureGame/Tools/Ami.h"
#include "scenes/Common/CaptureHeader.h"

namespace tovinka::testing {
namespace {

using scenes::CaptureGame::Stage;
using scenes::CaptureGame::Tools::Ami;

// Whole stages drawn as the capture screen shows them, written next to the build for a look.
class StageScreenshotTest : public CaptureFixture {
protected:
    // The old stage is taken off and disposed first, so two stages never overlap in a picture. The
    // seed is set before the new Stage is built and filled, and together with the fixed 30 frames
    // this makes the picture repeatable. The first and last kinds of the area's list bound the
    // fill.
    std::shared_ptr<Stage> shown(uint32_t area, uint32_t mode, uint64_t seed = 5) {
        if (current) {
            stage->removeChild(current.get());
            current->dispose();
        }
        platform::Random::instance().seed(seed);
        current = std::make_shared<Stage>(links());
        const auto& kinds = master_.capture->popSheepNoList(area);
        current->initialize(area, kinds.front(), kinds.back(), true);
        current->infoMode = mode;
        stage->addChild(current);
        run(30);
        return current;
    }
    // Needs `current` to be set. A tool passed in advances once per frame, after the stage.
    void run(int frames, Ami* ami = nullptr) {
        for (int i = 0; i < frames; ++i) {
            tick();
            current->playLoop();
            if (ami) ami->playLoop();
        }
    }
    // Renders the stage, writes it and returns the picture's pixels at the probes.
    std::vector<uint32_t> shot(const std::string& name, const std::vector<std::pair<int, int>>& probes) {
        renderer.render(*stage);
        const std::string path = std::string(TOVINKA_BINARY_DIR) + "/capture_" + name + ".png";
        EXPECT_TRUE(renderer.writePng(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << name;
        std::vector<uint32_t> out;
        for (const auto& [x, y] : probes) out.push_back(renderer.pixel(x, y));
        return out;
    }
    // The stage drawn by a renderer of its own, so that no raster cached for an earlier picture is reused.
    std::vector<uint32_t> everyPixel() const {
        // Sampling every fourth pixel both ways is enough to notice exchanged icons and keeps the
        // comparison small.
        platform::Renderer fresh;
        fresh.render(*stage);
        std::vector<uint32_t> out;
        for (int y = 0; y < fresh.height(); y += 4) {
            for (int x = 0; x < fresh.width(); x += 4) out.push_back(fresh.pixel(x, y));
        }
        return out;
    }

    platform::Renderer renderer;
    std::shared_ptr<Stage> current;
};

TEST_F(StageScreenshotTest, AreasModesAndAnEscapeDrawnAndTheSameSeedDrawsTheSame) {
    // In the results, index 0 is the ground near the bottom and index 1 the sky near the top.
    const std::vector<std::pair<int, int>> groundAndSky = {{320, 1110}, {320, 60}};
    shown(1, Stage::SHOW_RANK);
    const auto meadow = shot("area1_rank", groundAndSky);
    const auto rankPicture = everyPixel();
    shown(1, Stage::SHOW_SALES);
    shot("area1_sales", groundAndSky);
    EXPECT_NE(everyPixel(), rankPicture) << "the sales icons replace the rank icons";
    shown(1, Stage::SHOW_LEVEL);
    shot("area1_level", groundAndSky);
    shown(1, Stage::SHOW_RANK);
    shot("area1_rank_again", groundAndSky);
    EXPECT_EQ(everyPixel(), rankPicture) << "the same seed gives the same fill";

    shown(4, Stage::SHOW_NONE);
    const auto seaside = shot("area4", groundAndSky);
    EXPECT_NE(seaside[0], meadow[0]) << "sand, not grass";
    EXPECT_EQ(seaside[1], meadow[1]) << "both by day";
    shown(21, Stage::SHOW_NONE);
    const auto island = shot("area21", groundAndSky);
    EXPECT_NE(island[1], meadow[1]) << "the island's sky";

    shown(2, Stage::SHOW_LEVEL);
    auto header = std::make_shared<scenes::Common::CaptureHeader>(pro());
    auto footer = std::make_shared<scenes::CaptureGame::Footer>(pro());
    footer->setY(1120);
    stage->addChild(header);
    stage->addChild(footer);
    header->setForCaptureGame();
    header->setLevel(pro().captures().captureLevel());
    header->setExp(30, 100);
    header->setStageName(2, master_.capture->name(2), master_.capture->recommendCaptureLevel(2));
    header->setCountBoard(3);
    header->show(true);
    footer->showRankButton->gotoAndStop(scenes::CaptureGame::Footer::infoModeFrame(Stage::SHOW_LEVEL));
    for (int i = 0; i < 20; ++i) {
        tick();
        header->playLoop();
        footer->itemIcon->refresh();
    }
    shot("area2_with_bars", groundAndSky);
    // Both bars must come off here, or they would still be drawn in the escape picture.
    header->dispose();
    footer->dispose();
    stage->removeChild(header.get());
    stage->removeChild(footer.get());

    auto s = shown(1, Stage::SHOW_NONE);
    auto ami = std::make_shared<Ami>(links());
    stage->addChild(ami);
    // A copy of the pointer rather than a reference into sheepList, because the callback below
    // takes the sheep out of that list.
    const auto target = s->sheepList[4];
    ami->show(static_cast<int32_t>(target->x()), static_cast<int32_t>(target->y()));
    // The sheep is held still so that it has not walked away from the aimed position when the tool
    // lands some frames later.
    target->stay();
    target->suspend();
    ami->setCapturedSheepList({target});
    ami->setIsDelayEscape(true);
    ami->setAdjustPoint({target->x(), target->y() + 30});
    bool landed = false;
    // The captured locals outlive the call, which happens inside run(14) below. Capturing by
    // reference also keeps ami from owning itself through its own callback.
    ami->setDownedCallback([&](scenes::CaptureGame::Tools::IFCaptureTool&) {
        landed = true;
        s->removeSheep(target);
        ami->escape(target->no);
    });
    ami->down();
    run(14, ami.get());
    ASSERT_TRUE(landed);
    run(28, ami.get());
    EXPECT_EQ(ami->currentLabel(), "escape_run");
    EXPECT_GT(ami->guide()->alpha(), 0.5);
    shot("ami_escape", groundAndSky);
    ami->dispose();
    // Covers the whole test: no picture above may have asked for a missing child or symbol.
    EXPECT_EQ(logLines("no child"), 0u);
    EXPECT_EQ(logLines("no object for symbol"), 0u);
}

}  // namespace
}  // namespace tovinka::testing
