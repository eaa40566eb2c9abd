/*
 * Checks when the running game writes its own save. The first test lets frames pass until changed
 * money turns up in the store; the second calls savePoint() directly and reads its answer, which
 * is true for a write and false for a skip. Both start on the farm and compare the stored text
 * with the live value.
 */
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
        bootToFarm();
        ASSERT_NE(main->playSaver, nullptr);
    }
    std::string money() const { return SaveValue::numberText(main->pro->money()); }
};

TEST_F(PlaySaverTest, TheFarmSavesWithinAMinuteOfPlayWithoutASuspendOrASceneChange) {
    const int64_t suspendedAt = main->pro->idleBonus().lastChudanAt();
    main->pro->addMoney(12'345);
    // Shows that the new amount is not stored yet; otherwise the wait below would succeed without
    // any save.
    ASSERT_NE(savedValue("money"), money());
    const int frames = framesUntil([this] { return savedValue("money") == money(); }, kMinuteOfFrames + 1);
    EXPECT_NE(frames, -1) << "a minute of play passed without a save";
    EXPECT_EQ(main->chudanFlg, 0) << "the game played on";
    // The player never left: the suspend time stays, or the next scene start would pay an idle bonus
    // for the minutes just played.
    EXPECT_EQ(main->pro->idleBonus().lastChudanAt(), suspendedAt);
    // The stamp is in whole seconds. The wait ends on the frame where the save appears, so the
    // current time still matches it.
    EXPECT_EQ(savedValue("lastAppData"),
              SaveValue::numberText(static_cast<double>(platform::LocalDate::nowMs() / 1000)));
}

TEST_F(PlaySaverTest, ASavePointSkipsWhenNothingChangedAndWhileSuspended) {
    main->pro->addMoney(1);
    EXPECT_TRUE(main->playSaver->savePoint());
    const std::string stamp = *savedValue("lastAppData");
    // Five seconds are enough to change a stamp kept in seconds, so a needless write would show.
    platform::Clock::instance().moveWall(5'000);
    Log::clearHistory();
    EXPECT_FALSE(main->playSaver->savePoint());
    EXPECT_TRUE(Log::contains("PlaySaver: nothing changed since the last save"));
    EXPECT_EQ(savedValue("lastAppData"), stamp) << "the time alone is no change worth a write";

    main->mainShori->deactivate(false);
    // The change made while suspended is refused but not lost: the save point after the resume
    // writes it.
    main->pro->addMoney(1);
    EXPECT_FALSE(main->playSaver->savePoint()) << "a suspended game saved as it went away";
    main->mainShori->activate(false);
    EXPECT_TRUE(main->playSaver->savePoint());
    EXPECT_EQ(savedValue("money"), money());
}

}  // namespace
}  // namespace tovinka::testing
