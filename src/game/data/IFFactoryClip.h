#pragma once

#include "interfaces/IFDisposable.h"

namespace tovinka::lib::delay {
class DelayProvider;
}

namespace tovinka::data {

class StandardFactory;

// The contract of a workshop's clips (a front and a back clip per step). The workshop drives them;
// only the first step's front clip reads the workshop back (its level and grade, for the rank icon).
class IFFactoryClip : public interfaces::IFDisposable {
public:
    // Binds the workshop and the field's delays, on which the clip runs its animations.
    virtual void setup(StandardFactory* factory, lib::delay::DelayProvider* delayProvider) = 0;
    // Shows the workshop's current state (the first step's front clip: grade and level).
    virtual void refresh() = 0;
    // One frame of the clip.
    virtual void playLoop() = 0;
    // A token goes in (the first step's back clip).
    virtual void entryAnimation() = 0;
    // The step's machine starts working.
    virtual void startProcessingAnimation() = 0;
};

}  // namespace tovinka::data
