/*
 * Builds the popup from the fixture's services and three recording callbacks, then presses its
 * buttons by name. Reload buttons have to reach the right callback with the right arguments, while
 * the skip button has to go through the scene changer in the bundle. The recorded texts and the
 * list of requested scenes are the evidence, and a null Main shows that no root was involved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "Pro.h"
#include "data/DebugPreset.h"
#include "scenes/Common/DebugPop.h"
#include "support/SceneFixture.h"

namespace tovinka::testing {
namespace {

using Preset = data::DebugPreset::Kind;

// The developer popup built from a bundle of services with no root: its buttons run the reloads it was
// handed and ask the handed scene changer, never the root.
class DebugPopServicesTest : public SceneFixture {};

// The recording callback and the table of expected calls both use this, so their texts cannot
// drift apart.
std::string presetCall(Preset kind) {
    return "preset " + std::to_string(static_cast<int>(kind));
}

TEST_F(DebugPopServicesTest, TheReloadButtonsRunTheHandedReloadsAndItsSkipsAskTheHandedChanger) {
    // Declared before the popup, because the callbacks hold a reference to it and have to find it
    // alive.
    std::vector<std::string> calls;
    const scenes::Common::DebugPop::Reloads reloads{
        [&calls] { calls.push_back("reset"); }, [&calls](Preset kind) { calls.push_back(presetCall(kind)); },
        [&calls](uint32_t level, uint32_t grade) {
            calls.push_back("landmarks " + std::to_string(level) + " " + std::to_string(grade));
        }};
    auto pop = std::make_shared<scenes::Common::DebugPop>(services(), reloads);
    const struct {
        const char* button;
        std::string call;
    } cases[] = {
        {"masterReloadButton", "reset"},
        {"dataResetButton", "reset"},
        {"ed1Button", presetCall(Preset::Ed1)},
        {"ed2Button", presetCall(Preset::Ed2)},
        {"dataRestoreButton1", presetCall(Preset::Restore1)},
        {"dataRestoreButton2", presetCall(Preset::Restore2)},
        {"decoAllDelButton", "landmarks 0 1"},
        {"decoAllG1Button", "landmarks 1 1"},
        {"decoAllG2Button", "landmarks 1 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Emptied for each button, so the comparison below demands exactly one call and notices a
        // second one.
        calls.clear();
        ASSERT_TRUE(pop->pressButton(c.button));
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
    }
    // Checked before the skip button is pressed, which adds a scene request of its own.
    EXPECT_TRUE(bundle->scenesAsked.asked.empty()) << "a reload restarts the game itself";

    // Remembered so that the check measures the one skip added by the press, whatever the fixture
    // started with.
    const uint32_t skips = bundle->pro->records().total(Total::Skip);
    ASSERT_TRUE(pop->pressButton("houchiMaxButton"));
    EXPECT_EQ(bundle->pro->records().total(Total::Skip), skips + 1);
    EXPECT_EQ(bundle->scenesAsked.asked, std::vector<system::SceneType>{"GameScene"});
    // The popup had no root to fall back on during the presses above.
    EXPECT_EQ(Main::getInstance(), nullptr);
    pop->dispose();
}

}  // namespace
}  // namespace tovinka::testing
