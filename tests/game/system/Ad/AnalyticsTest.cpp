/*
 * Checks how event names are cleaned, validated and turned into text records. Sending an event is
 * observed through the log, where each call leaves one line, so the log history serves as the
 * record of what was sent. The validation and record checks work on plain strings.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "system/MyAnalytics.h"
#include "system/MyAnalyticsEvent.h"

namespace tovinka::system {
namespace {

TEST(AnalyticsTest, EveryUnderscoreBecomesAHyphenAndEachEventIsOneLine) {
    platform::Log::setEchoToStderr(false);
    // The history is shared by the whole process, so lines from earlier tests would spoil the
    // count and the indexes below.
    platform::Log::clearHistory();
    MyAnalytics analytics;
    analytics.sendEvent("Unlock-FIRST_AREA_2");
    analytics.sendEventUnique("SheepComplete");
    analytics.sendEventUnique("SheepComplete");
    const auto& lines = platform::Log::history();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[MyAnalytics] sendEvent() @ Event: Unlock-FIRST-AREA-2");
    EXPECT_EQ(lines[1], "[MyAnalytics] sendEventUnique() @ Event: SheepComplete");
    EXPECT_EQ(lines[2], lines[1]) << "nothing is de-duplicated";
    EXPECT_EQ(MyAnalytics::normalize("__a_b__"), "--a-b--");
}

TEST(AnalyticsTest, TheValidationPatternTakesLettersDigitsAndHyphensOnly) {
    EXPECT_TRUE(MyAnalytics::isValidName("RV-MoneyGet"));
    EXPECT_TRUE(MyAnalytics::isValidName("Unlock-SOCKS-FACTORY"));
    // The raw name fails because of its underscore; normalize() would turn it into
    // "IS-SceneChange", which has only permitted characters.
    EXPECT_FALSE(MyAnalytics::isValidName("IS_SceneChange"));
    EXPECT_FALSE(MyAnalytics::isValidName(""));
    EXPECT_FALSE(MyAnalytics::isValidName("RV MoneyGet"));
}

TEST(AnalyticsTest, AnEventRecordReadsBackItsTextForm) {
    const MyAnalyticsEvent unique("SheepComplete2", true);
    // A leading star in the text form marks a unique event, and createFrom() takes it off again,
    // so the name survives the round trip.
    EXPECT_EQ(unique.toString(), "*SheepComplete2");
    const auto back = MyAnalyticsEvent::createFrom(unique.toString());
    EXPECT_TRUE(back.isUnique);
    EXPECT_EQ(back.eventName, "SheepComplete2");
    const auto plain = MyAnalyticsEvent::createFrom("RV-FeverDouble");
    EXPECT_FALSE(plain.isUnique);
    EXPECT_EQ(plain.toString(), "RV-FeverDouble");
    EXPECT_EQ(MyAnalyticsEvent::createFrom("a*b*").eventName, "ab*") << "only the first star goes";
}

}  // namespace
}  // namespace tovinka::system
