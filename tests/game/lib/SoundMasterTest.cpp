/*
 * Exercises the sound facade together with a real save store, the sound catalogue and the shared
 * mixer. Time is virtual and moves when a test runs frames, so positions, restarts and fades can
 * be checked as exact numbers. The tests follow the on/off setting from the store to the
 * registered sounds and back, then compare the registered catalogue with a hand-written table.
 * Most tests begin with start(), which builds the facade and registers the catalogue; a few
 * register their own sounds to control the order. The clock, mixer and event queue outlive a test,
 * so the fixture resets or quiets them.
 */
#include "lib/SoundMaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SoundCatalogue.h"
#include "SoundDG.h"
#include "game/lib/SoundTestSupport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundChannel.h"
#include "platform/core/Clock.h"
#include "support/StoreFixture.h"

namespace tovinka::lib {
namespace {

using platform::AudioMixer;
using platform::Clock;
using system::MySound;
using tovinka::testing::runFrames;

// A real save store on a temporary storage folder, whose install folder holds the build's sounds.
class SoundMasterTest : public system::testing::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Clock::instance().reset(Clock::Mode::Virtual);
        // A link makes the build's sounds visible under the temporary install folder without
        // copying them.
        std::filesystem::create_directory_symlink(std::string(TOVINKA_TEST_ASSETS) + "/sound",
                                                  install_ + "/sound");
    }

    void TearDown() override {
        // The facade holds a pointer to the store, so it goes before the base fixture takes the
        // store down.
        master.reset();
        tovinka::testing::quietMixer();
        StoreFixture::TearDown();
    }

    // The start-up order of the root and the player state: facade, setting, catalogue.
    SoundMaster& start() {
        // The callback reads the member on every call, so a test can change the suspended state
        // after start-up.
        master = std::make_unique<SoundMaster>(&open(), [this] { return suspended; });
        SoundDG::regist(*master);
        // The setting is read before the catalogue exists, so sounds registered afterwards must
        // pick up the off flag themselves.
        master->refreshSettings();
        registerSoundCatalogue(*master);
        return *master;
    }

    // The lookup result is dereferenced unchecked, so the name must already be registered.
    const MySound& se(const std::string& name) const { return *master->sm.findSE(name); }
    const MySound& bgm(const std::string& name) const { return *master->sm.findBGM(name); }
    // -1 means there is no channel, which keeps a sound that isn't playing apart from one playing
    // at volume 0.
    static double volumeOf(const MySound& sound) { return sound.channel() ? sound.channel()->volume() : -1; }
    static double positionOf(const MySound& sound) {
        return sound.channel() ? sound.channel()->position() : -1;
    }

    // Whether every registered effect and track has its off flag as given.
    bool everySoundOff(bool off) const {
        // With nothing registered both loops are skipped and the answer is true, so this means
        // something only after the catalogue is registered.
        for (const auto& name : master->sm.seNames()) {
            if (se(name).isOff() != off) return false;
        }
        for (const auto& name : master->sm.bgmNames()) {
            if (bgm(name).isOff() != off) return false;
        }
        return true;
    }

    bool suspended = false;
    std::unique_ptr<SoundMaster> master;
};

TEST_F(SoundMasterTest, SoundOffFromStartSilencesEverySoundAndSwitchingOnIsHeardAtOnce) {
    open().data["soundNg"] = system::SaveValue(int32_t{1});
    open().flush();
    ASSERT_TRUE(restart().data["soundNg"].isText());  // numbers come back as text after a restart
    SoundMaster& sound = start();
    EXPECT_EQ(SoundDG::soundMaster(), &sound);
    EXPECT_TRUE(everySoundOff(true));

    sound.playBGM("BGM_TITLE");
    sound.playSE("BUTTON");
    EXPECT_EQ(volumeOf(bgm("BGM_TITLE")), 0);
    EXPECT_EQ(volumeOf(se("BUTTON")), 0);
    runFrames(10);
    // A silenced track still advances: it starts at its 100 ms offset and ten frames of 40 ms
    // bring it to 500.
    EXPECT_DOUBLE_EQ(positionOf(bgm("BGM_TITLE")), 500);

    sound.settings(false);
    // The registered volume returns on the channel already playing. The unchanged position below
    // shows that the track was not restarted.
    EXPECT_DOUBLE_EQ(volumeOf(bgm("BGM_TITLE")), 1.4);
    EXPECT_DOUBLE_EQ(positionOf(bgm("BGM_TITLE")), 500);
    EXPECT_TRUE(everySoundOff(false));
    // The test does not flush after settings(), so finding the new value at the save path shows
    // that settings() wrote it out.
    const auto stored = row(savePath(), "soundNg");
    ASSERT_TRUE(stored && stored->first);
    EXPECT_EQ(*stored->first, "0");
}

TEST_F(SoundMasterTest, NoStoredSettingMeansSoundOn) {
    SoundMaster& sound = start();
    EXPECT_TRUE(everySoundOff(false));
    sound.playBGM("BGM_3");
    EXPECT_DOUBLE_EQ(volumeOf(bgm("BGM_3")), 1.1);
}

TEST_F(SoundMasterTest, SettingsOffSilencesAtOnceAndIsFlushed) {
    SoundMaster& sound = start();
    sound.playBGM("BGM_1");
    // The argument means "off": true silences the sounds and is stored as "1", false as "0".
    sound.settings(true);
    EXPECT_EQ(volumeOf(bgm("BGM_1")), 0);
    EXPECT_TRUE(everySoundOff(true));
    const auto stored = row(savePath(), "soundNg");
    ASSERT_TRUE(stored && stored->first);
    EXPECT_EQ(*stored->first, "1");
}

TEST_F(SoundMasterTest, SettingsWhileSuspendedAreKeptAndTakeEffectAtTheNextRefresh) {
    SoundMaster& sound = start();
    suspended = true;
    sound.settings(true);
    const auto stored = row(savePath(), "soundNg");
    ASSERT_TRUE(stored && stored->first);
    EXPECT_EQ(*stored->first, "1");
    // The setting is already stored, but the registered sounds keep their old flag while
    // suspended.
    EXPECT_FALSE(se("BUTTON").isOff());
    suspended = false;
    sound.refreshSettings();
    EXPECT_TRUE(everySoundOff(true));
}

TEST_F(SoundMasterTest, SoundDGAppliesTheSettingToWhatIsRegistered) {
    open().data["soundNg"] = system::SaveValue("1");
    master = std::make_unique<SoundMaster>(&open(), nullptr);
    // Registration comes before the setting is applied here, the reverse of start(), so regist()
    // has to reach sounds that already exist.
    master->registerSE("A", "BUTTON2");
    SoundDG::regist(*master);
    EXPECT_TRUE(se("A").isOff());
    // The setting was text above and is a number now; both forms must be understood.
    open().data["soundNg"] = system::SaveValue(int32_t{0});
    SoundDG::regist(*master);
    EXPECT_FALSE(se("A").isOff());
}

TEST_F(SoundMasterTest, RegistrationsTakeTheirOptionalArgumentsInTheirOwnOrders) {
    master = std::make_unique<SoundMaster>(&open(), nullptr);
    master->registerSE("SE_DEFAULT", "BUTTON2");
    // Effects take loops and then offset after the flag, while tracks take offset, loops and the
    // flag last. Both calls pass the same values, so a mixed-up order would show as 250 loops and
    // an offset of 3.
    master->registerSE("SE_FULL", "BUTTON2", 0.4, true, 3, 250);
    master->registerBGM("BGM_DEFAULT", "BGM_1");
    master->registerBGM("BGM_FULL", "BGM_1", 0.4, 250, 3, true);
    struct Expected {
        const MySound* sound;
        double vol;
        int32_t loops;
        double offset;
    };
    // Left to their defaults, both kinds get volume 1.5 and offset 0, but an effect plays once
    // while a track gets 30000 loops.
    const Expected cases[] = {
        {master->sm.findSE("SE_DEFAULT"), 1.5, 1, 0},
        {master->sm.findSE("SE_FULL"), 0.4, 3, 250},
        {master->sm.findBGM("BGM_DEFAULT"), 1.5, 30000, 0},
        {master->sm.findBGM("BGM_FULL"), 0.4, 3, 250},
    };
    for (const Expected& c : cases) {
        // A failed assertion leaves the test here, before the null pointer is used for the trace
        // name.
        ASSERT_NE(c.sound, nullptr);
        SCOPED_TRACE(c.sound->name());
        EXPECT_DOUBLE_EQ(c.sound->registeredVolume(), c.vol);
        EXPECT_EQ(c.sound->loopCount(), c.loops);
        EXPECT_DOUBLE_EQ(c.sound->startOffset(), c.offset);
    }
}

// The sound class, volume, loop count and start offset in milliseconds expected for one registered
// name.
struct CatalogueEntry {
    std::string linkage;
    double vol;
    int32_t loops;
    double offset;
};

// Builds the expected effects from names grouped by volume, filling in the values that most of
// them share. Keying by name means a name listed twice would collapse into one entry, with the
// later volume winning.
std::map<std::string, CatalogueEntry> expectedEffects() {
    const std::vector<std::pair<double, std::vector<std::string>>> byVolume = {
        {0.5, {"FLYING", "AMI_CANCEL", "AMI_CHARGE"}},
        {0.6, {"EXP_GAUGE_SMALL", "CAPTURE_RESULT"}},
        {0.7, {"BUTTON", "SURPRISED"}},
        {0.8, {"IN_CAGE", "LV_POP_2", "RAINBOW"}},
        {0.9, {"GAUGE_DOWN"}},
        {1.0, {"MOVE_AREA",
               "BLEAT",
               "BLEAT_LOW",
               "BLEAT_LOW2",
               "SHEEP_LAND",
               "NEW_CAPTURE",
               "ERROR",
               "TAP_SHEEP",
               "OUT_CAGE",
               "NEW_SHEEP_POP",
               "AMI_POP",
               "COIN_GET",
               "VERADI_RUN",
               "VERADI_FADE",
               "MIX_ACCEL",
               "MIX_RESULT",
               "FEVER_RESULT_POP",
               "BOX_FALL_DOWN",
               "BOX_OPEN",
               "SHEARING_2",
               "SHEEP_FLYING",
               "DECO_GET_1",
               "DECO_GET_2",
               "GRADE_UP_POP",
               "UNLOCK_FINISH",
               "RAINBOW_STONE",
               "NEW_AREA",
               "DOG_BLEAT",
               "TEXT_SE",
               "ED"}},
        {1.2, {"VERADI_WALK", "FEVER_FINISH", "LV_POP_3", "CAPTURE_UNLOCK"}},
        {1.3, {"COUNT_UP", "AMI_BROKEN"}},
        {1.5,
         {"NEW_POP", "MIX_START", "GAUGE_UP", "SHEARING_3", "COUNT_DOWN", "EXP_GAUGE", "LV_POP_1",
          "SALES_DOUBLE"}},
        {1.7, {"CANCEL", "GET"}},
        {1.9, {"AMI_TRY"}},
        {2.0, {"TAP_VERADI", "SPICE_POP", "MIX_ROLL", "FEVER_START", "BONUS_GET", "WUMBWUMB", "RANK_UP"}},
        {2.2, {"GRADE_UP"}},
        {2.3, {"FEEDING", "UNLOCK_WORKING", "ED_FIREWORKS"}},
        {2.5, {"CAGE_OPEN", "MIX_BUTTON"}},
    };
    // These effects play a sound registered under a different class name; the others use their own
    // name.
    const std::map<std::string, std::string> borrowed = {
        {"BUTTON", "BUTTON2"}, {"CANCEL", "CANCEL3"}, {"EXP_GAUGE_SMALL", "EXP_GAUGE"}};
    std::map<std::string, CatalogueEntry> out;
    for (const auto& [vol, names] : byVolume) {
        for (const auto& name : names) {
            const auto it = borrowed.find(name);
            const bool walksOrRuns = name == "VERADI_WALK" || name == "VERADI_RUN";
            // BUTTON becomes {"BUTTON2", 0.7, 1, 0}, and VERADI_WALK becomes {"VERADI_WALK", 1.2,
            // 9999, 0}.
            out[name] = {it == borrowed.end() ? name : it->second, vol, walksOrRuns ? 9999 : 1, 0};
        }
    }
    return out;
}

std::map<std::string, CatalogueEntry> expectedTracks() {
    return {
        {"BGM_TITLE", {"BGM_TITLE", 1.4, 30000, 100}},   {"BGM_1", {"BGM_1", 1.2, 30000, 15}},
        {"BGM_3", {"BGM_3", 1.1, 30000, 100}},           {"BGM_5", {"BGM_5", 1.0, 30000, 50}},
        {"BGM_Capture", {"BGM_Capture", 0.8, 30000, 0}}, {"BGM_MIX", {"BGM_MIX", 0.9, 30000, 0}},
        {"BGM_FEVER", {"BGM_FEVER", 0.6, 30000, 0}},
    };
}

// The map yields its names in ascending byte order, so comparing with this list also fixes the
// order in which the facade must report them.
std::vector<std::string> keysOf(const std::map<std::string, CatalogueEntry>& entries) {
    std::vector<std::string> keys;
    for (const auto& [name, entry] : entries) keys.push_back(name);
    return keys;
}

TEST_F(SoundMasterTest, CatalogueRegistersEveryNameAndPlaysItAsListed) {
    SoundMaster& sound = start();
    const auto effects = expectedEffects();
    const auto tracks = expectedTracks();
    // Guards the table itself: a name dropped or repeated by mistake changes the count.
    ASSERT_EQ(effects.size(), 71u);
    EXPECT_EQ(sound.sm.seNames(), keysOf(effects));
    EXPECT_EQ(sound.sm.bgmNames(), keysOf(tracks));

    // Must run straight after the play call, while the clock stands still, so that the channel's
    // position is still the start offset.
    auto check = [](const MySound& registered, const CatalogueEntry& entry) {
        EXPECT_EQ(registered.soundClass(), entry.linkage);
        EXPECT_DOUBLE_EQ(registered.registeredVolume(), entry.vol);
        EXPECT_EQ(registered.loopCount(), entry.loops);
        EXPECT_DOUBLE_EQ(registered.startOffset(), entry.offset);
        // Stops this check when nothing is playing, since the lines below use the channel. It
        // leaves the lambda only, so the loop goes on to the next name.
        ASSERT_TRUE(registered.isPlaying());
        // Offsets land on the nearest sample frame.
        EXPECT_NEAR(registered.channel()->position(), entry.offset, 1000.0 / AudioMixer::kSampleRate);
        EXPECT_DOUBLE_EQ(registered.channel()->volume(), entry.vol);
    };
    for (const auto& [name, entry] : effects) {
        SCOPED_TRACE(name);
        sound.playSE(name);
        check(se(name), entry);
    }
    for (const auto& [name, entry] : tracks) {
        SCOPED_TRACE(name);
        sound.playBGM(name);
        check(bgm(name), entry);
    }
}

TEST_F(SoundMasterTest, GaugeEffectsShareASoundButNotAChannel) {
    SoundMaster& sound = start();
    sound.playSE("EXP_GAUGE");
    sound.playSE("EXP_GAUGE_SMALL");
    EXPECT_TRUE(se("EXP_GAUGE").isPlaying() && se("EXP_GAUGE_SMALL").isPlaying());
    EXPECT_DOUBLE_EQ(volumeOf(se("EXP_GAUGE")), 1.5);
    EXPECT_DOUBLE_EQ(volumeOf(se("EXP_GAUGE_SMALL")), 0.6);
    // Two channels for one shared sound: the second effect neither replaced the first nor changed
    // its volume.
    EXPECT_EQ(AudioMixer::instance().playingCount(), 2u);
}

TEST_F(SoundMasterTest, WalkingSoundKeepsRestartingUntilStopped) {
    SoundMaster& sound = start();
    sound.playSE("VERADI_WALK");
    const double firstStart = se("VERADI_WALK").lastStart();
    runFrames(100);  // 4 s, several passes of the placeholder
    EXPECT_TRUE(se("VERADI_WALK").isPlaying());
    // A later start time shows that the sound was started again, rather than one long pass still
    // running.
    EXPECT_GT(se("VERADI_WALK").lastStart(), firstStart);
    sound.stopSE("VERADI_WALK");
    // Frames after the stop give any restart still pending a chance to show itself.
    runFrames(10);
    EXPECT_FALSE(se("VERADI_WALK").isPlaying());
    EXPECT_EQ(AudioMixer::instance().playingCount(), 0u);
}

TEST_F(SoundMasterTest, TitleTrackFadesOutOverOneSecondByDefault) {
    SoundMaster& sound = start();
    sound.playBGM("BGM_TITLE");
    sound.stopFadeBGM();
    runFrames(10);  // 400 ms of playback: four steps
    // Each step takes a tenth of the starting volume, so four steps leave 1.4 * 0.6 = 0.84. The
    // small tolerance allows for floating-point error from repeated steps.
    EXPECT_NEAR(volumeOf(bgm("BGM_TITLE")), 1.4 * 0.6, 1e-9);
    // Twenty more frames bring the total to 1200 ms, past the one-second fade, after which no
    // track counts as current.
    runFrames(20);
    EXPECT_EQ(sound.sm.getNowBGM(), "");
}

}  // namespace
}  // namespace tovinka::lib
