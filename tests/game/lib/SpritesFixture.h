/*
 * Loads the art catalogue and the sheep tables from the test assets before each test and empties
 * the shared art library afterwards. The painters get the sheep master through a getter that reads
 * the fixture's pointer when called, so a test may swap the master with useSheepInfo() after
 * set-up.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/Master/SheepMaster.h"
#include "lib/SheepLooks.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/SpritePainters.h"
#include "platform/core/Log.h"

namespace tovinka::testing {

inline std::string readAsset(const std::string& relative) {
    // A path that cannot be opened gives an empty string, not an error.
    std::ifstream in(std::string(TOVINKA_TEST_ASSETS) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped art catalogue with the sprite painters, and the shipped sheep master (optionally edited).
class SpritesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& art = platform::ArtLibrary::instance();
        art.reset();
        ASSERT_TRUE(art.load(std::string(TOVINKA_TEST_ASSETS) + "/art")) << art.error();
        useSheepInfo(readAsset("textfile/SheepInfo.csv"));
        platform::painters::SpritePainters::registerSpritePainters(
            lib::SheepLooks::from([this] { return sheep.get(); }));
        // Cleared last, so that lines logged while loading are not counted by
        // logLinesContaining().
        platform::Log::clearHistory();
    }
    void TearDown() override { platform::ArtLibrary::instance().reset(); }

    void useSheepInfo(const std::string& info) {
        sheep = std::make_unique<data::Master::SheepMaster>(info, readAsset("textfile/SheepSalesExp.csv"));
    }

    static size_t logLinesContaining(const std::string& text) {
        size_t count = 0;
        for (const auto& line : platform::Log::history()) count += line.find(text) != std::string::npos;
        return count;
    }

    std::unique_ptr<data::Master::SheepMaster> sheep;
};

}  // namespace tovinka::testing
