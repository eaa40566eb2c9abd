#include "SoundCatalogue.h"

#include <cstdint>

#include "lib/SoundMaster.h"

namespace tovinka {

namespace {

using V = system::MySoundManager;

struct EffectEntry {
    const char* name;
    const char* linkage;
    double vol;
    int32_t loops;
};

struct TrackEntry {
    const char* name;
    double vol;
    double startMilliSec;
};

// Every effect starts at its beginning. Three names borrow another sound: EXP_GAUGE_SMALL is EXP_GAUGE
// played more quietly. The alpaca's walking and running sounds loop until the net-charge game stops them.
constexpr EffectEntry kEffects[] = {
    {"FLYING", "FLYING", V::VOLME_50, 1},
    {"AMI_CANCEL", "AMI_CANCEL", V::VOLME_50, 1},
    {"AMI_CHARGE", "AMI_CHARGE", V::VOLME_50, 1},
    {"EXP_GAUGE_SMALL", "EXP_GAUGE", V::VOLME_60, 1},
    {"CAPTURE_RESULT", "CAPTURE_RESULT", V::VOLME_60, 1},
    {"BUTTON", "BUTTON2", V::VOLME_70, 1},
    {"SURPRISED", "SURPRISED", V::VOLME_70, 1},
    {"IN_CAGE", "IN_CAGE", V::VOLME_80, 1},
    {"LV_POP_2", "LV_POP_2", V::VOLME_80, 1},
    {"RAINBOW", "RAINBOW", V::VOLME_80, 1},
    {"GAUGE_DOWN", "GAUGE_DOWN", V::VOLME_90, 1},
    {"MOVE_AREA", "MOVE_AREA", V::VOLME_100, 1},
    {"BLEAT", "BLEAT", V::VOLME_100, 1},
    {"BLEAT_LOW", "BLEAT_LOW", V::VOLME_100, 1},
    {"BLEAT_LOW2", "BLEAT_LOW2", V::VOLME_100, 1},
    {"SHEEP_LAND", "SHEEP_LAND", V::VOLME_100, 1},
    {"NEW_CAPTURE", "NEW_CAPTURE", V::VOLME_100, 1},
    {"ERROR", "ERROR", V::VOLME_100, 1},
    {"TAP_SHEEP", "TAP_SHEEP", V::VOLME_100, 1},
    {"OUT_CAGE", "OUT_CAGE", V::VOLME_100, 1},
    {"NEW_SHEEP_POP", "NEW_SHEEP_POP", V::VOLME_100, 1},
    {"AMI_POP", "AMI_POP", V::VOLME_100, 1},
    {"COIN_GET", "COIN_GET", V::VOLME_100, 1},
    {"VERADI_RUN", "VERADI_RUN", V::VOLME_100, 9999},
    {"VERADI_FADE", "VERADI_FADE", V::VOLME_100, 1},
    {"MIX_ACCEL", "MIX_ACCEL", V::VOLME_100, 1},
    {"MIX_RESULT", "MIX_RESULT", V::VOLME_100, 1},
    {"FEVER_RESULT_POP", "FEVER_RESULT_POP", V::VOLME_100, 1},
    {"BOX_FALL_DOWN", "BOX_FALL_DOWN", V::VOLME_100, 1},
    {"BOX_OPEN", "BOX_OPEN", V::VOLME_100, 1},
    {"SHEARING_2", "SHEARING_2", V::VOLME_100, 1},
    {"SHEEP_FLYING", "SHEEP_FLYING", V::VOLME_100, 1},
    {"DECO_GET_1", "DECO_GET_1", V::VOLME_100, 1},
    {"DECO_GET_2", "DECO_GET_2", V::VOLME_100, 1},
    {"GRADE_UP_POP", "GRADE_UP_POP", V::VOLME_100, 1},
    {"UNLOCK_FINISH", "UNLOCK_FINISH", V::VOLME_100, 1},
    {"RAINBOW_STONE", "RAINBOW_STONE", V::VOLME_100, 1},
    {"NEW_AREA", "NEW_AREA", V::VOLME_100, 1},
    {"DOG_BLEAT", "DOG_BLEAT", V::VOLME_100, 1},
    {"TEXT_SE", "TEXT_SE", V::VOLME_100, 1},
    {"ED", "ED", V::VOLME_100, 1},
    {"VERADI_WALK", "VERADI_WALK", V::VOLME_120, 9999},
    {"FEVER_FINISH", "FEVER_FINISH", V::VOLME_120, 1},
    {"LV_POP_3", "LV_POP_3", V::VOLME_120, 1},
    {"CAPTURE_UNLOCK", "CAPTURE_UNLOCK", V::VOLME_120, 1},
    {"COUNT_UP", "COUNT_UP", V::VOLME_130, 1},
    {"AMI_BROKEN", "AMI_BROKEN", V::VOLME_130, 1},
    {"NEW_POP", "NEW_POP", V::VOLME_150, 1},
    {"MIX_START", "MIX_START", V::VOLME_150, 1},
    {"GAUGE_UP", "GAUGE_UP", V::VOLME_150, 1},
    {"SHEARING_3", "SHEARING_3", V::VOLME_150, 1},
    {"COUNT_DOWN", "COUNT_DOWN", V::VOLME_150, 1},
    {"EXP_GAUGE", "EXP_GAUGE", V::VOLME_150, 1},
    {"LV_POP_1", "LV_POP_1", V::VOLME_150, 1},
    {"SALES_DOUBLE", "SALES_DOUBLE", V::VOLME_150, 1},
    {"CANCEL", "CANCEL3", V::VOLME_170, 1},
    {"GET", "GET", V::VOLME_170, 1},
    {"AMI_TRY", "AMI_TRY", V::VOLME_190, 1},
    {"TAP_VERADI", "TAP_VERADI", V::VOLME_200, 1},
    {"SPICE_POP", "SPICE_POP", V::VOLME_200, 1},
    {"MIX_ROLL", "MIX_ROLL", V::VOLME_200, 1},
    {"FEVER_START", "FEVER_START", V::VOLME_200, 1},
    {"BONUS_GET", "BONUS_GET", V::VOLME_200, 1},
    {"WUMBWUMB", "WUMBWUMB", V::VOLME_200, 1},
    {"RANK_UP", "RANK_UP", V::VOLME_200, 1},
    {"GRADE_UP", "GRADE_UP", V::VOLME_220, 1},
    {"FEEDING", "FEEDING", V::VOLME_230, 1},
    {"UNLOCK_WORKING", "UNLOCK_WORKING", V::VOLME_230, 1},
    {"ED_FIREWORKS", "ED_FIREWORKS", V::VOLME_230, 1},
    {"CAGE_OPEN", "CAGE_OPEN", V::VOLME_250, 1},
    {"MIX_BUTTON", "MIX_BUTTON", V::VOLME_250, 1},
};

// Every track loops (the registration's default count), restarting at its start offset.
constexpr TrackEntry kTracks[] = {
    {"BGM_TITLE", V::VOLME_140, 100}, {"BGM_1", V::VOLME_120, 15},     {"BGM_3", V::VOLME_110, 100},
    {"BGM_5", V::VOLME_100, 50},      {"BGM_Capture", V::VOLME_80, 0}, {"BGM_MIX", V::VOLME_90, 0},
    {"BGM_FEVER", V::VOLME_60, 0},
};

}  // namespace

void registerSoundCatalogue(lib::SoundMaster& soundMaster) {
    for (const EffectEntry& effect : kEffects) {
        soundMaster.registerSE(effect.name, effect.linkage, effect.vol, false, effect.loops);
    }
    for (const TrackEntry& track : kTracks) {
        soundMaster.registerBGM(track.name, track.name, track.vol, track.startMilliSec);
    }
    // The sounds registered above get their off flags only now.
    soundMaster.refreshSettings();
}

}  // namespace tovinka
