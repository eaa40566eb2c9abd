/*
 * Builds the clip's art and turns off mouse input for its children; setup ignores both of its
 * arguments.
 */
#include "scenes/MainGame/Field/WoolFactoryFront.h"

#include "platform/art/ArtLibrary.h"

namespace tovinka::scenes::MainGame::Field {

WoolFactoryFront::WoolFactoryFront() {
    platform::ArtLibrary::instance().buildInto(*this, "WoolFactoryFront");
    setMouseChildren(false);
}

void WoolFactoryFront::setup(data::WoolFactory*, lib::delay::DelayProvider*) {}

}  // namespace tovinka::scenes::MainGame::Field
