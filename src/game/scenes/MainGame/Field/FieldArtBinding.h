#pragma once

#include <functional>

namespace tovinka {
class Pro;
}
namespace tovinka::platform {
class ArtLibrary;
}

namespace tovinka::scenes::MainGame::Field {

struct FieldSpriteMasters;

// Binds the field's art symbols to their classes, so that building a `Field` from the art makes every
// pasture, district, workshop, wool-factory, shed, tractor, landmark and button clip as its class.
class FieldArtBinding {
public:
    // What the bound classes are built with; read each time one is made, either may be missing.
    struct Context {
        const FieldSpriteMasters* masters = nullptr;
        const Pro* pro = nullptr;
    };

    static void bind(platform::ArtLibrary& library, std::function<Context()> context);
};

}  // namespace tovinka::scenes::MainGame::Field
