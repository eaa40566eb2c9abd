#include "platform/audio/Sound.h"

#include <gtest/gtest.h>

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

void put(std::ofstream& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.put(static_cast<char>(value >> (8 * i)));
}

// A mono 16-bit WAV at 44.1 kHz holding one constant level.
void writeLevelWav(const std::string& path, int milliseconds, double level) {
    uint32_t frames = 44100u * milliseconds / 1000;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    put(out, 36 + frames * 2, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, 44100, 4);
    put(out, 88200, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, frames * 2, 4);
    auto sample = static_cast<int16_t>(std::lround(level * 32767));
    for (uint32_t i = 0; i < frames; ++i) put(out, static_cast<uint16_t>(sample), 2);
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioMixer::instance().stopAll();
        Clock::instance().reset(Clock::Mode::Virtual);
        EventQueue::instance().clear();
        Log::clearHistory();
        std::string pattern = (fs::temp_directory_path() / "tovinka-sound-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root + "/install/sound");
        Files::instance().configure(root + "/storage", root + "/install");
    }
    void TearDown() override {
        AudioMixer::instance().stopAll();
        fs::remove_all(root);
    }
    std::shared_ptr<Sound> level(const std::string& name, int ms, double amplitude) {
        writeLevelWav(root + "/install/sound/" + name + ".wav", ms, amplitude);
        auto created = Sound::create(name);
        EXPECT_TRUE(created.ok()) << name;
        return created.sound;
    }
    // One headless frame of the given length.
    void frame(int64_t ms) {
        Clock::instance().advance(ms);
        EventQueue::instance().drain();
    }
    std::string root;
};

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
    for (int i = 0; i < 10; ++i) frame(50);
    EXPECT_EQ(completions, 1);
}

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
    EXPECT_EQ(completed, (std::vector<std::string>{"long", "short"}));
    EXPECT_EQ(AudioMixer::instance().playingCount(), 0u);
}

TEST_F(SoundTest, MixerAmplifiesClipsAndSetsVolumeWithinRange) {
    auto sound = level("LEVEL", 500, 0.3);
    auto& mixer = AudioMixer::instance();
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
    for (Case c : {Case{3.0, 2.5}, Case{-1.0, 0.0}, Case{0.7, 0.7}, Case{NAN, 0.0}}) {
        a->setVolume(c.set);
        EXPECT_DOUBLE_EQ(a->volume(), c.expected) << c.set;
    }
    auto loud = sound->play(0, 9.0);
    EXPECT_DOUBLE_EQ(loud->volume(), 2.5);
    loud->stop();
    b->setVolume(0);
    a->setVolume(1.0);
    mixer.mix(out, 64);
    EXPECT_NEAR(out[0], 0.3f, 1e-3) << "a voice at its recorded level and a silent one";
}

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
    sound->play(50, 1.0)->setCompletionCallback([&] { ++completions; });
    Clock::instance().advance(100);  // the end has passed, its event not yet delivered
    AudioMixer::instance().stopAll();
    frame(50);
    EXPECT_EQ(completions, 0);
}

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

TEST_F(SoundTest, BadSoundsGiveDistinctErrorsWithALogLine) {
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
        EXPECT_STREQ(toString(created.error), toString(c.expected)) << c.name;
        EXPECT_TRUE(Log::contains(c.log)) << c.name;
    }
}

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
    ArtLibrary::instance().reset();
}

TEST_F(SoundTest, NoAudioDeviceFallsBackToTheSilentSink) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string driver = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(AudioMixer::instance().openDevice());
    EXPECT_FALSE(AudioMixer::instance().deviceOpen());
    EXPECT_TRUE(Log::contains("AudioMixer: no audio output"));
    if (saved) {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    auto channel = level("TONE", 300, 0.2)->play(0, 1.0);
    frame(100);
    EXPECT_DOUBLE_EQ(channel->position(), 100.0);
}

TEST(GeneratedSoundsTest, EveryCatalogueSoundDecodesAndDiffers) {
    Files::instance().configure(fs::temp_directory_path().string(), TOVINKA_TEST_ASSETS);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(std::string(TOVINKA_TEST_ASSETS) + "/sound")) {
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
        if (name.rfind("BGM_", 0) == 0) {
            EXPECT_GE(length, 3000.0) << name;
        } else {
            EXPECT_LT(length, 1000.0) << name;
        }
        contents.insert(
            *Files::instance().readBytes(Files::instance().installPath("sound/" + name + ".wav")).value);
    }
    EXPECT_EQ(contents.size(), names.size()) << "every sound sounds different";
}

}  // namespace
}  // namespace tovinka::platform
