/*
 * Turns a picture number into a look by searching the sheep kinds in the master for one that uses
 * it.
 */
#include "lib/SheepLooks.h"

#include <utility>

#include "data/Master/SheepMaster.h"

namespace tovinka::lib {

platform::painters::SheepLook SheepLooks::of(const data::Master::SheepMaster* sheep, uint32_t imgNo) {
    platform::painters::SheepLook look;
    // Set before the null check, so number 0 is marked as bonus even without a master.
    look.bonus = imgNo == 0;
    if (!sheep) return look;
    for (uint32_t no = 0; no <= data::Master::SheepMaster::MAX_SHEEP_NO; ++no) {
        if (sheep->imageNo(no) != imgNo) continue;
        look.baseColor = sheep->baseColor(no);
        look.variety = sheep->variety(no);
        // The first match wins: if kinds 3 and 5 share a picture, kind 3 decides.
        break;
    }
    return look;
}

platform::painters::SpritePainters::SheepLookSource SheepLooks::from(SheepMasterSource sheepMaster) {
    return [sheepMaster = std::move(sheepMaster)](uint32_t imgNo) {
        return of(sheepMaster ? sheepMaster() : nullptr, imgNo);
    };
}

}  // namespace tovinka::lib
