#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Clock.h"
#include "platform/core/EventQueue.h"

namespace tovinka::testing {

// Writes a mono 16-bit WAV of a steady tone lasting `ms` milliseconds at the mixer's rate.
inline void writeToneWav(const std::filesystem::path& path, int ms) {
    const auto frames =
        static_cast<uint32_t>(static_cast<int64_t>(ms) * platform::AudioMixer::kSampleRate / 1000);
    std::vector<uint8_t> bytes;
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(platform::AudioMixer::kSampleRate, 4);
    put(platform::AudioMixer::kSampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) put(8000, 2);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs `count` headless frames of `ms` milliseconds: the clock moves, then the between-frame work runs
// (the mixer's completions and the sound engine's fade step).
inline void runFrames(int count, int ms = 40) {
    for (int i = 0; i < count; ++i) {
        platform::Clock::instance().advance(ms);
        platform::EventQueue::instance().drain();
    }
}

// Silences the process's mixer and delivers what is still queued, so the next test starts quiet.
inline void quietMixer() {
    platform::AudioMixer::instance().stopAll();
    platform::EventQueue::instance().drain();
}

}  // namespace tovinka::testing
