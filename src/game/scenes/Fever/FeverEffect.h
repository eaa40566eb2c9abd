#pragma once

#include <memory>
#include <string>

#include "common/ClipCommon.h"

namespace tovinka::scenes::Fever {

// A one-shot effect clip of the fever that its pool hands out again once it has played to its
// "finished" label. A new one has not played yet, so it is not finished.
class FeverEffect : public common::ClipCommon {
public:
    // Plays the effect from its "start" label.
    void show();
    // The effect has played to its end.
    bool isFinished() const;

protected:
    // Builds the symbol; the clip with the labels is the effect itself unless a child is named.
    explicit FeverEffect(const std::string& symbol, const std::string& playingChild = "");
    // The child clip `name` of holder, or null.
    static std::shared_ptr<platform::MovieClip> clipIn(const platform::MovieClip* holder, const std::string& name);

private:
    platform::MovieClip* playing();
    const platform::MovieClip* playing() const;

    std::shared_ptr<platform::MovieClip> labelled;
    // The frames under the "finished" label: from it up to the next label or the end. Pools ask every
    // effect at every hand-out, so the answer is a frame comparison, not a label lookup.
    int finishedFrom = 0;
    int finishedUntil = -1;
};

}  // namespace tovinka::scenes::Fever
