/*
 * Holds the game's sounds as two constant tables, one for effects and one for music, and feeds
 * them row by row to the sound engine. Sounds are pure data here: the loops follow the table
 * sizes, so a new row is registered without touching any other code. The tables live for the whole
 * program and hold string literals, so their name pointers stay valid after registration. Both
 * loops must finish before the settings are refreshed, since the refresh is what gives the new
 * sounds their off flags.
 */
#include "SoundCatalogue.h"

#include <cstdint>

#include "constant/SOUND.h"
#include "lib/SoundMaster.h"

namespace tovinka {

namespace {

using V = constant::SOUND;

// Rows fill these fields by position, so the field order is part of the table format. Name and
// linkage are both plain strings, and swapping them would still compile. They differ where a sound
// is borrowed: BUTTON carries the linkage BUTTON2, and CANCEL carries CANCEL3.
struct EffectEntry {
    const char* name;
    const char* linkage;
    double vol;
    int32_t loops;
};

// There is no linkage or loop column, because a track is registered under its own name and with
// the default count. Volume and start offset are both doubles, so a swapped pair would compile
// unnoticed.
struct TrackEntry {
    const char* name;
    double vol;
    // Whole literals such as 100 are allowed in the rows because a constant that fits converts to
    // double inside braces; a non-constant int would be rejected as narrowing.
    double startMilliSec;
};

// Every effect starts at its beginning. Three names borrow another sound: EXP_GAUGE_SMALL is EXP_GAUGE
// played more quietly. The alpaca's walking and running sounds loop until the net-charge game stops them.
constexpr EffectEntry kEffects[] = {
    {"FLYING", "FLYING", V::VOL_50, 1},
    {"AMI_CANCEL", "AMI_CANCEL", V::VOL_50, 1},
    {"AMI_CHARGE", "AMI_CHARGE", V::VOL_50, 1},
    {"EXP_GAUGE_SMALL", "EXP_GAUGE", V::VOL_60, 1},
    {"CAPTURE_RESULT", "CAPTURE_RESULT", V::VOL_60, 1},
    {"BUTTON", "BUTTON2", V::VOL_70, 1},
    {"SURPRISED", "SURPRISED", V::VOL_70, 1},
    {"IN_CAGE", "IN_CAGE", V::VOL_80, 1},
    {"LV_POP_2", "LV_POP_2", V::VOL_80, 1},
    {"RAINBOW", "RAINBOW", V::VOL_80, 1},
    {"GAUGE_DOWN", "GAUGE_DOWN", V::VOL_90, 1},
    {"MOVE_AREA", "MOVE_AREA", V::VOL_100, 1},
    {"BLEAT", "BLEAT", V::VOL_100, 1},
    {"BLEAT_LOW", "BLEAT_LOW", V::VOL_100, 1},
    {"BLEAT_LOW2", "BLEAT_LOW2", V::VOL_100, 1},
    {"SHEEP_LAND", "SHEEP_LAND", V::VOL_100, 1},
    {"NEW_CAPTURE", "NEW_CAPTURE", V::VOL_100, 1},
    {"ERROR", "ERROR", V::VOL_100, 1},
    {"TAP_SHEEP", "TAP_SHEEP", V::VOL_100, 1},
    {"OUT_CAGE", "OUT_CAGE", V::VOL_100, 1},
    {"NEW_SHEEP_POP", "NEW_SHEEP_POP", V::VOL_100, 1},
    {"AMI_POP", "AMI_POP", V::VOL_100, 1},
    {"COIN_GET", "COIN_GET", V::VOL_100, 1},
    {"VERADI_RUN", "VERADI_RUN", V::VOL_100, 9999},
    {"VERADI_FADE", "VERADI_FADE", V::VOL_100, 1},
    {"MIX_ACCEL", "MIX_ACCEL", V::VOL_100, 1},
    {"MIX_RESULT", "MIX_RESULT", V::VOL_100, 1},
    {"FEVER_RESULT_POP", "FEVER_RESULT_POP", V::VOL_100, 1},
    {"BOX_FALL_DOWN", "BOX_FALL_DOWN", V::VOL_100, 1},
    {"BOX_OPEN", "BOX_OPEN", V::VOL_100, 1},
    {"SHEARING_2", "SHEARING_2", V::VOL_100, 1},
    {"SHEEP_FLYING", "SHEEP_FLYING", V::VOL_100, 1},
    {"DECO_GET_1", "DECO_GET_1", V::VOL_100, 1},
    {"DECO_GET_2", "DECO_GET_2", V::VOL_100, 1},
    {"GRADE_UP_POP", "GRADE_UP_POP", V::VOL_100, 1},
    {"UNLOCK_FINISH", "UNLOCK_FINISH", V::VOL_100, 1},
    {"RAINBOW_STONE", "RAINBOW_STONE", V::VOL_100, 1},
    {"NEW_AREA", "NEW_AREA", V::VOL_100, 1},
    {"DOG_BLEAT", "DOG_BLEAT", V::VOL_100, 1},
    {"TEXT_SE", "TEXT_SE", V::VOL_100, 1},
    {"ED", "ED", V::VOL_100, 1},
    {"VERADI_WALK", "VERADI_WALK", V::VOL_120, 9999},
    {"FEVER_FINISH", "FEVER_FINISH", V::VOL_120, 1},
    {"LV_POP_3", "LV_POP_3", V::VOL_120, 1},
    {"CAPTURE_UNLOCK", "CAPTURE_UNLOCK", V::VOL_120, 1},
    {"COUNT_UP", "COUNT_UP", V::VOL_130, 1},
    {"AMI_BROKEN", "AMI_BROKEN", V::VOL_130, 1},
    {"NEW_POP", "NEW_POP", V::VOL_150, 1},
    {"MIX_START", "MIX_START", V::VOL_150, 1},
    {"GAUGE_UP", "GAUGE_UP", V::VOL_150, 1},
    {"SHEARING_3", "SHEARING_3", V::VOL_150, 1},
    {"COUNT_DOWN", "COUNT_DOWN", V::VOL_150, 1},
    {"EXP_GAUGE", "EXP_GAUGE", V::VOL_150, 1},
    {"LV_POP_1", "LV_POP_1", V::VOL_150, 1},
    {"SALES_DOUBLE", "SALES_DOUBLE", V::VOL_150, 1},
    {"CANCEL", "CANCEL3", V::VOL_170, 1},
    {"GET", "GET", V::VOL_170, 1},
    {"AMI_TRY", "AMI_TRY", V::VOL_190, 1},
    {"TAP_VERADI", "TAP_VERADI", V::VOL_200, 1},
    {"SPICE_POP", "SPICE_POP", V::VOL_200, 1},
    {"MIX_ROLL", "MIX_ROLL", V::VOL_200, 1},
    {"FEVER_START", "FEVER_START", V::VOL_200, 1},
    {"BONUS_GET", "BONUS_GET", V::VOL_200, 1},
    {"WUMBWUMB", "WUMBWUMB", V::VOL_200, 1},
    {"RANK_UP", "RANK_UP", V::VOL_200, 1},
    {"GRADE_UP", "GRADE_UP", V::VOL_220, 1},
    {"FEEDING", "FEEDING", V::VOL_230, 1},
    {"UNLOCK_WORKING", "UNLOCK_WORKING", V::VOL_230, 1},
    {"ED_FIREWORKS", "ED_FIREWORKS", V::VOL_230, 1},
    {"CAGE_OPEN", "CAGE_OPEN", V::VOL_250, 1},
    {"MIX_BUTTON", "MIX_BUTTON", V::VOL_250, 1},
};

// Every track loops (the registration's default count), restarting at its start offset.
constexpr TrackEntry kTracks[] = {
    {"BGM_TITLE", V::VOL_140, 100}, {"BGM_1", V::VOL_120, 15},     {"BGM_3", V::VOL_110, 100},
    {"BGM_5", V::VOL_100, 50},      {"BGM_Capture", V::VOL_80, 0}, {"BGM_MIX", V::VOL_90, 0},
    {"BGM_FEVER", V::VOL_60, 0},
};

}  // namespace

void registerSoundCatalogue(lib::SoundMaster& soundMaster) {
    for (const EffectEntry& effect : kEffects) {
        // The fourth argument is the same for all effects, so it is fixed here and not a column.
        // The loop count is 1 for most rows and 9999 for VERADI_RUN and VERADI_WALK.
        soundMaster.registerSE(effect.name, effect.linkage, effect.vol, false, effect.loops);
    }
    for (const TrackEntry& track : kTracks) {
        // The name is passed twice, as key and as linkage. The BGM_1 row thus becomes BGM_1,
        // BGM_1, VOL_120 and a start 15 milliseconds in.
        soundMaster.registerBGM(track.name, track.name, track.vol, track.startMilliSec);
    }
    // The sounds registered above get their off flags only now.
    soundMaster.refreshSettings();
}

}  // namespace tovinka
