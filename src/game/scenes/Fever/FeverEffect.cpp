/*
 * Builds an effect clip from library art and tells when its animation has reached its finished
 * stretch. The constructor works out that frame range once, show starts the labelled clip, and
 * isFinished compares its current frame with the range.
 */
#include "scenes/Fever/FeverEffect.h"

#include <algorithm>

#include "platform/art/ArtLibrary.h"

namespace tovinka::scenes::Fever {

namespace {
constexpr const char* START = "start";
constexpr const char* FINISHED = "finished";
}  // namespace

FeverEffect::FeverEffect(const std::string& symbol, const std::string& playingChild) {
    platform::ArtLibrary::instance().buildInto(*this, symbol);
    // Has to follow buildInto, since the child is looked up among the clips built there.
    if (!playingChild.empty()) labelled = clipIn(this, playingChild);
    const platform::MovieClip* clip = playing();
    for (const auto& label : clip->labels()) {
        if (label.name == FINISHED) finishedFrom = label.frame;
    }
    if (finishedFrom > 0) {
        finishedUntil = clip->totalFrames();
        // With "finished" at frame 20, another label at 31 and 40 frames in all, the range is 20
        // to 30; without a later label it runs to 40.
        for (const auto& label : clip->labels()) {
            if (label.frame > finishedFrom) finishedUntil = std::min(finishedUntil, label.frame - 1);
        }
    }
    setMouseEnabled(false);
    setMouseChildren(false);
}

std::shared_ptr<platform::MovieClip> FeverEffect::clipIn(const platform::MovieClip* holder, const std::string& name) {
    return holder ? holder->getChildAs<platform::MovieClip>(name) : nullptr;
}

platform::MovieClip* FeverEffect::playing() {
    return labelled ? labelled.get() : this;
}

const platform::MovieClip* FeverEffect::playing() const {
    return labelled ? labelled.get() : this;
}

void FeverEffect::show() {
    playing()->gotoAndPlay(START);
}

bool FeverEffect::isFinished() const {
    const int frame = playing()->currentFrame();
    return frame >= finishedFrom && frame <= finishedUntil;
}

}  // namespace tovinka::scenes::Fever
