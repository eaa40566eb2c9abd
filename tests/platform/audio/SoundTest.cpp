/*
 * Exercises sound creation, playback channels and the mixer in virtual time, using short
 * constant-level WAV files written into a temporary install folder. A test creates a sound by
 * name, plays it and moves time with frame(), which advances the clock and then drains the event
 * queue; completion callbacks arrive in that drain. The mixer, clock, event queue, log and file
 * roots are shared by the whole process, so the fixture sets them up anew before each of its
 * tests. The last test stands apart and reads the real sound assets instead of generated ones.
 */
#include "platform/audio/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/art/ArtLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace tovinka::platform {
namespace {

namespace fs = std::filesystem;

// Writes the low size bytes of value, lowest byte first, as RIFF requires whatever the host's own
// byte order is. 44100 (0xAC44) with size 4 goes out as 44 AC 00 00.
void put(std::ofstream& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.put(static_cast<char>(value >> (8 * i)));
}

// A mono 16-bit WAV at 44.1 kHz holding one constant level.
void writeLevelWav(const std::string& path, int milliseconds, double level) {
    // Multiplying before dividing keeps the fraction of a second: 120 ms gives 5292000 / 1000 =
    // 5292 frames. The unsigned product must stay below 2^32, which holds up to about 97 seconds.
    uint32_t frames = 44100u * milliseconds / 1000;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of
    // the data header and 2 for each frame.
    put(out, 36 + frames * 2, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    // Format 1 is plain PCM; the 1 after it is the channel count.
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, 44100, 4);
    // Bytes per second, 44100 frames of 2 bytes. The block size and the bits per sample that
    // follow must agree with it.
    put(out, 88200, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, frames * 2, 4);
    // Scaling by 32767 rather than 32768 keeps a level of 1.0 within int16_t. A level of 0.3
    // becomes 9830.
    auto sample = static_cast<int16_t>(std::lround(level * 32767));
    for (uint32_t i = 0; i < frames; ++i) put(out, static_cast<uint16_t>(sample), 2);
}

// Gives each test a private folder tree. Sounds go below root/install/sound, because that is where
// Sound::create looks for a name once Files has been configured with root/install.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Voices left over from an earlier test go first, so that none is carried into the new
        // time base.
        AudioMixer::instance().stopAll();
        Clock::instance().reset(Clock::Mode::Virtual);
        EventQueue::instance().clear();
        Log::clearHistory();
        // mkdtemp writes the unique name over the six X characters in place, so the pattern has to
        // be a modifiable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "tovinka-sound-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root + "/install/sound");
        Files::instance().configure(root + "/storage", root + "/install");
    }
    void TearDown() override {
        AudioMixer::instance().stopAll();
        fs::remove_all(root);
    }
    // Writes a constant-level file and creates the sound from it. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value; after a failure the test goes on
    // with whatever pointer the result holds.
    std::shared_ptr<Sound> level(const std::string& name, int ms, double amplitude) {
        writeLevelWav(root + "/install/sound/" + name + ".wav", ms, amplitude);
        auto created = Sound::create(name);
        EXPECT_TRUE(created.ok()) << name;
        return created.sound;
    }
    // One headless frame of the given length.
    void frame(int64_t ms) {
        // Time moves before the drain, so an end that falls within this step is reported in this
        // same frame.
        Clock::instance().advance(ms);
        EventQueue::instance().drain();
    }
    std::string root;
};

// Starting 100 ms into a 1000 ms tone leaves 900 ms. Seventeen frames of 50 ms reach 850, with the
// position at 950 and nothing reported; the eighteenth lands exactly on the end, where the
// position stays.
TEST_F(SoundTest, PositionFollowsTheVirtualClockAndCompletionComesOnceAtTheEnd) {
    auto sound = level("TONE", 1000, 0.25);
    ASSERT_DOUBLE_EQ(sound->lengthMs(), 1000.0);
    auto channel = sound->play(100, 2.0);
    int completions = 0;
    int64_t completedAt = -1;
    channel->setCompletionCallback([&] {
        ++completions;
        completedAt = Clock::instance().monotonicMs();
    });
    EXPECT_DOUBLE_EQ(channel->position(), 100.0);
    EXPECT_DOUBLE_EQ(channel->volume(), 2.0);
    for (int t = 50; t <= 850; t += 50) {
        frame(50);
        ASSERT_DOUBLE_EQ(channel->position(), 100.0 + t);
    }
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(channel->isPlaying());
    frame(50);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAt, 900);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), 1000.0);
    // Half a second more shows that the end is not reported again.
    for (int i = 0; i < 10; ++i) frame(50);
    EXPECT_EQ(completions, 1);
}

// With no device pulling samples, voices run out by elapsed time alone, so a single step may be
// far longer than the sounds.
TEST_F(SoundTest, TheSilentSinkEndsVoicesOfAnyLengthInOneLongStep) {
    auto shortSound = level("SHORT_STEP", 120, 0.5);
    auto longSound = level("LONG_STEP", 3000, 0.5);
    std::vector<std::string> completed;
    auto a = longSound->play(0, 1.0);
    auto b = shortSound->play(0, 1.0);
    a->setCompletionCallback([&] { completed.push_back("long"); });
    b->setCompletionCallback([&] { completed.push_back("short"); });
    frame(100);
    EXPECT_DOUBLE_EQ(b->position(), 100.0);
    // A whole minute in one frame (a stall, or a frame at rate 0): both end, each once.
    frame(60000);
    EXPECT_DOUBLE_EQ(a->position(), 3000.0);
    EXPECT_DOUBLE_EQ(b->position(), 120.0);
    // Completions follow the order in which the sounds were started, not the order in which they
    // ended: the short one was over 2880 ms sooner but was played second.
    EXPECT_EQ(completed, (std::vector<std::string>{"long", "short"}));
    EXPECT_EQ(AudioMixer::instance().playingCount(), 0u);
}

// Mixes directly into a buffer and looks at the first samples. Volume multiplies the recorded
// level, so 0.3 at volume 2.0 gives 0.6 on both sides; two such voices add up to 1.2, which is cut
// to 1.0.
TEST_F(SoundTest, MixerAmplifiesClipsAndSetsVolumeWithinRange) {
    auto sound = level("LEVEL", 500, 0.3);
    auto& mixer = AudioMixer::instance();
    // 64 frames of interleaved left and right samples.
    float out[2 * 64];
    auto a = sound->play(0, 2.0);
    mixer.mix(out, 64);
    EXPECT_NEAR(out[0], 0.6f, 1e-3);
    EXPECT_NEAR(out[1], 0.6f, 1e-3);
    auto b = sound->play(0, 2.0);
    mixer.mix(out, 64);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "two amplified voices clip at full scale";

    struct Case {
        double set;
        double expected;
    };
    // Volume is held between 0 and 2.5. NaN compares false with everything, so a plain minimum and
    // maximum could let it through; it has to come out as 0.
    for (Case c : {Case{3.0, 2.5}, Case{-1.0, 0.0}, Case{0.7, 0.7}, Case{NAN, 0.0}}) {
        a->setVolume(c.set);
        EXPECT_DOUBLE_EQ(a->volume(), c.expected) << c.set;
    }
    auto loud = sound->play(0, 9.0);
    EXPECT_DOUBLE_EQ(loud->volume(), 2.5);
    // Left playing, this voice would add 0.3 * 2.5 = 0.75 to the mix checked below.
    loud->stop();
    b->setVolume(0);
    a->setVolume(1.0);
    mixer.mix(out, 64);
    EXPECT_NEAR(out[0], 0.3f, 1e-3) << "a voice at its recorded level and a silent one";
}

// One of three voices is stopped alone at 50 ms, the others by the global stop at 100 ms. A
// stopped channel keeps the position it had reached, and no completion follows, however far time
// moves on.
TEST_F(SoundTest, StopAndGlobalStopSilenceWithoutCompletion) {
    auto sound = level("SHORT", 200, 0.5);
    int completions = 0;
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < 3; ++i) {
        channels.push_back(sound->play(0, 1.0));
        channels.back()->setCompletionCallback([&] { ++completions; });
    }
    frame(50);
    channels[0]->stop();
    EXPECT_FALSE(channels[0]->isPlaying());
    EXPECT_EQ(AudioMixer::instance().playingCount(), 2u);
    frame(50);
    AudioMixer::instance().stopAll();
    EXPECT_EQ(AudioMixer::instance().playingCount(), 0u);
    for (int i = 0; i < 10; ++i) frame(50);
    EXPECT_EQ(completions, 0);
    EXPECT_DOUBLE_EQ(channels[0]->position(), 50.0);
    EXPECT_DOUBLE_EQ(channels[1]->position(), 100.0);
    for (auto& channel : channels) EXPECT_FALSE(channel->isPlaying());
}

TEST_F(SoundTest, GlobalStopDropsACompletionAlreadyDue) {
    auto sound = level("BLIP", 100, 0.5);
    int completions = 0;
    // The returned channel is dropped at once, so the playback itself has to keep the callback.
    // Starting 50 ms into a 100 ms sound leaves 50 ms to play.
    sound->play(50, 1.0)->setCompletionCallback([&] { ++completions; });
    Clock::instance().advance(100);  // the end has passed, its event not yet delivered
    AudioMixer::instance().stopAll();
    frame(50);
    EXPECT_EQ(completions, 0);
}

// An offset of 5000 in a 100 ms sound is held to the end, so the position reads 100. The
// completion does not run inside play(), which leaves the caller time to set its callback.
TEST_F(SoundTest, OffsetAtOrPastTheEndCompletesAtTheNextFrame) {
    auto sound = level("BLIP", 100, 0.5);
    int completions = 0;
    auto channel = sound->play(5000, 1.0);
    channel->setCompletionCallback([&] { ++completions; });
    EXPECT_EQ(completions, 0);
    frame(50);
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(channel->position(), 100.0);
}

// Playbacks are made in the blocks of finished ones: a handle kept past its playback's end must still
// speak for that playback, and each completion must reach the callback of the playback that ended.
TEST_F(SoundTest, AKeptChannelSpeaksForItsOwnPlaybackWhileLaterPlaysReuseTheBlocksOfFinishedOnes) {
    auto sound = level("CLICK", 200, 0.5);
    int keptCompletions = 0;
    // Stopped at 50 ms with volume 0.4, then asked again after each round of later playbacks: its
    // position and volume must not change, and its callback must not run.
    auto kept = sound->play(0, 0.4);
    kept->setCompletionCallback([&] { ++keptCompletions; });
    frame(50);
    kept->stop();
    for (int round = 0; round < 4; ++round) {
        // More at once in every round, with offsets up to past the end; every other one is dropped by
        // its player while it sounds, which does not stop it.
        const int count = 8 * (round + 1);
        const int64_t start = Clock::instance().monotonicMs();
        // The callbacks hold these vectors and start by reference, so they must all have run
        // before the round ends. Six frames of 50 ms cover 300 ms, more than the whole 200 ms
        // sound.
        std::vector<int64_t> completedAfter(static_cast<size_t>(count), -1);
        std::vector<int> completions(static_cast<size_t>(count), 0);
        std::vector<std::shared_ptr<SoundChannel>> held;
        for (int i = 0; i < count; ++i) {
            // Offsets climb by 10 ms, so play 20 and those after it begin at or past the end. The
            // volume differs from round to round, which would betray a channel that answers for a
            // playback of another round.
            auto channel = sound->play(10.0 * i, 1.0 + 0.1 * round);
            // i is captured by value because the loop has moved on by the time the callback runs.
            channel->setCompletionCallback([&, i] {
                ++completions[static_cast<size_t>(i)];
                completedAfter[static_cast<size_t>(i)] = Clock::instance().monotonicMs() - start;
            });
            if (i % 2 == 0) held.push_back(channel);
        }
        for (int t = 0; t < 6; ++t) frame(50);
        for (int i = 0; i < count; ++i) {
            // Delivered at the first frame at or after its end, and never in the frame it started in.
            const int64_t remaining = std::max(0, 200 - 10 * i);
            // Rounds up to whole frames, with one frame as the least. Play 3 has 170 ms left and
            // (170 + 49) / 50 = 4, so it is due at 200; play 20 has nothing left and is still due
            // at 50.
            const int64_t due = 50 * std::max<int64_t>(1, (remaining + 49) / 50);
            EXPECT_EQ(completions[static_cast<size_t>(i)], 1) << "round " << round << ", play " << i;
            EXPECT_EQ(completedAfter[static_cast<size_t>(i)], due) << "round " << round << ", play " << i;
        }
        for (const auto& channel : held) {
            EXPECT_FALSE(channel->isPlaying());
            EXPECT_DOUBLE_EQ(channel->position(), 200.0);
            EXPECT_DOUBLE_EQ(channel->volume(), 1.0 + 0.1 * round);
        }
        EXPECT_FALSE(kept->isPlaying());
        EXPECT_DOUBLE_EQ(kept->position(), 50.0);
        EXPECT_DOUBLE_EQ(kept->volume(), 0.4);
    }
    EXPECT_EQ(keptCompletions, 0);
}

// A player stops its channel and plays the same sound again, as an effect cut off by its next start.
TEST_F(SoundTest, ReplayingAfterAStopStartsAFreshPlaybackAndOnlyItCompletes) {
    auto sound = level("CUT", 300, 0.5);
    std::vector<std::string> completed;
    std::shared_ptr<SoundChannel> previous;
    std::shared_ptr<SoundChannel> channel = sound->play(0, 1.0);
    channel->setCompletionCallback([&] { completed.push_back("first"); });
    for (int i = 1; i <= 5; ++i) {
        frame(50);
        channel->stop();
        // Keeps the stopped channel alive beside its successor, so that both can be questioned
        // after the new play.
        previous = channel;
        channel = sound->play(20.0 * i, 0.5 * i);
        // The name is copied into the callback, which runs long after this turn of the loop has
        // ended.
        const std::string name = "replay " + std::to_string(i);
        channel->setCompletionCallback([&completed, name] { completed.push_back(name); });
        EXPECT_DOUBLE_EQ(channel->position(), 20.0 * i);
        EXPECT_DOUBLE_EQ(channel->volume(), std::min(0.5 * i, 2.5));
        EXPECT_TRUE(channel->isPlaying());
        EXPECT_FALSE(previous->isPlaying());
        // Each playback ran for one frame from its own offset: the first from 0 to 50, the one
        // started at 20 to 70.
        EXPECT_DOUBLE_EQ(previous->position(), 20.0 * (i - 1) + 50.0);
        EXPECT_EQ(AudioMixer::instance().playingCount(), 1u);
    }
    // The last replay began at 100 of 300 ms, so 200 ms remain and these 300 ms are enough.
    for (int t = 0; t < 6; ++t) frame(50);
    EXPECT_EQ(completed, (std::vector<std::string>{"replay 5"}));
    EXPECT_DOUBLE_EQ(channel->position(), 300.0);
}

// A queue cleared between the posting of a completion and its turn (a poller after the mixer's that
// resets the queue) drops it: it never arrives, not even with a later playback's completion.
TEST_F(SoundTest, ACompletionWhoseEventWasDroppedNeverArrivesLater) {
    auto sound = level("BLIP", 100, 0.5);
    std::vector<std::string> completed;
    sound->play(0, 1.0)->setCompletionCallback([&] { completed.push_back("dropped"); });
    bool cleared = false;
    // Empties the queue in the drain that posted the completion, before its turn. The flag limits
    // this to one drain; otherwise the later playback's completion would be dropped too.
    EventQueue::instance().addPoller([&] {
        if (cleared) return;
        cleared = true;
        EventQueue::instance().clear();
    });
    frame(100);
    ASSERT_TRUE(cleared);
    sound->play(0, 1.0)->setCompletionCallback([&] { completed.push_back("later"); });
    for (int t = 0; t < 4; ++t) frame(50);
    EXPECT_EQ(completed, (std::vector<std::string>{"later"}));
}

// A missing file, a name that is not allowed and a file that cannot be decoded are told apart both
// by the error and by the log. Clearing the history for each case keeps one case's line from
// satisfying the next.
TEST_F(SoundTest, BadSoundsGiveDistinctErrorsWithALogLine) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // sound is looked up. The outer RIFF and WAVE marks are right, but no format chunk follows
    // them.
    std::ofstream(root + "/install/sound/BROKEN.wav") << "RIFF....WAVEnot really";
    struct Case {
        const char* name;
        AudioError expected;
        const char* log;
    };
    for (Case c : {Case{"NO_SUCH_SOUND", AudioError::NotFound, "Sound: cannot load NO_SUCH_SOUND: not found"},
                   Case{"../../etc/passwd", AudioError::InvalidName, "is not a sound name"},
                   Case{"", AudioError::InvalidName, "is not a sound name"},
                   Case{"BROKEN", AudioError::DecodeFailed, "Sound: cannot decode"}}) {
        Log::clearHistory();
        auto created = Sound::create(c.name);
        EXPECT_FALSE(created.ok());
        // Comparing the texts makes a mismatch print the names of the errors.
        EXPECT_STREQ(toString(created.error), toString(c.expected)) << c.name;
        EXPECT_TRUE(Log::contains(c.log)) << c.name;
    }
}

// A file given in the library wins over the name: CHIME must be 400 ms long, from chime_long.wav,
// although a 50 ms CHIME.wav lies beside it. An entry without a file and a name without an entry
// both use the name itself. The differing lengths show which file was read.
TEST_F(SoundTest, AnArtLibrarySoundEntryNamesItsFile) {
    fs::create_directories(root + "/install/art");
    std::ofstream(root + "/install/art/sounds.json")
        << R"({"symbols": {"CHIME": {"kind": "sound", "file": "sound/chime_long.wav"},
                           "PLAIN": {"kind": "sound"}}})";
    ASSERT_TRUE(ArtLibrary::instance().load(root + "/install/art")) << ArtLibrary::instance().error();
    writeLevelWav(root + "/install/sound/chime_long.wav", 400, 0.1);
    writeLevelWav(root + "/install/sound/CHIME.wav", 50, 0.1);
    writeLevelWav(root + "/install/sound/PLAIN.wav", 200, 0.1);
    writeLevelWav(root + "/install/sound/UNLISTED.wav", 300, 0.1);
    struct Case {
        const char* name;
        double lengthMs;
    };
    for (Case c : {Case{"CHIME", 400.0}, Case{"PLAIN", 200.0}, Case{"UNLISTED", 300.0}}) {
        auto created = Sound::create(c.name);
        ASSERT_TRUE(created.ok()) << c.name;
        EXPECT_DOUBLE_EQ(created.sound->lengthMs(), c.lengthMs) << c.name;
    }
    // The library is shared by the process and the fixture does not reset it, so these entries
    // would otherwise reach later tests.
    ArtLibrary::instance().reset();
}

// A driver name unknown to SDL makes opening fail on a machine with sound hardware as well as on
// one without.
TEST_F(SoundTest, NoAudioDeviceFallsBackToTheSilentSink) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string driver = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(AudioMixer::instance().openDevice());
    EXPECT_FALSE(AudioMixer::instance().deviceOpen());
    EXPECT_TRUE(Log::contains("AudioMixer: no audio output"));
    // A variable that was not set is removed again rather than left behind with an empty value.
    if (saved) {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    // The sound returned by level() is released at the end of this statement, while its channel
    // plays on.
    auto channel = level("TONE", 300, 0.2)->play(0, 1.0);
    frame(100);
    EXPECT_DOUBLE_EQ(channel->position(), 100.0);
}

// Checks the asset folder named by TOVINKA_TEST_ASSETS as a whole: how many sounds there are, some
// exact names, the length expected of each kind, and that no two files are equal.
TEST(GeneratedSoundsTest, EveryCatalogueSoundDecodesAndDiffers) {
    Files::instance().configure(fs::temp_directory_path().string(), TOVINKA_TEST_ASSETS);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(std::string(TOVINKA_TEST_ASSETS) + "/sound")) {
        // Stems are collected because Sound::create takes a name without its extension.
        if (entry.path().extension() == ".wav") names.insert(entry.path().stem().string());
    }
    EXPECT_EQ(names.size(), 77u) << "70 effect sounds and 7 tracks";
    for (const char* name : {"BGM_TITLE", "BGM_Capture", "BUTTON2", "CANCEL3", "EXP_GAUGE", "VERADI_WALK"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
    for (const char* shared : {"BUTTON", "CANCEL", "EXP_GAUGE_SMALL"})
        EXPECT_FALSE(names.count(shared)) << shared;
    std::set<std::vector<uint8_t>> contents;
    for (const auto& name : names) {
        auto created = Sound::create(name);
        ASSERT_TRUE(created.ok()) << name;
        double length = created.sound->lengthMs();
        // rfind from position 0 can match only at the start, which makes this a prefix test. The
        // two length limits would catch a track stored under an effect's name, or the reverse.
        if (name.rfind("BGM_", 0) == 0) {
            EXPECT_GE(length, 3000.0) << name;
        } else {
            EXPECT_LT(length, 1000.0) << name;
        }
        // A set keeps equal contents once, so two identical files would leave it smaller than the
        // set of names.
        contents.insert(
            *Files::instance().readBytes(Files::instance().installPath("sound/" + name + ".wav")).value);
    }
    EXPECT_EQ(contents.size(), names.size()) << "every sound sounds different";
}

}  // namespace
}  // namespace tovinka::platform
