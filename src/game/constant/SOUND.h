/*
 * Holds compile-time volume factors only, with no state and no need for a SOUND object.
 */
#pragma once

namespace tovinka::constant {

// The named volumes of the sound catalogue: VOL_n is n hundredths (VOL_70 is 0.7), 0 to 2.5 in steps of 0.1.
struct SOUND {
    static constexpr double VOL_0 = 0.0;
    static constexpr double VOL_10 = 0.1;
    static constexpr double VOL_20 = 0.2;
    // Stored as the nearest double, so compare with care: 0.1 + 0.2 does not equal VOL_30.
    static constexpr double VOL_30 = 0.3;
    static constexpr double VOL_40 = 0.4;
    static constexpr double VOL_50 = 0.5;
    static constexpr double VOL_60 = 0.6;
    static constexpr double VOL_70 = 0.7;
    static constexpr double VOL_80 = 0.8;
    static constexpr double VOL_90 = 0.9;
    // Multiples of 0.5, such as this one, are exact in binary; the other steps are rounded.
    static constexpr double VOL_100 = 1.0;
    // From here on the factors exceed 1.0, so code that needs a 0 to 1 range cannot take them
    // unchanged.
    static constexpr double VOL_110 = 1.1;
    static constexpr double VOL_120 = 1.2;
    static constexpr double VOL_130 = 1.3;
    static constexpr double VOL_140 = 1.4;
    static constexpr double VOL_150 = 1.5;
    static constexpr double VOL_160 = 1.6;
    static constexpr double VOL_170 = 1.7;
    static constexpr double VOL_180 = 1.8;
    static constexpr double VOL_190 = 1.9;
    static constexpr double VOL_200 = 2.0;
    static constexpr double VOL_210 = 2.1;
    static constexpr double VOL_220 = 2.2;
    static constexpr double VOL_230 = 2.3;
    static constexpr double VOL_240 = 2.4;
    static constexpr double VOL_250 = 2.5;
};

}  // namespace tovinka::constant
