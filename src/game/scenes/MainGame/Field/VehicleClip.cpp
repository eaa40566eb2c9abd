/*
 * Fills the clip with the art that the symbol names, so one class serves different parts.
 */
#include "scenes/MainGame/Field/VehicleClip.h"

#include "platform/art/ArtLibrary.h"

namespace tovinka::scenes::MainGame::Field {

VehicleClip::VehicleClip(const std::string& symbol) {
    platform::ArtLibrary::instance().buildInto(*this, symbol);
}

}  // namespace tovinka::scenes::MainGame::Field
