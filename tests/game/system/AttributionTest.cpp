/*
 * Boots the game shell as a simulated iOS, Android or unnamed device and checks which attribution
 * calls reach the native journal, and what they leave in the store. launchAs() picks the device
 * and makes the first launch; relaunch() starts again on the same save with journal and log
 * emptied, so tenjinCalls() then holds the calls of the latest launch alone. Stored values are
 * read and planted through main->so, which needs a running game. The device, the plugin
 * registration and the journal are shared by the whole process and outlive a test, so TearDown has
 * to put them back.
 */
#include <gtest/gtest.h>

#include "native/Tenjin.h"
#include "platform/device/TrackingAuthorization.h"
#include "platform/sdk/ExtensionContext.h"
#include "platform/sdk/NativeJournal.h"
#include "platform/sdk/TenjinSimulation.h"
#include "support/ShellFixture.h"
#include "system/MyTenjin.h"

namespace tovinka::testing {
namespace {

using platform::NativeJournal;

// One hour in milliseconds (3,600,000), the unit the wall clock is moved in below.
constexpr int64_t kHour = 3600LL * 1000;

class AttributionTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        NativeJournal::instance().clear();
    }
    void TearDown() override {
        // The shell goes down first, so that anything it journals on the way out is wiped by the
        // clear after it.
        ShellFixture::TearDown();
        NativeJournal::instance().clear();
        // Puts the simulation back under its id, because one test below registers a stub there and
        // the next test would otherwise start with it.
        platform::ExtensionContext::registerPlugin(
            platform::TenjinSimulation::EXTENSION_ID, [](platform::NativePlugin::StatusSink sink) {
                return std::make_unique<platform::TenjinSimulation>(std::move(sink));
            });
        platform::Device::instance().configure("");
        system::OSInfo::refresh();
    }
    // A launch as the device (tracking allowed, so the id comes at once) that agrees to consent.
    void launchAs(const std::string& device) {
        // The device, the OS info read from it and the tracking answer must all be in place before
        // boot(), since the set-up makes its attribution calls during the launch.
        platform::Device::instance().configure(device);
        system::OSInfo::refresh();
        std::string error;
        ASSERT_TRUE(platform::TrackingAuthorization::instance().configure("status=authorized", error));
        boot();
        frames(3);
    }
    void relaunch() {
        // The keys are written without a flush; the next suspend would save them.
        main->so->flush();
        shutDown();
        // Cleared between shutdown and boot: earlier and no longer wanted entries go, and the new
        // launch's own first calls are kept.
        NativeJournal::instance().clear();
        platform::Log::clearHistory();
        boot();
        frames(3);
    }
    // Sets a key in the store and saves it, for the next launch to read.
    void seed(const std::string& key, const system::SaveValue& value) {
        main->so->data[key] = value;
        main->so->flush();
    }
    // Returns the journalled calls in order as text, such as "KSVTenjinUpdateConversionValue(1)".
    // rfind with position 0 matches at the very start of the name only, so it works as a prefix
    // test.
    static std::vector<std::string> tenjinCalls() {
        std::vector<std::string> out;
        for (const auto& e : NativeJournal::instance().entries()) {
            if (e.function.rfind("KSVTenjin", 0) == 0) out.push_back(e.function + "(" + e.arguments + ")");
        }
        return out;
    }
    // A missing key gives -999, a value no test here stores, so that "never written" can be told
    // apart from 0.
    double stored(const std::string& key) const {
        const auto it = main->so->data.find(key);
        return it == main->so->data.end() ? -999 : it->second.toNumber();
    }
};

TEST_F(AttributionTest, AnIosFirstLaunchRegistersFirstThenReportsOneAndStartsTheSdkWithTheConsentedId) {
    // Taken before the boot and compared with the stored time below, so the wall clock must not
    // advance by itself in between. EXPECT_DOUBLE_EQ tolerates 4 units in the last place, which
    // near 1.7e12 is about 0.001 ms, so being one millisecond off would fail.
    const int64_t start = platform::LocalDate::nowMs();
    launchAs("ios:17.2");
    const auto calls = tenjinCalls();
    // An ASSERT, as the lines below index three entries.
    ASSERT_EQ(calls.size(), 3u) << ::testing::PrintToString(calls);
    EXPECT_EQ(calls[0], "KSVTenjinRegisterAppForAdNetworkAttribution()");
    EXPECT_EQ(calls[1], "KSVTenjinUpdateConversionValue(1)");
    EXPECT_EQ(calls[2], "KSVTenjinInitialize(\"<API token>\")") << "the token is shown by its role";
    EXPECT_DOUBLE_EQ(stored("tenjinFirstTime"), static_cast<double>(start)) << "64-bit milliseconds";
    EXPECT_DOUBLE_EQ(stored("conversionValue"), 1);
    // Registration is the set-up's very first step, before the screen fit.
    const auto& log = platform::Log::history();
    // Gives the position of the first log line that contains the text, or end() if there is none.
    // A registration that was not logged would therefore compare as last and fail the check.
    auto at = [&](const std::string& text) {
        return std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_LT(at("RegisterAppForAdNetworkAttribution."), at("MyTenjin Ver."));
    EXPECT_TRUE(platform::Log::contains("[Tenjin native] native log: initialize: the SDK is up"));
    EXPECT_TRUE(main->mainShori->tenjin->completedSetup());
}

TEST_F(AttributionTest, LaterLaunchesRaiseTheValueOnlyWithinTheDayAfterTheFirst) {
    launchAs("ios:17.2");
    const double first = stored("tenjinFirstTime");
    // The moves add up: the launches fall 1, 23, 25 and -5 hours from the first one. Inside the
    // day each launch adds one to the value, 1 to 2 to 3; outside it, on either side, the value
    // stays at 3 and nothing is reported.
    struct Step {
        int64_t moveMs;  // the wall clock's move before the launch
        const char* expectedCall;  // the conversion call, "" for none
        double value;
    } steps[] = {
        {kHour, "KSVTenjinUpdateConversionValue(2)", 2},
        {22 * kHour, "KSVTenjinUpdateConversionValue(3)", 3},  // 23 h after the first
        {2 * kHour, "", 3},                                     // 25 h
        {-30 * kHour, "", 3},                                   // the clock set back before the first
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.moveMs);
        platform::Clock::instance().moveWall(step.moveMs);
        relaunch();
        const auto calls = tenjinCalls();
        // With "" expected, the search cannot succeed, because each listed call begins with
        // KSVTenjin; reported is then false, as wanted.
        const bool reported = std::find(calls.begin(), calls.end(), step.expectedCall) != calls.end();
        EXPECT_EQ(reported, *step.expectedCall != 0) << ::testing::PrintToString(calls);
        // Counts conversion calls of any value, so a second report with another number would fail
        // too.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const std::string& c) { return c.rfind("KSVTenjinUpdateConversionValue", 0) == 0; }),
                  *step.expectedCall ? 1 : 0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "KSVTenjinRegisterAppForAdNetworkAttribution()"), 0);
        EXPECT_DOUBLE_EQ(stored("conversionValue"), step.value);
        // The first time is the fixed start of the day's window; a later launch that moved it
        // would keep the window open.
        EXPECT_DOUBLE_EQ(stored("tenjinFirstTime"), first);
    }
}

TEST_F(AttributionTest, BadOrOldStoredValuesFallBackSafely) {
    // A bad first time stops the reports, while a bad value is brought into range and still
    // reported. "many" and -4 count as 0, so the next launch reports 1 and not -3; 1e12 is cut to
    // 63, and 63 itself stays 63 instead of going to 64.
    struct Row {
        const char* key;
        system::SaveValue value;
        const char* expectedCall;  // the conversion call of the next launch, "" for none
    } rows[] = {
        {"tenjinFirstTime", system::SaveValue(-807049216.0), ""},  // an older save's 32-bit cut time
        {"tenjinFirstTime", system::SaveValue(std::string("soon")), ""},
        {"tenjinFirstTime", system::SaveValue(-5.0), ""},
        {"tenjinFirstTime", system::SaveValue(1e18), ""},  // far in the future
        {"conversionValue", system::SaveValue(std::string("many")), "KSVTenjinUpdateConversionValue(1)"},
        {"conversionValue", system::SaveValue(-4.0), "KSVTenjinUpdateConversionValue(1)"},
        {"conversionValue", system::SaveValue(1e12), "KSVTenjinUpdateConversionValue(63)"},
        {"conversionValue", system::SaveValue(63.0), "KSVTenjinUpdateConversionValue(63)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.value.toText());
        // Each row makes a real first launch, which writes both keys, then overwrites one of them
        // and launches again.
        launchAs("ios:17.2");
        seed(row.key, row.value);
        relaunch();
        const auto calls = tenjinCalls();
        // Even an unreadable first time counts as a launch already made, so registration is not
        // repeated.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "KSVTenjinRegisterAppForAdNetworkAttribution()"), 0);
        const bool reported = std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("KSVTenjinUpdateConversionValue", 0) == 0;
        });
        EXPECT_EQ(reported, *row.expectedCall != 0) << ::testing::PrintToString(calls);
        if (*row.expectedCall) {
            EXPECT_NE(std::find(calls.begin(), calls.end(), row.expectedCall), calls.end())
                << ::testing::PrintToString(calls);
        }
        // Whatever the stored value, the game still reaches the title.
        EXPECT_EQ(startedScene(), "TitleScene");
        // The game is down before its save folder is emptied; the next row then begins as a new
        // profile.
        shutDown();
        folder_.clear();
        NativeJournal::instance().clear();
    }
}

TEST_F(AttributionTest, AndroidWritesNoKeysAndStillStartsTheSdk) {
    launchAs("android:13");
    // -999 is what stored() returns for a key that does not exist.
    EXPECT_EQ(stored("tenjinFirstTime"), -999);
    EXPECT_EQ(stored("conversionValue"), -999);
    EXPECT_EQ(tenjinCalls(), (std::vector<std::string>{"KSVTenjinInitialize(\"<API token>\")"}));
}

TEST_F(AttributionTest, OnlyThePlatformsActivateIsReported) {
    launchAs("android:13");
    // Pauses and resumes the game directly, without the platform's lifecycle, which must not count
    // as an activation.
    main->mainShori->deactivate();
    frames(2);
    main->mainShori->activate();
    frames(2);
    const auto ownResume = tenjinCalls();
    EXPECT_EQ(std::count(ownResume.begin(), ownResume.end(), "KSVTenjinAppActivated()"), 0)
        << "the app's own resume is not an activation";
    platform::Lifecycle::instance().requestDeactivate();
    frames(2);
    platform::Lifecycle::instance().requestActivate();
    frames(2);
    const auto calls = tenjinCalls();
    // The journal was not cleared since the launch, so the count of 1 covers both resumes and
    // belongs to the platform's.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "KSVTenjinAppActivated()"), 1);
    EXPECT_TRUE(platform::Log::contains("Application activated, informing Tenjin."));
}

TEST_F(AttributionTest, WithoutThePluginEveryCallSaysContextIsNull) {
    launchAs("");
    EXPECT_TRUE(platform::Log::contains("[Tenjin native] Unsupported platform. All calls will be ignored."));
    EXPECT_TRUE(platform::Log::contains("[Tenjin native] context is null"));
    EXPECT_TRUE(tenjinCalls().empty());
    EXPECT_TRUE(main->mainShori->tenjin->completedSetup()) << "the set-up counts as done all the same";
}

TEST_F(AttributionTest, AnEmptyLogEventIsLoggedAsEmpty) {
    // Has to come before the launch, which creates its plugin from the factory registered at that
    // time.
    platform::ExtensionContext::registerPlugin(
        platform::TenjinSimulation::EXTENSION_ID, [](platform::NativePlugin::StatusSink sink) {
            struct Quiet : platform::NativePlugin {
                explicit Quiet(StatusSink s) : sink(std::move(s)) {}
                // Answers each call with two statuses and journals nothing. The "Log" one with
                // empty text must appear as "(empty)"; the one with another code must leave its
                // text out of the log.
                bool call(const std::string&, const std::vector<platform::NativeArg>&) override {
                    sink("Log", "");
                    sink("Other", "ignored");
                    return false;
                }
                void dispose() override {}
                StatusSink sink;
            };
            return std::make_unique<Quiet>(std::move(sink));
        });
    launchAs("android:13");
    EXPECT_TRUE(platform::Log::contains("[Tenjin native] native log: (empty)"));
    EXPECT_FALSE(platform::Log::contains("ignored"));
}

}  // namespace
}  // namespace tovinka::testing
