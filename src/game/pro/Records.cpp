/*
 * Finds the member behind a lifetime or daily counter and hands it back by reference. The header's
 * methods for reading, counting and setting share these two switches, so what they add or assign
 * lands directly in the stored counter.
 */
#include "pro/Records.h"

namespace tovinka {

uint32_t& Records::slot(Total counter) {
    switch (counter) {
        case Total::Fever:
            return fever_;
        case Total::Mix:
            return mix_;
        case Total::GoldGacha:
            return goldGacha_;
        case Total::NormalGacha:
            return normalGacha_;
        case Total::FactoryProcessed:
            return factoryProcessed_;
        case Total::Skip:
            return skip_;
        case Total::HouchiReward:
            return houchiReward_;
        case Total::GoldGachaReward:
            return goldGachaReward_;
        case Total::AmiChargeReward:
            return amiChargeReward_;
        case Total::ToamiGetReward:
            return toamiGetReward_;
        case Total::FeverChargeReward:
            return feverChargeReward_;
        case Total::FeverResultReward:
            return feverResultReward_;
        case Total::AmagoiReward:
            return amagoiReward_;
        case Total::GoldenSheepReward:
            return goldenSheepReward_;
        case Total::RainbowStoneAutoReward:
            return rainbowStoneAutoReward_;
        case Total::MixReward:
            break;
    }
    // MixReward ends here, and so would an enumerator added without a case: its counts would then
    // be mixed into this total.
    return mixReward_;
}

uint32_t& Records::slot(Today counter) {
    switch (counter) {
        case Today::CapturedSheep:
            return todayCaptured_;
        case Today::Fever:
            return todayFever_;
        case Today::Mix:
            return todayMix_;
        case Today::Gacha:
            break;
    }
    // Gacha comes here through the break, so the function also returns a valid reference after the
    // switch.
    return todayGacha_;
}

}  // namespace tovinka
