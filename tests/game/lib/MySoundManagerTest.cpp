/*
 * Checks the sound manager against the real mixer on a virtual clock, with generated tones whose
 * lengths make each position predictable. Effects and music are registered by name in separate
 * registries, loaded only when played, and followed through their channels. Effects share a cache
 * of five, while a single current track can be faded out step by step. Suspending records
 * positions and closes the channels; most calls are then ignored until the resume restarts the
 * sounds from there. One frame is 40 ms, so frame counts translate directly into positions.
 */
#include "system/MySoundManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/lib/SoundTestSupport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundChannel.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace tovinka::system {
namespace {

using platform::AudioMixer;
using platform::Clock;
using platform::Log;
using tovinka::testing::runFrames;

// Tones of known lengths in an install folder shared by every test of the program, plus a file that
// is no WAV at all.
const std::string& soundRoot() {
    static const std::string root = [] {
        // mkdtemp writes the generated name over the X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/tovinka-sound-XXXXXX";
        std::string dir = mkdtemp(pattern);
        tovinka::testing::writeToneWav(dir + "/install/sound/TONE_300.wav", 300);
        tovinka::testing::writeToneWav(dir + "/install/sound/TONE_1000.wav", 1000);
        tovinka::testing::writeToneWav(dir + "/install/sound/LONG.wav", 5000);
        // An ofstream creates no folders, so this relies on the tones above having been written to
        // the same folder first.
        std::ofstream(dir + "/install/sound/BAD.wav") << "not a sound";
        return dir;
    }();
    return root;
}

class MySoundManagerTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { std::filesystem::remove_all(soundRoot()); }

    void SetUp() override {
        Clock::instance().reset(Clock::Mode::Virtual);
        platform::Files::instance().configure(soundRoot() + "/storage", soundRoot() + "/install");
        Log::setEchoToStderr(false);
        Log::clearHistory();
        // The manager asks this function for the suspend state, so changing the fixture's flag
        // takes effect at its next call without telling it.
        sm = std::make_unique<MySoundManager>([this] { return suspended; });
    }

    void TearDown() override {
        sm.reset();
        tovinka::testing::quietMixer();
    }

    // The name must be registered already, as the lookup result is dereferenced unchecked; tests
    // for unknown names call findSE directly.
    const MySound& se(const std::string& name) const { return *sm->findSE(name); }
    const MySound& bgm(const std::string& name) const { return *sm->findBGM(name); }
    // −1 means that there is no channel, which keeps a stopped sound apart from a playing one
    // silenced to 0.
    static double volumeOf(const MySound& sound) { return sound.channel() ? sound.channel()->volume() : -1; }
    static double positionOf(const MySound& sound) {
        return sound.channel() ? sound.channel()->position() : -1;
    }

    // The root's suspend and resume handling as far as sound goes.
    void suspend() {
        suspended = true;
        // The positions must be recorded while the channels are still open, so stopAll comes last.
        sm->chudanBGM();
        sm->chudanSEAll();
        AudioMixer::instance().stopAll();
    }
    void resume() {
        // The flag must be cleared first, because the replay calls are ignored while the manager
        // is suspended.
        suspended = false;
        sm->rePlayBGM();
        sm->rePlaySEAll();
    }

    bool suspended = false;
    std::unique_ptr<MySoundManager> sm;
};

// Volumes are clamped to 0 to 2.5 and NaN becomes 0, each with a warning. Loop counts below 1
// become 1 without one.
TEST_F(MySoundManagerTest, RegistrationKeepsVolumeAndLoopsInRange) {
    struct Case {
        const char* name;
        double volume;
        int32_t loops;
        double expectedVolume;
        int32_t expectedLoops;
        bool logged;
    };
    const Case cases[] = {
        {"IN_RANGE", 1.2, 3, 1.2, 3, false},
        {"TOO_LOUD", 3.0, 1, 2.5, 1, true},
        {"NEGATIVE", -0.5, 1, 0.0, 1, true},
        {"NOT_A_NUMBER", std::numeric_limits<double>::quiet_NaN(), 1, 0.0, 1, true},
        {"NO_LOOPS", 1.0, 0, 1.0, 1, false},
        {"NEGATIVE_LOOPS", 1.0, -4, 1.0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clearHistory();
        sm->addSE(c.name, "TONE_300", 0, c.loops, c.volume);
        const MySound* sound = sm->findSE(c.name);
        ASSERT_NE(sound, nullptr);
        EXPECT_DOUBLE_EQ(sound->registeredVolume(), c.expectedVolume);
        EXPECT_EQ(sound->loopCount(), c.expectedLoops);
        EXPECT_EQ(Log::contains(std::string("[MySoundManager] <WARNING> addSE(") + c.name + ")"), c.logged);
        // Registering reads no sound file; loading waits for the first play.
        EXPECT_FALSE(sound->isLoaded());
    }
}

// The first registration of a name wins, and later ones change neither its sound nor its volume.
// An effect and a track may share a name, and lookups are case-sensitive.
TEST_F(MySoundManagerTest, RegistrationIgnoresEmptyAndRepeatedNamesPerRegistry) {
    sm->addSE("", "TONE_300", 0, 1, 1.0);
    sm->addSE("A", "TONE_300", 0, 1, 1.0);
    sm->addSE("A", "TONE_1000", 50, 2, 2.0);
    sm->addBGM("A", "LONG", 10, 5, 0.5);
    EXPECT_EQ(sm->seNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(se("A").soundClass(), "TONE_300");
    EXPECT_DOUBLE_EQ(se("A").registeredVolume(), 1.0);
    EXPECT_EQ(bgm("A").soundClass(), "LONG");
    EXPECT_EQ(sm->findSE("a"), nullptr);
}

TEST_F(MySoundManagerTest, ReplayingAnEffectRestartsItOnItsOnlyChannel) {
    sm->addSE("A", "TONE_1000", 100, 1, 1.0);
    sm->playSE("A");
    runFrames(5);
    // The start offset of 100 plus five frames of 40 ms.
    EXPECT_DOUBLE_EQ(positionOf(se("A")), 300);
    sm->playSE("A");
    EXPECT_DOUBLE_EQ(positionOf(se("A")), 100);
    EXPECT_EQ(AudioMixer::instance().playingCount(), 1u);
}

TEST_F(MySoundManagerTest, LoopsRestartFromTheStartOffsetUntilCounted) {
    sm->addSE("L", "TONE_300", 100, 3, 1.0);  // 200 ms a pass
    sm->playSE("L");
    runFrames(6);  // the first pass ended at 200 ms
    EXPECT_TRUE(se("L").isPlaying());
    // Six frames are 240 ms. The second pass began at 200 ms, so it is 40 ms in, counted from the
    // start offset of 100.
    EXPECT_DOUBLE_EQ(positionOf(se("L")), 140);
    EXPECT_DOUBLE_EQ(se("L").lastStart(), 200);
    runFrames(8);  // 560 ms: the third pass
    // The third pass began at 400 ms; 160 ms later its position is 100 + 160 = 260.
    EXPECT_DOUBLE_EQ(positionOf(se("L")), 260);
    runFrames(1);  // 600 ms: done
    // The last pass closes the channel but leaves the effect loaded and cached, ready to be played
    // again.
    EXPECT_FALSE(se("L").isPlaying());
    EXPECT_EQ(se("L").channel(), nullptr);
    EXPECT_TRUE(se("L").isLoaded());
    EXPECT_EQ(sm->cacheSENames(), std::vector<std::string>{"L"});
    EXPECT_EQ(AudioMixer::instance().playingCount(), 0u);
}

class EffectCacheTest : public MySoundManagerTest {
protected:
    void SetUp() override {
        MySoundManagerTest::SetUp();
        for (const char* name : {"A", "B", "C", "D", "E", "F"}) sm->addSE(name, "TONE_1000", 0, 1, 1.0);
        sm->addSE("LOOP", "TONE_300", 0, 9999, 1.0);
    }
    // The frame after each play gives every effect its own start time, which is what the eviction
    // compares.
    void playEach(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            sm->playSE(name);
            runFrames(1);
        }
    }
};

// The cache holds five effects. The sixth pushes out A even though it is still sounding: its
// channel is closed and its data unloaded.
TEST_F(EffectCacheTest, SixthEffectEvictsTheOneStartedLongestAgo) {
    playEach({"A", "B", "C", "D", "E", "F"});
    EXPECT_EQ(sm->cacheSENames(), (std::vector<std::string>{"B", "C", "D", "E", "F"}));
    EXPECT_FALSE(se("A").isPlaying());
    EXPECT_FALSE(se("A").isLoaded());
    EXPECT_EQ(se("A").channel(), nullptr);
    EXPECT_EQ(AudioMixer::instance().playingCount(), 5u);
}

TEST_F(EffectCacheTest, ReplayingACachedEffectEvictsNothingAndKeepsItRecent) {
    // The second play of A renews its start time but not its place in the list, leaving B as the
    // oldest start when F arrives.
    playEach({"A", "B", "C", "D", "E", "A"});
    EXPECT_EQ(sm->cacheSENames(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    playEach({"F"});
    EXPECT_EQ(sm->cacheSENames(), (std::vector<std::string>{"A", "C", "D", "E", "F"}));
    EXPECT_TRUE(se("A").isPlaying());
    EXPECT_FALSE(se("B").isLoaded());
}

// No frame runs between the plays, so all start times are equal and the order of entry decides.
TEST_F(EffectCacheTest, EffectsStartedTogetherEvictTheFirstEntered) {
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) sm->playSE(name);
    EXPECT_EQ(sm->cacheSENames(), (std::vector<std::string>{"B", "C", "D", "E", "F"}));
}

TEST_F(EffectCacheTest, EvictedLoopingEffectFallsSilent) {
    // A new pass would renew the loop's start time. The five frames take 200 ms, less than the 300
    // ms tone, so LOOP still counts as started at 0.
    playEach({"LOOP", "A", "B", "C", "D"});  // within the loop's first pass, so it is the oldest start
    EXPECT_TRUE(se("LOOP").isPlaying());
    playEach({"E"});
    EXPECT_FALSE(se("LOOP").isPlaying());
    EXPECT_EQ(se("LOOP").channel(), nullptr);
    // These 400 ms are longer than a pass, so a loop that survived its eviction would have begun
    // again.
    runFrames(10);
    EXPECT_FALSE(se("LOOP").isPlaying());
    EXPECT_EQ(AudioMixer::instance().playingCount(), 5u);
}

// An effect stopped by call leaves the cache at once, while one that ends by itself stays until
// no_play_del_all, which releases what is not playing and spares the running music.
TEST_F(EffectCacheTest, EndedEffectStaysCachedUntilReleasedAtASceneChange) {
    sm->addBGM("T", "LONG", 0, 1, 1.0);
    sm->playBGM("T");
    playEach({"LOOP", "A"});
    sm->stopSE("LOOP");
    runFrames(30);  // A has ended by itself
    EXPECT_FALSE(se("A").isPlaying());
    EXPECT_TRUE(se("A").isLoaded());
    EXPECT_EQ(sm->cacheSENames(), std::vector<std::string>{"A"});
    sm->no_play_del_all();
    EXPECT_TRUE(sm->cacheSENames().empty());
    EXPECT_FALSE(se("A").isLoaded());
    EXPECT_TRUE(bgm("T").isPlaying());
}

class FadeTest : public MySoundManagerTest {
protected:
    void SetUp() override {
        MySoundManagerTest::SetUp();
        sm->addBGM("T", "LONG", 0, 30000, 2.0);
        sm->addBGM("U", "LONG", 0, 30000, 1.0);
        sm->playBGM("T");
        runFrames(5);  // position 200
    }
    // Runs frames until the track stops (at most `limit`), noting the position at every volume change.
    std::vector<std::pair<double, double>> fadeSteps(int limit = 40) {
        std::vector<std::pair<double, double>> steps;
        double last = volumeOf(bgm("T"));
        for (int i = 0; i < limit && bgm("T").isPlaying(); ++i) {
            runFrames(1);
            // The final step closes the channel, so its position has to come from the recorded
            // pause position; reading the channel would give −1.
            if (!bgm("T").isPlaying()) {
                steps.emplace_back(bgm("T").pausePosition(), 0);
            } else if (volumeOf(bgm("T")) != last) {
                last = volumeOf(bgm("T"));
                steps.emplace_back(positionOf(bgm("T")), last);
            }
        }
        return steps;
    }
};

// 1000 ms makes ten steps, each taking a tenth of the starting volume: 2.0 / 10 = 0.2. Slots
// follow the playback position, and a frame exactly on a boundary still belongs to the slot before
// it, so 400 brings no step and 440 does.
TEST_F(FadeTest, OneSecondFadeStepsOncePerNewSlotOfPlayback) {
    sm->stopFadeBGM(1000);
    const auto steps = fadeSteps();
    // 40 ms frames: the first step at the first frame, then one at each frame entering a new 100 ms slot.
    const std::vector<std::pair<double, double>> expected = {
        {240, 1.8}, {320, 1.6}, {440, 1.4}, {520, 1.2},  {640, 1.0},
        {720, 0.8}, {840, 0.6}, {920, 0.4}, {1040, 0.2}, {1120, 0},
    };
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(steps[i].first, expected[i].first);
        EXPECT_NEAR(steps[i].second, expected[i].second, 1e-9);
    }
    EXPECT_EQ(sm->getNowBGM(), "");
    EXPECT_FALSE(bgm("T").isLoaded());
}

// Three frames reach position 320 and take two of the ten steps. Playing the same track again
// neither restarts it nor cancels the fade, so eight steps remain.
TEST_F(FadeTest, PlayingTheFadingTrackAgainLetsTheFadeFinish) {
    sm->stopFadeBGM(1000);
    runFrames(3);
    sm->playBGM("T");
    EXPECT_TRUE(bgm("T").isFading());
    EXPECT_EQ(fadeSteps().size(), 8u);
    EXPECT_EQ(sm->getNowBGM(), "");
}

// Starting another track stops the fading one at once, and the remaining fade steps must not carry
// over to the new track's volume.
TEST_F(FadeTest, AnotherTrackEndsTheFadeAndPlaysAtItsOwnVolume) {
    sm->stopFadeBGM(1000);
    runFrames(3);
    sm->playBGM("U");
    EXPECT_FALSE(bgm("T").isPlaying());
    EXPECT_FALSE(bgm("T").isFading());
    runFrames(10);
    EXPECT_DOUBLE_EQ(volumeOf(bgm("U")), 1.0);
    EXPECT_EQ(sm->getNowBGM(), "U");
}

// Durations under 100 ms, zero and negative ones included, leave no room for a gradual step. The
// stop still waits for the next frame and does not happen inside the call.
TEST_F(FadeTest, FadeShorterThanOneSlotStopsAtTheFirstStep) {
    for (int32_t msec : {50, 0, -300}) {
        SCOPED_TRACE(msec);
        sm->playBGM("T");
        runFrames(2);
        sm->stopFadeBGM(msec);
        EXPECT_TRUE(bgm("T").isPlaying());
        runFrames(1);
        EXPECT_FALSE(bgm("T").isPlaying());
        EXPECT_EQ(sm->getNowBGM(), "");
    }
}

TEST_F(FadeTest, FadeWaitsWhileSoundIsOff) {
    sm->volOffBGM();
    sm->stopFadeBGM(1000);
    // 2000 ms is twice the fade's length, yet the track keeps playing silently and stays current.
    runFrames(50);
    EXPECT_TRUE(bgm("T").isPlaying());
    EXPECT_EQ(volumeOf(bgm("T")), 0);
    EXPECT_EQ(sm->getNowBGM(), "T");
    sm->volOnBGM();
    EXPECT_DOUBLE_EQ(volumeOf(bgm("T")), 2.0);
    // The fade began from silence, so its next step silences the track and its end stops it.
    runFrames(1);
    EXPECT_EQ(volumeOf(bgm("T")), 0);
    runFrames(30);
    EXPECT_EQ(sm->getNowBGM(), "");
}

TEST_F(FadeTest, TrackWithoutChannelStopsAtOnceAndStaysCurrent) {
    sm->addBGM("SHORT", "TONE_300", 0, 1, 1.0);
    sm->playBGM("SHORT");
    // The 300 ms track ends by itself within these 400 ms, losing its channel but staying loaded
    // and current.
    runFrames(10);
    EXPECT_FALSE(bgm("SHORT").isPlaying());
    EXPECT_TRUE(bgm("SHORT").isLoaded());
    sm->stopFadeBGM(1000);
    // With no channel there is nothing to fade, so the sound is unloaded inside the call. Unlike a
    // completed fade, this leaves the current name in place.
    EXPECT_FALSE(bgm("SHORT").isLoaded());
    EXPECT_EQ(sm->getNowBGM(), "SHORT");
}

TEST_F(FadeTest, SuspendAndResumeContinueAtTheRecordedPositions) {
    sm->addSE("E", "TONE_1000", 0, 1, 1.0);
    sm->stopFadeBGM(1000);
    runFrames(5);  // position 400
    sm->playSE("E");
    runFrames(1);  // track at 440 with its third step (1.4); the effect at 40
    ASSERT_NEAR(volumeOf(bgm("T")), 1.4, 1e-9);

    suspend();
    EXPECT_TRUE(bgm("T").isPaused());
    EXPECT_EQ(bgm("T").pausePosition(), 440);
    EXPECT_TRUE(se("E").isPaused());
    EXPECT_EQ(se("E").pausePosition(), 40);
    // Suspending takes effects out of the cache, although their positions are kept for the resume.
    EXPECT_TRUE(sm->cacheSENames().empty());

    // Everything but the suspend calls, the mutes and the getters waits for the resume.
    sm->playSE("E");
    sm->stopSE("E");
    sm->stopSEAll();
    sm->playBGM("U");
    sm->stopBGM();
    sm->stopFadeBGM(100);
    sm->volOffBGM();
    sm->volOffSE();
    sm->no_play_del_all();
    sm->rePlayBGM();
    sm->rePlaySEAll();
    sm->mute(true);
    EXPECT_TRUE(sm->isMutedFromSystem());
    sm->unMute(true);
    // Five seconds of frames must neither advance the recorded positions nor carry on the fade.
    runFrames(125);
    EXPECT_EQ(sm->getNowBGM(), "T");
    EXPECT_TRUE(bgm("T").isPaused());
    // The volOffBGM call above was dropped, not postponed.
    EXPECT_FALSE(bgm("T").isOff());
    EXPECT_TRUE(se("E").isPaused());
    EXPECT_EQ(AudioMixer::instance().playingCount(), 0u);

    resume();
    EXPECT_DOUBLE_EQ(positionOf(bgm("T")), 440);
    EXPECT_NEAR(volumeOf(bgm("T")), 1.4, 1e-9);
    EXPECT_TRUE(bgm("T").isFading());
    EXPECT_DOUBLE_EQ(positionOf(se("E")), 40);
    EXPECT_DOUBLE_EQ(volumeOf(se("E")), 1.0);
    EXPECT_TRUE(sm->cacheSENames().empty());  // resumed effects run outside the cache

    const auto steps = fadeSteps();
    ASSERT_FALSE(steps.empty());
    // The step for the slot holding 440 was taken before the suspend. 480 lies in the same slot,
    // so the next one falls at 520, and seven steps lead from 1.4 down to silence.
    EXPECT_DOUBLE_EQ(steps.front().first, 520);
    EXPECT_NEAR(steps.front().second, 1.2, 1e-9);
    EXPECT_EQ(steps.size(), 7u);
}

TEST_F(FadeTest, SecondSuspendKeepsThePausedPosition) {
    suspend();
    // The channel is already closed here, so a second recording must not replace the stored 200.
    sm->chudanBGM();
    resume();
    EXPECT_DOUBLE_EQ(positionOf(bgm("T")), 200);
    // On a track that is already playing again, another replay call changes nothing.
    sm->rePlayBGM();
    EXPECT_DOUBLE_EQ(positionOf(bgm("T")), 200);
}

TEST_F(MySoundManagerTest, SoundOffSilencesPlayingAndLaterSoundsWhileTheyKeepTheirPlace) {
    sm->addBGM("T", "LONG", 0, 30000, 1.4);
    sm->addSE("E", "TONE_1000", 0, 1, 0.7);
    sm->playBGM("T");
    sm->volOffBGM();
    sm->volOffSE();
    EXPECT_EQ(volumeOf(bgm("T")), 0);
    sm->playSE("E");
    EXPECT_EQ(volumeOf(se("E")), 0);
    runFrames(10);
    // Silenced music keeps running: ten frames move it from 0 to 400, so turning the sound on
    // continues it there.
    EXPECT_DOUBLE_EQ(positionOf(bgm("T")), 400);
    sm->volOnBGM();
    EXPECT_DOUBLE_EQ(volumeOf(bgm("T")), 1.4);
    EXPECT_EQ(volumeOf(se("E")), 0);
    sm->volOnSE();
    EXPECT_DOUBLE_EQ(volumeOf(se("E")), 0.7);
}

// Sound off is held by each registered sound, not by the manager as a whole. T and E stay off
// because the sound-on calls are ignored while suspended, whereas LATE, registered after volOffSE,
// starts switched on.
TEST_F(MySoundManagerTest, WhileSuspendedSoundOnWaitsAndRegistrationsAreHonoured) {
    sm->addBGM("T", "LONG", 0, 30000, 1.4);
    sm->addSE("E", "TONE_1000", 0, 1, 0.7);
    sm->volOffBGM();
    sm->volOffSE();
    sm->playBGM("T");
    suspend();
    sm->volOnBGM();
    sm->volOnSE();
    sm->addSE("LATE", "TONE_300", 0, 1, 1.0);
    EXPECT_TRUE(bgm("T").isOff());
    EXPECT_TRUE(se("E").isOff());
    ASSERT_NE(sm->findSE("LATE"), nullptr);
    resume();
    EXPECT_EQ(volumeOf(bgm("T")), 0);
    sm->playSE("LATE");
    EXPECT_DOUBLE_EQ(volumeOf(se("LATE")), 1.0);
}

// Two mute flags, one set from the system and one not, silence the channels while either is up.
// The stored volume lives apart from the channel's: E keeps 0.7 while muted, and volOffSE can
// still set it to 0, so lifting the last mute brings back T but not E.
TEST_F(MySoundManagerTest, MuteFlagsAreIndependentAndStoredVolumesGoOnChanging) {
    sm->addBGM("T", "LONG", 0, 30000, 1.4);
    sm->addSE("E", "TONE_1000", 0, 1, 0.7);
    sm->playBGM("T");
    sm->mute(true);
    sm->mute(false);
    EXPECT_EQ(volumeOf(bgm("T")), 0);
    sm->playSE("E");
    EXPECT_EQ(volumeOf(se("E")), 0);
    EXPECT_DOUBLE_EQ(se("E").storedVolume(), 0.7);
    sm->unMute(true);
    EXPECT_TRUE(sm->isMuted());
    EXPECT_FALSE(sm->isMutedFromSystem());
    EXPECT_EQ(volumeOf(bgm("T")), 0);
    sm->volOffSE();
    EXPECT_EQ(se("E").storedVolume(), 0);
    sm->unMute(false);
    EXPECT_FALSE(sm->isMuted());
    EXPECT_DOUBLE_EQ(volumeOf(bgm("T")), 1.4);
    EXPECT_EQ(volumeOf(se("E")), 0);
}

// An unknown name must leave the running track and the cache untouched; playBGM in particular may
// not stop the current music before it finds that it has nothing to play.
TEST_F(MySoundManagerTest, UnregisteredNamesAreIgnoredWithALogLine) {
    sm->addBGM("T", "LONG", 0, 30000, 1.0);
    sm->playBGM("T");
    const std::pair<const char*, void (MySoundManager::*)(const std::string&)> calls[] = {
        {"playSE", &MySoundManager::playSE},
        {"stopSE", &MySoundManager::stopSE},
        {"playBGM", &MySoundManager::playBGM},
    };
    for (const auto& [operation, call] : calls) {
        SCOPED_TRACE(operation);
        Log::clearHistory();
        (sm.get()->*call)("NOPE");
        EXPECT_TRUE(Log::contains(std::string("[MySoundManager] <WARNING> ") + operation + "(NOPE)"));
    }
    EXPECT_EQ(sm->getNowBGM(), "T");
    EXPECT_TRUE(bgm("T").isPlaying());
    EXPECT_TRUE(sm->cacheSENames().empty());
}

// A missing file and a file that is not a WAV end the same way: no channel, a warning with the
// registered name instead of the file's, and no place taken in the effect cache.
TEST_F(MySoundManagerTest, UnavailableSoundsPlayNothingAndLogTheirName) {
    sm->addSE("MISSING", "NO_SUCH_SOUND", 0, 1, 1.0);
    sm->addSE("BROKEN", "BAD", 0, 1, 1.0);
    sm->addBGM("MUSIC", "NO_SUCH_SOUND", 0, 1, 1.0);
    for (const char* name : {"MISSING", "BROKEN"}) {
        SCOPED_TRACE(name);
        Log::clearHistory();
        sm->playSE(name);
        EXPECT_FALSE(se(name).isPlaying());
        EXPECT_TRUE(Log::contains(std::string("[MySoundManager] <WARNING> _play(") + name + ")"));
    }
    EXPECT_TRUE(sm->cacheSENames().empty());
    sm->playBGM("MUSIC");
    EXPECT_FALSE(bgm("MUSIC").isPlaying());
    // Frames and a stop must also cope with music that never got a channel, and the stop leaves no
    // current track behind.
    runFrames(3);
    sm->stopBGM();
    EXPECT_EQ(sm->getNowBGM(), "");
}

}  // namespace
}  // namespace tovinka::system
