#pragma once

#include "common/ClipCommon.h"

namespace tovinka::data {
class WoolFactory;
}
namespace tovinka::lib::delay {
class DelayProvider;
}

namespace tovinka::scenes::MainGame::Field {

// The wool factory's front clip: pure art. The pastures give the wool-factory model no front clip,
// so nothing binds or drives it; its operations exist for symmetry with the back and do nothing.
class WoolFactoryFront : public common::ClipCommon {
public:
    WoolFactoryFront();

    void setup(data::WoolFactory* factory, lib::delay::DelayProvider* delayProvider);
    void refresh() {}
    void playLoop() {}
    void startProcessingAnimation() {}
};

}  // namespace tovinka::scenes::MainGame::Field
