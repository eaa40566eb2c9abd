#pragma once

namespace tovinka::lib {
class BitmapDataMaster;
}
namespace tovinka::data {
class AnimationDataMaster;
}
namespace tovinka::data::Master {
class SheepMaster;
}

namespace tovinka::scenes::MainGame::Field {

// What the field's sprites look their pictures and tables up in: the bitmap cache (which names pictures
// on first request), the animation tables and the sheep kinds. All three live for the whole run, longer
// than any sprite.
struct FieldSpriteMasters {
    lib::BitmapDataMaster& bitmaps;
    const data::AnimationDataMaster& animations;
    const data::Master::SheepMaster& sheep;
};

}  // namespace tovinka::scenes::MainGame::Field
