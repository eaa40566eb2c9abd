#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/AnimationDataMaster.h"
#include "game/lib/SpritesFixture.h"
#include "lib/BitmapDataMaster.h"
#include "lib/SheepLooks.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/painters/SpritePainters.h"
#include "platform/display/Stage.h"
#include "platform/random/Random.h"
#include "scenes/Common/SheepLinks.h"
#include "support/ProFixture.h"

namespace tovinka::testing {

// The shipped sheep kinds with their levels replaced: kinds 1 and 2 level 1, 3 level 2, 4 level 3, 5 and
// 6 level 4 (area 1 spans levels 1 to 4), then two kinds a level from kind 7 on (level 5) up to kinds
// 129 and 130 (level 66, the top of area 21). `levelOf` may change single kinds.
inline uint32_t captureTestLevel(uint32_t kind) {
    static const uint32_t first[] = {0, 1, 1, 2, 3, 4, 4};
    return kind <= 6 ? first[kind] : 4 + (kind - 5) / 2;
}

inline std::string sheepInfoWithLevels(const std::function<uint32_t(uint32_t)>& levelOf) {
    std::istringstream in(readAsset("textfile/SheepInfo.csv"));
    std::string out, line;
    int row = 0;
    while (std::getline(in, line)) {
        if (row++ < 2) {
            out += line + "\n";
            continue;
        }
        // rank,no,level,...: the third cell is the level.
        const size_t a = line.find(','), b = line.find(',', a + 1), c = line.find(',', b + 1);
        const auto kind = static_cast<uint32_t>(std::stoul(line.substr(a + 1, b - a - 1)));
        out += line.substr(0, b + 1) + std::to_string(levelOf(kind)) + line.substr(c) + "\n";
    }
    return out;
}

// A player state over a master of the levels above, the shipped art with the sprite painters, the
// sprite masters, a display stage whose clips advance with `tick`, and the sounds played.
class CaptureFixture : public ProFixture {
protected:
    void SetUp() override {
        ProFixture::SetUp();
        useLevels(captureTestLevel);
        auto& art = platform::ArtLibrary::instance();
        art.reset();
        ASSERT_TRUE(art.load(std::string(TOVINKA_TEST_ASSETS) + "/art")) << art.error();
        platform::painters::SpritePainters::registerSpritePainters(
            lib::SheepLooks::from([this] { return master_.sheep.get(); }));
        stage = std::make_shared<platform::Stage>();
        stage->setFrameRate(30);
        platform::Log::clearHistory();
    }
    // The catalogue goes back to a plain load: the painters read this fixture's master, and tests of
    // the booted game in the same program expect the art loaded.
    void TearDown() override {
        stage.reset();
        auto& art = platform::ArtLibrary::instance();
        art.reset();
        art.load(std::string(TOVINKA_TEST_ASSETS) + "/art");
        ProFixture::TearDown();
    }

    // Rebuilds the master with the levels and a player state over it.
    void useLevels(const std::function<uint32_t(uint32_t)>& levelOf) {
        auto texts = masterTexts();
        texts[1] = sheepInfoWithLevels(levelOf);
        texts[2] = readAsset("textfile/SheepSalesExp.csv");
        links_.reset();
        pro_.reset();
        master_.build(texts);
        pro_ = makePro();
        bitmaps_ = std::make_unique<lib::BitmapDataMaster>(*master_.sheep);
        animations_ = std::make_unique<data::AnimationDataMaster>(*bitmaps_, *master_.sheep);
        links_ = std::make_unique<scenes::Common::SheepLinks>(scenes::Common::SheepLinks{
            {*bitmaps_, *animations_, *master_.sheep}, *pro_, [this](const std::string& name) {
                sounds.push_back(name);
            }});
    }

    const scenes::Common::SheepLinks& links() const { return *links_; }
    Pro& pro() { return *pro_; }

    // One display frame: the stage's clips advance.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) stage->tickFrame();
    }

    // A seed whose first draw of RandomUtils::range(min, max) satisfies the test.
    static uint64_t seedWhoseFirstDraw(int32_t min, int32_t max, const std::function<bool(int32_t)>& wanted) {
        for (uint64_t seed = 1; seed < 100000; ++seed) {
            platform::Random::instance().seed(seed);
            const double r = platform::Random::instance().next();
            const auto value = static_cast<int32_t>(min + static_cast<int64_t>(r * (max - min + 1)));
            if (wanted(value)) {
                platform::Random::instance().seed(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed found";
        return 0;
    }

    static size_t logLines(const std::string& text) {
        const auto& lines = platform::Log::history();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    std::shared_ptr<platform::Stage> stage;
    std::vector<std::string> sounds;

private:
    std::unique_ptr<lib::BitmapDataMaster> bitmaps_;
    std::unique_ptr<data::AnimationDataMaster> animations_;
    std::unique_ptr<scenes::Common::SheepLinks> links_;
};

}  // namespace tovinka::testing
