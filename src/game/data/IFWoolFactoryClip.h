#pragma once

#include "interfaces/IFDisposable.h"

namespace tovinka::lib::delay {
class DelayProvider;
}

namespace tovinka::data {

class Wool;
class WoolFactory;

// The contract of a wool factory's clips. The back clip holds the machine; when one processing cycle
// ends it asks the factory whether to keep running.
class IFWoolFactoryClip : public interfaces::IFDisposable {
public:
    // Binds the factory and the field's delays.
    virtual void setup(WoolFactory* factory, lib::delay::DelayProvider* delayProvider) = 0;
    // One frame of the machine.
    virtual void playLoop() = 0;
    // Plays one processing cycle whose ball shows the token's colour.
    virtual void startProcessingAnimation(const Wool& token) = 0;
};

}  // namespace tovinka::data
