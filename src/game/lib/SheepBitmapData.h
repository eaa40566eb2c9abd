#pragma once

#include <memory>

#include "lib/Picture.h"

namespace tovinka::lib {

// The frame set of one sheep picture number: the wool shorn from it and the picture lists of its poses.
// Right-facing lists serve left-facing sheep mirrored. A new set holds lists of the right length whose
// entries are empty; BitmapDataMaster fills them.
class SheepBitmapData {
public:
    SheepBitmapData();

    PicturePtr sheepWool;
    std::shared_ptr<PictureList> stayUp;
    std::shared_ptr<PictureList> stayDown;
    std::shared_ptr<PictureList> stayRight;
    std::shared_ptr<PictureList> walkUp;
    std::shared_ptr<PictureList> walkDown;
    std::shared_ptr<PictureList> walkRight;
    std::shared_ptr<PictureList> stayUpSheared;
    std::shared_ptr<PictureList> stayDownSheared;
    std::shared_ptr<PictureList> stayRightSheared;
    std::shared_ptr<PictureList> walkUpSheared;
    std::shared_ptr<PictureList> walkDownSheared;
    std::shared_ptr<PictureList> walkRightSheared;
    std::shared_ptr<PictureList> eatUp;
    std::shared_ptr<PictureList> eatDown;
    std::shared_ptr<PictureList> eatRight;
    std::shared_ptr<PictureList> sleep;
};

}  // namespace tovinka::lib
