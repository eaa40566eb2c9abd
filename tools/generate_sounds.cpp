// Writes one placeholder WAV per sound of the game into a folder (the build's assets/sound/): short tones
// for the effects and a few seconds of looping melody for the music tracks. Pitch, length, timbre and
// envelope come from a hash of the name, so every sound is recognisably different and the output is the
// same on every build.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Samples per second: it turns seconds into sample counts in both generators and is also written
// into the WAV header, so pitch and length stay right if it changes.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// The art library's sound files: every effect name, with BUTTON, CANCEL and EXP_GAUGE_SMALL replaced by
// the sounds they play (BUTTON2, CANCEL3, EXP_GAUGE).
const char* const kEffects[] = {
    "FLYING",      "AMI_CANCEL",   "AMI_CHARGE",       "CAPTURE_RESULT",
    "BUTTON2",     "SURPRISED",    "IN_CAGE",          "LV_POP_2",
    "RAINBOW",     "GAUGE_DOWN",   "MOVE_AREA",        "BLEAT",
    "BLEAT_LOW",   "BLEAT_LOW2",   "SHEEP_LAND",       "NEW_CAPTURE",
    "ERROR",       "TAP_SHEEP",    "OUT_CAGE",         "NEW_SHEEP_POP",
    "AMI_POP",     "COIN_GET",     "VERADI_RUN",       "VERADI_FADE",
    "MIX_ACCEL",   "MIX_RESULT",   "FEVER_RESULT_POP", "BOX_FALL_DOWN",
    "BOX_OPEN",    "SHEARING_2",   "SHEEP_FLYING",     "DECO_GET_1",
    "DECO_GET_2",  "GRADE_UP_POP", "UNLOCK_FINISH",    "RAINBOW_STONE",
    "NEW_AREA",    "DOG_BLEAT",    "TEXT_SE",          "ED",
    "VERADI_WALK", "FEVER_FINISH", "LV_POP_3",         "CAPTURE_UNLOCK",
    "COUNT_UP",    "AMI_BROKEN",   "NEW_POP",          "MIX_START",
    "GAUGE_UP",    "SHEARING_3",   "COUNT_DOWN",       "EXP_GAUGE",
    "LV_POP_1",    "SALES_DOUBLE", "CANCEL3",          "GET",
    "AMI_TRY",     "TAP_VERADI",   "SPICE_POP",        "MIX_ROLL",
    "FEVER_START", "BONUS_GET",    "WUMBWUMB",         "RANK_UP",
    "GRADE_UP",    "FEEDING",      "UNLOCK_WORKING",   "ED_FIREWORKS",
    "CAGE_OPEN",   "MIX_BUTTON",
};

const char* const kTracks[] = {"BGM_TITLE", "BGM_1", "BGM_3", "BGM_5", "BGM_Capture", "BGM_MIX", "BGM_FEVER"};

// Unsigned arithmetic wraps modulo 2^64, and the bytes are read as unsigned char, so the result
// does not depend on whether plain char is signed. Any change here changes every generated sound.
uint64_t hashName(const std::string& name) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    // Spread nearby names (BLEAT_LOW, BLEAT_LOW2) over every bit.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// Gives a number from 0 to count - 1, so bits(h, 0, 66) lies in 0..65. The modulo works on
// everything above the shift, not on a separate bit field, so choices made with different shifts
// still share hash bits.
unsigned bits(uint64_t hash, int shift, unsigned count) {
    return static_cast<unsigned>((hash >> shift) % count);
}

// The phase is in cycles, not radians, and only its fraction counts. The triangle runs from 1 at t
// = 0 through 0 at 0.25 to -1 at 0.5 and back.
double wave(unsigned shape, double phase) {
    double t = phase - std::floor(phase);
    switch (shape) {
        case 0:
            return std::sin(2 * kPi * t);
        case 1:
            return t < 0.5 ? 0.6 : -0.6;  // square, quieter to match the others' loudness
        default:
            return 4 * std::fabs(t - 0.5) - 1;  // triangle
    }
}

std::vector<double> effect(const std::string& name) {
    uint64_t h = hashName(name);
    // From 0.15 to 0.80 seconds.
    double seconds = 0.15 + bits(h, 0, 66) * 0.01;
    // Picks one of 37 semitones from 220 Hz up to three octaves higher: 36 / 12 = 3 and 220 * 8 =
    // 1760 Hz.
    double base = 220.0 * std::pow(2.0, bits(h, 8, 37) / 12.0);
    // The cast must come before the subtraction, since an unsigned 1 - 4 would wrap. With 1 the
    // sweep is -1.5; the range is -2 to 2.
    double sweep = (static_cast<int>(bits(h, 16, 9)) - 4) * 0.5;  // octaves per second
    unsigned shape = bits(h, 24, 3);
    // At most 0.032 seconds, well below the shortest sound, so the divisor seconds - attack in the
    // envelope stays positive.
    double attack = 0.004 + bits(h, 28, 8) * 0.004;
    bool percussive = bits(h, 34, 2) == 0;
    double tremolo = bits(h, 36, 3) * 6.0;
    size_t count = static_cast<size_t>(seconds * kRate);
    std::vector<double> out(count);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The phase is summed step by step because the pitch moves: multiplying the current
        // frequency by t would apply it to the time already played as well and bend the sweep too
        // far.
        phase += base * std::pow(2.0, sweep * t) / kRate;
        // Rises from 0 to 1 during the attack, then either decays exponentially or falls in a
        // straight line that reaches 0 at the end of the sound.
        double envelope = t < attack ? t / attack
                                     : (percussive ? std::exp(-6.0 * (t - attack) / seconds)
                                                   : 1.0 - (t - attack) / (seconds - attack));
        double wobble = tremolo > 0 ? 0.75 + 0.25 * std::sin(2 * kPi * tremolo * t) : 1.0;
        out[i] = 0.6 * wave(shape, phase) * envelope * wobble;
    }
    return out;
}

std::vector<double> track(const std::string& name) {
    uint64_t h = hashName(name);
    static const int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // From 96 to 144 beats a minute. An eighth is half a beat, hence 30 / bpm: 0.3125 seconds at
    // 96, which makes the 16 notes last about 5 seconds.
    double bpm = 96 + bits(h, 0, 9) * 6;
    double eighth = 30.0 / bpm;
    double root = 196.0 * std::pow(2.0, bits(h, 8, 7) / 12.0);
    unsigned shape = bits(h, 12, 3);
    constexpr int kNotes = 16;  // two bars of eighths, then the loop starts again
    int melody[kNotes];
    uint64_t walk = h;
    for (int& note : melody) {
        // A linear congruential step seeded with the name's hash, so a track has the same melody
        // on each run. The note is taken from the high bits because the low bits of such a
        // generator repeat after short periods.
        walk = walk * 6364136223846793005ULL + 1442695040888963407ULL;
        note = kPentatonic[(walk >> 33) % 8];
    }
    // Cut to whole frames, so that all notes have the same length and note n starts exactly at n *
    // noteFrames.
    size_t noteFrames = static_cast<size_t>(eighth * kRate);
    std::vector<double> out(noteFrames * kNotes);
    for (int n = 0; n < kNotes; ++n) {
        double freq = root * std::pow(2.0, melody[n] / 12.0);
        // The bass lies an octave below the root and moves up five semitones for the second half.
        double bass = root / 2 * (n < kNotes / 2 ? 1.0 : std::pow(2.0, 5 / 12.0));
        for (size_t i = 0; i < noteFrames; ++i) {
            double t = static_cast<double>(i) / kRate;
            // A 10 ms rise, a decay and a straight fall to 0 at the note's end. Every note starts
            // at silence and ends close to it, so neither the joins between notes nor the loop
            // point click.
            double envelope = std::min(1.0, t / 0.01) * std::exp(-4.0 * t / eighth) * (1.0 - t / eighth);
            // The pitch is constant within a note, so freq * t serves as the phase. The two parts
            // add up to at most 0.65, which stays clear of clipping.
            double tone = 0.4 * wave(shape, freq * t) + 0.25 * std::sin(2 * kPi * bass * t);
            out[n * noteFrames + i] = tone * envelope;
        }
    }
    return out;
}

// Writes the lowest byte first whatever the host's byte order: 44100 (0xAC44) in four bytes
// becomes 44 AC 00 00.
void putLe(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool writeWav(const std::filesystem::path& path, const std::vector<double>& samples) {
    std::vector<uint8_t> bytes;
    uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: of the 44-byte header 36 remain, plus the
    // samples.
    putLe(bytes, 36 + dataSize, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(bytes, 16, 4);
    putLe(bytes, 1, 2);  // PCM
    putLe(bytes, 1, 2);  // mono
    putLe(bytes, kRate, 4);
    // Bytes per second, then bytes per frame and bits per sample. All three follow from 16-bit
    // mono and must change together with the sample format.
    putLe(bytes, kRate * 2, 4);
    putLe(bytes, 2, 2);
    putLe(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    putLe(bytes, dataSize, 4);
    for (double s : samples) {
        // Clamped before scaling, because a value beyond the 16-bit range would not survive the
        // cast.
        auto value = static_cast<int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, s)) * 32767));
        putLe(bytes, static_cast<uint16_t>(value), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path folder(argv[1]);
    std::error_code ec;
    // The error_code overload does not throw. A folder that could not be made shows up below as
    // files that cannot be written.
    std::filesystem::create_directories(folder, ec);
    int failures = 0;
    // A failed file is counted and the loop goes on, so the message at the end gives the total.
    for (const char* name : kEffects)
        failures += writeWav(folder / (std::string(name) + ".wav"), effect(name)) ? 0 : 1;
    for (const char* name : kTracks)
        failures += writeWav(folder / (std::string(name) + ".wav"), track(name)) ? 0 : 1;
    if (failures > 0) {
        std::fprintf(stderr, "generate_sounds: %d files could not be written to %s\n", failures, argv[1]);
        return 1;
    }
    return 0;
}
