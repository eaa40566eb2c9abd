#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "data/IFWoolView.h"
#include "data/Wool.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "scenes/MainGame/Field/ClipChildPath.h"

namespace tovinka::testing {

// The art catalogue loaded afresh for each suite (a test of another suite may have emptied or bound
// it) and a stage whose clips advance one frame per tick, as on screen.
class MachineryTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        auto& art = platform::ArtLibrary::instance();
        art.reset();
        ASSERT_TRUE(art.load(std::string(TOVINKA_TEST_ASSETS) + "/art")) << art.error();
    }
    static void TearDownTestSuite() { platform::ArtLibrary::instance().reset(); }
    void SetUp() override {
        platform::Log::setEchoToStderr(false);
        platform::Log::clearHistory();
        stage = std::make_shared<platform::Stage>();
    }

protected:
    // The clip at a path below root; fails the test when the art lacks it.
public:
    static platform::MovieClip& child(platform::DisplayObjectContainer& root, const std::string& path) {
        auto* mc = scenes::MainGame::Field::ClipChildPath::clip(root, path, "test");
        if (!mc) ADD_FAILURE() << "no clip " << path;
        static platform::MovieClip none;
        return mc ? *mc : none;
    }
protected:
    static std::string label(platform::DisplayObjectContainer& root, const std::string& path) {
        return child(root, path).currentLabel();
    }

    static bool logged(std::string_view text) {
        for (const auto& line : platform::Log::history()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::shared_ptr<platform::Stage> stage;
};

// A token sprite that records what the wool factory asks of it.
class FakeBall : public platform::MovieClip, public data::IFWoolView {
public:
    void initialize(const data::Wool& token) override {
        shownToken = &token;
        ++initializeCount;
    }
    void update(std::string_view direction, std::string_view newPose) override {
        lastDirection = direction;
        pose = newPose;
    }
    void changeProduct(std::string_view productType, bool) override { product = productType; }
    void play() override {}
    void stop() override {}
    void playLoop(bool) override { ++frames; }
    void showSales(double) override {}
    void hideSales() override {}
    void setPosition(double x, double y) override {
        setX(x);
        setY(y);
    }
    void setVisible(bool visible) override { platform::MovieClip::setVisible(visible); }
    void dispose() override { disposed = true; }

    const data::Wool* shownToken = nullptr;
    int initializeCount = 0;
    int frames = 0;
    std::string lastDirection;
    std::string pose;
    std::string product;
    bool disposed = false;
};

}  // namespace tovinka::testing
