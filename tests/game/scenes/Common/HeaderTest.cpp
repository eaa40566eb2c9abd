/*
 * Puts a Header on the stage of a booted game, changes the player state through pro() and checks
 * what the header shows: the dial, the sheep count, money, area name and attention mark. Some
 * changes reach the header by notice, others through a callback, playLoop() or refresh that the
 * test calls itself. The dial is checked twice, as drawing commands on the mask and as rendered
 * pixels. textWrites() shows whether a frame or a notice caused any text work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "Pro.h"
#include "data/GameManager.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "scenes/Common/Header.h"
#include "support/ShellFixture.h"

namespace tovinka::testing {
namespace {

using platform::Graphics;
using scenes::Common::Header;

// The colours expected from dialPixel(): daylight where the sector covers the point once, night
// where it covers it not at all or twice.
constexpr uint32_t DAYLIGHT = 0xffffd860;
constexpr uint32_t NIGHT = 0xff30407a;

class HeaderTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        boot();
        header = std::make_shared<Header>(*main->services());
        stage->addChild(header);
    }
    void TearDown() override {
        // The header has to be disposed and off the stage before the base class takes the game
        // down. A test may have disposed it already, so dispose() must bear a second call.
        if (header) {
            header->dispose();
            if (header->parent()) header->parent()->removeChild(header.get());
        }
        header.reset();
        ShellFixture::TearDown();
    }
    Pro& pro() { return *main->pro; }
    platform::TextField& field(const char* name) {
        auto* f = dynamic_cast<platform::TextField*>(header->getChildByName(name).get());
        EXPECT_NE(f, nullptr) << name;
        // A missing or wrongly typed child is reported as a failure, and this empty field gives
        // the caller a valid reference to go on with.
        static platform::TextField none;
        return f ? *f : none;
    }
    static int curves(const Graphics& g) {
        int n = 0;
        for (const auto& c : g.commands()) n += c.op == Graphics::Command::Op::CurveTo;
        return n;
    }
    // The dial's pixel at a distance from its centre, in the direction of a clock angle (0 = 12 o'clock).
    uint32_t dialPixel(platform::Renderer& renderer, double clockDegrees) {
        const auto centre = header->getChildByName("clock")->localToGlobal({0, 0});
        // Clock angles start at the top while cos and sin start at the right, hence the 90
        // degrees. As y grows downward, 45 becomes -45, a point up and to the right.
        const double a = (clockDegrees - 90) * std::numbers::pi / 180;
        const double r = header->clockRadius * 0.6;
        return renderer.pixel(static_cast<int>(std::lround(centre.x + r * std::cos(a))),
                              static_cast<int>(std::lround(centre.y + r * std::sin(a))));
    }

    std::shared_ptr<Header> header;
};

TEST_F(HeaderTest, TheDialFollowsTheDayInTwoDegreePiecesAndRendersEvenOdd) {
    struct Case {
        double elapsed;
        int pieces;  // quadratic pieces: the remainder first, then the 2-degree ones
        double firstSweep;
        // Pixels of the dial at 1:30, 4:30, 7:30 and 10:30.
        uint32_t q1, q2, q3, q4;
    };
    // The sector grows by 2.4 degrees a second, so the day of 300 seconds makes two turns. The
    // first turn, up to 150, fills the dial with daylight. In the second, the part covered twice
    // cancels out under the even-odd rule: at 225 the angle is 540, so the right half is night
    // again and the left half still day. At second 1 the 2.4 degrees split into a piece of 0.4 and
    // one of 2.
    const std::vector<Case> cases = {
        {0, 0, 0, NIGHT, NIGHT, NIGHT, NIGHT},
        {0.5, 1, 1.2, NIGHT, NIGHT, NIGHT, NIGHT},
        {1, 2, 0.4, NIGHT, NIGHT, NIGHT, NIGHT},
        {75, 90, 2, DAYLIGHT, DAYLIGHT, NIGHT, NIGHT},
        {150, 180, 2, DAYLIGHT, DAYLIGHT, DAYLIGHT, DAYLIGHT},
        {225, 270, 2, NIGHT, NIGHT, DAYLIGHT, DAYLIGHT},
        {300, 360, 2, NIGHT, NIGHT, NIGHT, NIGHT},
    };
    const double r = header->clockRadius;
    ASSERT_GT(r, 40) << "half the clock's width";
    platform::Renderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        pro().clock().setElapsedSec(c.elapsed);
        // Called directly, so that the dial is redrawn for the second just set without waiting for
        // the timer.
        header->everySecCallback();
        const Graphics& g = header->ougiMask()->graphics();
        const double degrees = c.elapsed * 2.4;
        EXPECT_EQ(curves(g), c.pieces);
        if (c.pieces > 0) {
            // Centre, out to 12 o'clock, the arc, back to the centre.
            const auto& cmds = g.commands();
            const auto moveTo = std::find_if(cmds.begin(), cmds.end(),
                                             [](const auto& x) { return x.op == Graphics::Command::Op::MoveTo; });
            ASSERT_NE(moveTo, cmds.end());
            EXPECT_DOUBLE_EQ(moveTo->a, 0);
            EXPECT_DOUBLE_EQ(moveTo->b, 0);
            EXPECT_NEAR((moveTo + 1)->a, 0, 1e-9);
            EXPECT_NEAR((moveTo + 1)->b, -r, 1e-9);
            const auto& first = *(moveTo + 2);
            const double end = (-90 + c.firstSweep) * std::numbers::pi / 180;
            EXPECT_NEAR(first.c, r * std::cos(end), 1e-9);
            EXPECT_NEAR(first.d, r * std::sin(end), 1e-9);
            // MoveTo, LineTo and the curves take up 2 + pieces commands, so this is the one right
            // after the last curve.
            EXPECT_EQ((moveTo + 3 + c.pieces - 1)->op, Graphics::Command::Op::LineTo);
        }
        // The hand points along the angle.
        const double hand = header->clockHand()->rotation() * std::numbers::pi / 180;
        // Comparing cosine and sine lets angles that differ by whole turns count as equal, as 720
        // and 0 do at the end of the day.
        EXPECT_NEAR(std::cos(hand), std::cos(degrees * std::numbers::pi / 180), 1e-9);
        EXPECT_NEAR(std::sin(hand), std::sin(degrees * std::numbers::pi / 180), 1e-9);
        renderer.render(*stage);
        EXPECT_EQ(dialPixel(renderer, 45), c.q1);
        EXPECT_EQ(dialPixel(renderer, 135), c.q2);
        EXPECT_EQ(dialPixel(renderer, 225), c.q3);
        EXPECT_EQ(dialPixel(renderer, 315), c.q4);
    }
}

TEST_F(HeaderTest, AClockOutsideTheDayIsClampedWithALogLine) {
    struct Case {
        double elapsed;
        double degrees;
        // The day's second the game clock keeps when set to it: clamped into the day, or unchanged.
        double kept;
    };
    const double before = 100;
    // Finite values are clamped: 400 becomes 300, which is 300 * 2.4 = 720 degrees. NaN and
    // infinity both give 0 degrees on the dial, and the game clock ignores them and keeps the 100
    // set before.
    for (const Case& c : std::vector<Case>{{-5, 0, 0},
                                           {400, 720, 300},
                                           {std::numeric_limits<double>::quiet_NaN(), 0, before},
                                           {std::numeric_limits<double>::infinity(), 0, before}}) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_DOUBLE_EQ(Header::dialDegrees(c.elapsed), c.degrees);
        // The game clock itself never leaves the day, so the dial only ever sees a second of it.
        pro().clock().setElapsedSec(before);
        pro().clock().setElapsedSec(c.elapsed);
        EXPECT_DOUBLE_EQ(pro().clock().elapsedSec(), c.kept);
    }
}

TEST_F(HeaderTest, TheCountTurnsRedAtAndOverTheCapacity) {
    // With the waiting and arriving sheep cleared, the queued number of a case is all that is
    // counted on top of the field.
    pro().sheepLists().clear(SheepLists::Place::Waiting);
    pro().sheepLists().clear(SheepLists::Arrival::NewKind);
    pro().sheepLists().clear(SheepLists::Arrival::MixedKind);
    const uint32_t onField = pro().fieldSheepCount();
    struct Case {
        const char* name;
        int64_t capacityOffset;  // capacity minus the sheep counted
        uint32_t queued;         // sheep waiting to land, counted but not on the field
        uint32_t rgb;
    };
    const std::vector<Case> cases = {
        {"one place free", 1, 0, Header::NORMAL_COLOR},
        {"exactly full", 0, 0, Header::FULL_COLOR},
        {"over the capacity", -3, 0, Header::FULL_COLOR},
        {"full through waiting sheep", 0, 2, Header::FULL_COLOR},
        {"free again", 5, 0, Header::NORMAL_COLOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pro().sheepLists().replace(SheepLists::Place::Waiting,
                                   SheepLists::Records(c.queued, data::SheepData(1, false)));
        // For "full through waiting sheep" this is onField + 2 + 0: the count shown is two below
        // the capacity, yet the colour must be red. The field needs at least three sheep, or the
        // offset of -3 would wrap around in the unsigned capacity.
        pro().facilities().setSheepCapacity(static_cast<uint32_t>(onField + c.queued + c.capacityOffset));
        header->playLoop();
        EXPECT_EQ(field("totalSheepCount").text(), std::to_string(onField));
        EXPECT_EQ(field("totalSheepCapacity").text(), std::to_string(pro().facilities().sheepCapacity()));
        for (const char* name : {"totalSheepCount", "sheepCountSeparate", "totalSheepCapacity"}) {
            EXPECT_EQ(field(name).defaultTextFormat().color, c.rgb) << name;
        }
    }
}

TEST_F(HeaderTest, AFrameWithoutChangeWritesNothing) {
    // The first loop takes up whatever is still to be written, so that the counter is read from a
    // settled header.
    header->playLoop();
    const uint64_t writes = header->textWrites();
    for (int i = 0; i < 5; ++i) header->playLoop();
    header->moneyAndStoneChangedCallback();
    header->salesPerDayChangedCallback();
    EXPECT_EQ(header->textWrites(), writes);
    pro().sheepLists().add(SheepLists::Place::Waiting, {1, false});
    // The total includes the sheep just queued, so the header is now exactly full and turns red.
    // The count text stays as it is, because that sheep is not on the field yet.
    pro().facilities().setSheepCapacity(pro().totalSheepCount());
    header->playLoop();
    EXPECT_EQ(header->textWrites(), writes + 4) << "the capacity and the three colours";
}

TEST_F(HeaderTest, MoneyStonesAndSalesFollowTheNotices) {
    // Takes the money down to zero first, so that the text shows the 1500 alone. The header's
    // money and stone texts must then follow without the test calling a callback, unlike the sales
    // below.
    pro().subMoney(pro().money());
    pro().addMoney(1500);
    pro().addRainbowStone(12);
    EXPECT_EQ(field("moneyText").text(), "1.50B");
    EXPECT_NE(field("moneyText").htmlText().find("#e6630f"), std::string::npos);
    EXPECT_EQ(field("rainbowStoneText").text(), "12");
    pro().sales().setSalesPerDay(2500);
    header->salesPerDayChangedCallback();
    EXPECT_EQ(field("salesPerDayText").text(), "2.50B");
}

TEST_F(HeaderTest, TheAreaNameIgnoresRepeatsAndShowsAllForLockedPastures) {
    // Locks the train pasture, so area 2 has to show "all" until a step raises its level.
    pro().updateAreaLevel(2, -1);
    struct Step {
        int32_t areaNo;
        int32_t unlockTrain;  // the train pasture's level set before the call, or 99 to leave it
        const char* label;
    };
    // A repeated area number is not looked at again: raising the level to 1 while area 2 is in
    // view leaves "all" standing. Only after a visit to area 3 does area 2 show "train_area".
    // Numbers without a label of their own, such as -1, 6 and 99, also show "all".
    const std::vector<Step> steps = {
        {1, 99, "first_area"}, {1, 99, "first_area"}, {0, 99, "all"},     {-1, 99, "all"},
        {2, 99, "all"},        {2, 1, "all"},         {3, 99, "all"},     {2, 99, "train_area"},
        {6, 99, "all"},        {99, 99, "all"},       {1, 99, "first_area"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        if (steps[i].unlockTrain != 99) pro().updateAreaLevel(2, steps[i].unlockTrain);
        header->updateAreaName(steps[i].areaNo);
        EXPECT_EQ(header->currentViewingAreaNo, steps[i].areaNo);
        EXPECT_EQ(header->areaName()->currentLabel(), steps[i].label);
    }
}

TEST_F(HeaderTest, TheAttentionMarkShowsWhenARewardCanBeReceived) {
    // Starts with nothing to receive: no captures today or in total, and no reward marked as
    // received.
    pro().missions().setTodayDailyNos({2, 3, 1});
    pro().missions().setTodayDailyReceivedNos({});
    pro().missions().setAchievementReceivedNos({});
    pro().records().setToday(Today::CapturedSheep, 0);
    pro().captures().setTotalCapturedSheepCount(0);
    header->refreshAchievementButtonAttention();
    EXPECT_FALSE(header->attentionIcon()->visible());
    pro().records().setToday(Today::CapturedSheep, 10);
    header->refreshAchievementButtonAttention();
    EXPECT_TRUE(header->attentionIcon()->visible());
    EXPECT_TRUE(header->attentionIcon()->isPlaying());
    // Once number 2 is received the mark goes out, so it was the single reward that the ten
    // captures had opened.
    pro().missions().setTodayDailyReceivedNos({2});
    header->refreshAchievementButtonAttention();
    EXPECT_FALSE(header->attentionIcon()->visible());
    EXPECT_EQ(header->attentionIcon()->currentFrame(), 1);
}

TEST_F(HeaderTest, NoNoticeReachesADisposedHeader) {
    // One header kept alive after its dispose, one destroyed: neither hears the clock or the state again.
    auto gone = std::make_shared<Header>(*main->services());
    gone->dispose();
    gone.reset();
    header->dispose();
    const uint64_t writes = header->textWrites();
    // The mask may be gone after dispose(), and it then counts as having no commands, here and in
    // the last check.
    const size_t maskCommands = header->ougiMask() ? header->ougiMask()->graphics().commands().size() : 0;
    pro().clock().setElapsedSec(100);
    pro().addMoney(123456);
    pro().addRainbowStone(3);
    pro().updateSalesPerDayAndSheepSales();
    // Enough frames for the every-second timer to come round, since 35 suffice in the test below.
    frames(70);
    EXPECT_EQ(header->textWrites(), writes);
    EXPECT_EQ(header->ougiMask() ? header->ougiMask()->graphics().commands().size() : 0, maskCommands);
}

TEST_F(HeaderTest, TheClockTicksTheDialOnceASecond) {
    // At second 10 the sector spans 24 degrees, or twelve pieces. Nothing here calls
    // everySecCallback(), so the redraw has to come from the frames alone.
    pro().clock().setElapsedSec(10);
    frames(35);
    EXPECT_GT(curves(header->ougiMask()->graphics()), 0) << "the every-second timer redrew the dial";
}

}  // namespace
}  // namespace tovinka::testing
