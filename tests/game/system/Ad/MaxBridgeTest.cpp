/*
 * Tests the layer between the program and the native ad extension: the parsing of event texts, the
 * calls on an unsupported host, the version lookup, and the conversion of an ad's place to screen
 * pixels. The parser and the conversion are plain functions checked with tables of input and
 * expected output, while the other tests use the booted program or its files.
 */
#include <gtest/gtest.h>

#include "game/system/Ad/AdsFixture.h"
#include "native/Max.h"
#include "native/MaxEvent.h"

namespace tovinka::testing {
namespace {

using native::MaxEvent;

TEST(MaxEventTest, TheDetailsParserFollowsItsStepsAndIgnoresUnknownItems) {
    // The expected values stand in the order unit, network, placement, creative, error code, error
    // message. Commas separate items even inside a message, so "Bad, really bad" keeps only "Bad".
    // Keys are case-sensitive, a repeated key's last value wins, and a space after the colon is
    // kept. A key is found anywhere in its item and only its first occurrence is cut out, so
    // "xAdUnitID:yAdUnitID:z" leaves "xyAdUnitID:z".
    const struct {
        std::string level;
        MaxEvent::Details expected;
    } cases[] = {
        {"AdUnitID:u1 , Placement:p ,", {"u1", "", "p", "", "", ""}},
        {",,AdUnitID:u1,,,AdNetworkName:net", {"u1", "net", "", "", "", ""}},
        {"ErrorCode:-1,ErrorMessage:Bad, really bad", {"", "", "", "", "-1", "Bad"}},
        {"", {"", "", "", "", "", ""}},
        {"AdUnitID: spaced,Colour:blue,CreativeId:c9", {" spaced", "", "", "c9", "", ""}},
        {"AdUnitID:first,AdUnitID:second", {"second", "", "", "", "", ""}},
        {"xAdUnitID:yAdUnitID:z", {"xyAdUnitID:z", "", "", "", "", ""}},
        {"adunitid:lower", {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        const auto d = MaxEvent::parseDetails(c.level);
        EXPECT_EQ(d.adUnitID, c.expected.adUnitID) << c.level;
        EXPECT_EQ(d.adNetworkName, c.expected.adNetworkName) << c.level;
        EXPECT_EQ(d.placement, c.expected.placement) << c.level;
        EXPECT_EQ(d.creativeId, c.expected.creativeId) << c.level;
        EXPECT_EQ(d.errorCode, c.expected.errorCode) << c.level;
        EXPECT_EQ(d.errorMessage, c.expected.errorMessage) << c.level;
    }
}

TEST(MaxEventTest, AnEventWithoutCodeIsDroppedAnUnknownCodeIsKept) {
    EXPECT_FALSE(MaxEvent::fromStatus("", "AdUnitID:u").has_value());
    // The type keeps the code as it was received, so a new kind of event still reaches the program
    // with its details readable.
    const auto unknown = MaxEvent::fromStatus("didSomethingNew", "AdUnitID:u");
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->type(), "didSomethingNew");
    EXPECT_EQ(unknown->adUnitID(), "u");
}

class MaxBridgeTest : public AdsFixture {};

TEST_F(MaxBridgeTest, OnAHostThatIsNeitherIosNorAndroidNothingIsCalled) {
    bootAs("");
    frames(120);
    native::Max bridge;
    EXPECT_FALSE(bridge.isReadyInterstitialAd());
    EXPECT_FALSE(bridge.isReadyRewardedAd());
    EXPECT_FALSE(bridge.showInterstitialAd());
    EXPECT_FALSE(bridge.showRewardedAd());
    EXPECT_TRUE(platform::Log::contains("[Max] Unsupported platform. All calls will be ignored."));
    std::string result;
    ads().playRewardedAd("MoneyGet", [&result](const std::string& r) { result = r; });
    // Checked without a frame: the callback runs within the call, so a caller on such a host is
    // not left waiting for a result.
    EXPECT_EQ(result, "failed");
    EXPECT_FALSE(ads().isReadyInterstitial());
    // The journal is checked last, so it covers the boot, the frames and the requests above.
    EXPECT_TRUE(platform::NativeJournal::instance().entries().empty());
}

TEST_F(MaxBridgeTest, TheVersionComesFromThePackageDescriptorOrIsEmpty) {
    EXPECT_EQ(native::Max::extensionVersion(), "2.1.0");
    // Moves the lookup to a folder without a descriptor. The three cases that follow are a missing
    // file, a file without a version and unreadable JSON, and each gives an empty string instead
    // of an error.
    platform::Files::instance().configure(root_, root_);
    EXPECT_EQ(native::Max::extensionVersion(), "");
    std::filesystem::create_directories(root_ + "/extensions/jp.kestrove.Max");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next lookup reads it.
    std::ofstream(root_ + "/extensions/jp.kestrove.Max/extension.json") << "{\"id\": \"jp.kestrove.Max\"}";
    EXPECT_EQ(native::Max::extensionVersion(), "");
    std::ofstream(root_ + "/extensions/jp.kestrove.Max/extension.json") << "{ not json";
    EXPECT_EQ(native::Max::extensionVersion(), "");
    // The file settings belong to the whole process, so later tests would miss their assets
    // without this.
    platform::Files::instance().configure(root_, TOVINKA_TEST_ASSETS);
}

TEST(MrecPlaceTest, TheCentreIsCutTowardZeroAfterEachStepPerOs) {
    using system::Ad::AppLovinMax;
    // In the first row x is 320 * 1179 / 640 = 589.5, cut to 589. For y, half of 1387 - 1270 is
    // 58.5, cut to 58, and 758 * 1179 / 640 = 1396.4 becomes 1396; keeping the half would give
    // 1397. In the fourth row y is 2280 / 2 + 1.6875 = 1141.7, cut to 1141.
    const struct {
        bool ios;
        double width;
        int x, y;
        AppLovinMax::ScreenValues screen;
        double pixelWidth;
        int pixelX, pixelY;
    } cases[] = {
        {true, 300, 320, 700, {1179, 2556, 640, 640, 1387, 640, 1270, 1179 / 640.0, 1179, 2556}, 552.65625, 589, 1396},
        {true, 300, 321, 561, {828, 1792, 640, 640, 1385, 640, 1270, 828 / 640.0, 828, 1792}, 388.125, 415, 799},
        {false, 300, 320, 560, {1080, 2400, 640, 640, 1270, 640, 1270, 1080 / 640.0, 1080, 2400}, 506.25, 540, 1200},
        {false, 300, 321, 561, {1080, 2400, 640, 640, 1270, 640, 1270, 1080 / 640.0, 1080, 2280}, 506.25, 541, 1141},
        {false, 250, 100, 900, {720, 1280, 640, 640, 1138, 640, 1138, 720 / 640.0, 720, 1232}, 281.25, 112, 998},
        {false, 300, 320, 560, {1600, 2560, 731, 731, 1120, 731, 1120, 1600 / 731.0, 1600, 2560},
         1600 * (300 / 731.0), 799, 1279},
    };
    for (const auto& c : cases) {
        const auto place = AppLovinMax::toScreenPixels(c.ios, c.width, c.x, c.y, c.screen);
        // The width stays a fraction, so it is compared as a double; only the centre is cut to
        // whole pixels.
        EXPECT_DOUBLE_EQ(place.width, c.pixelWidth) << c.screen.resolutionX;
        EXPECT_EQ(place.x, c.pixelX) << c.screen.resolutionX << (c.ios ? " ios" : " android");
        EXPECT_EQ(place.y, c.pixelY) << c.screen.resolutionX << (c.ios ? " ios" : " android");
    }
}

}  // namespace
}  // namespace tovinka::testing
