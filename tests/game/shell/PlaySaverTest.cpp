#include "Pro.h"
#include "platform/time/LocalDate.h"
#include "support/ShellFixture.h"
#include "system/PlaySaver.h"

namespace tovinka::testing {
namespace {

using platform::Log;
using system::SaveValue;

// One minute of play in frames at 30 frames a second.
constexpr int kMinuteOfFrames = 60 * 30;

class PlaySaverTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        boot();
        main->sceneController->toScene("GameScene");
        ASSERT_TRUE(runUntil([this] { return startedScene() == "GameScene"; }, 120));
        ASSERT_NE(main->playSaver, nullptr);
    }
    std::string money() const { return SaveValue::numberText(main->pro->money()); }
};

TEST_F(PlaySaverTest, TheFarmSavesWithinAMinuteOfPlayWithoutASuspendOrASceneChange) {
    main->pro->addMoney(12'345);
    ASSERT_NE(savedValue("money"), money());
    const int frames = framesUntil([this] { return savedValue("money") == money(); }, kMinuteOfFrames + 1);
    EXPECT_NE(frames, -1) << "a minute of play passed without a save";
    EXPECT_EQ(main->chudanFlg, 0) << "the game played on";
    // Stamped as a suspend would: a run killed now is away from this moment on.
    EXPECT_EQ(main->pro->lastChudanAt, platform::LocalDate::nowMs());
    EXPECT_EQ(savedValue("lastAppData"),
              SaveValue::numberText(static_cast<double>(platform::LocalDate::nowMs() / 1000)));
}

TEST_F(PlaySaverTest, ASavePointSkipsWhenNothingChangedAndWhileSuspended) {
    main->pro->addMoney(1);
    EXPECT_TRUE(main->playSaver->savePoint());
    const std::string stamp = *savedValue("lastChudanAt");
    platform::Clock::instance().moveWall(5'000);
    Log::clearHistory();
    EXPECT_FALSE(main->playSaver->savePoint());
    EXPECT_TRUE(Log::contains("PlaySaver: nothing changed since the last save"));
    EXPECT_EQ(savedValue("lastChudanAt"), stamp) << "the times alone are no change worth a write";

    main->mainShori->deactivate(false);
    main->pro->addMoney(1);
    EXPECT_FALSE(main->playSaver->savePoint()) << "a suspended game saved as it went away";
    main->mainShori->activate(false);
    EXPECT_TRUE(main->playSaver->savePoint());
    EXPECT_EQ(savedValue("money"), money());
}

}  // namespace
}  // namespace tovinka::testing
