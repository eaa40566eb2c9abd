/*
 * Gives every pose its own list of empty entries: two frames for standing, walking and eating, one
 * for sleeping.
 */
#include "lib/SheepBitmapData.h"

namespace tovinka::lib {

namespace {

std::shared_ptr<PictureList> emptyList(size_t length) {
    return std::make_shared<PictureList>(length);
}

}  // namespace

// Each call makes a separate list, so filling one pose leaves the others unchanged; sheepWool
// starts null.
SheepBitmapData::SheepBitmapData()
    : stayUp(emptyList(2)),
      stayDown(emptyList(2)),
      stayRight(emptyList(2)),
      walkUp(emptyList(2)),
      walkDown(emptyList(2)),
      walkRight(emptyList(2)),
      stayUpSheared(emptyList(2)),
      stayDownSheared(emptyList(2)),
      stayRightSheared(emptyList(2)),
      walkUpSheared(emptyList(2)),
      walkDownSheared(emptyList(2)),
      walkRightSheared(emptyList(2)),
      eatUp(emptyList(2)),
      eatDown(emptyList(2)),
      eatRight(emptyList(2)),
      sleep(emptyList(1)) {}

}  // namespace tovinka::lib
