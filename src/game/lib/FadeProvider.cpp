/*
 * Keeps a list of running fades and moves each one a step further on every playLoop pass. Both
 * public fades go through start(), which appends an entry holding the opacity to return to;
 * playLoop() works on those entries and erases the finished ones at the end of the pass. Callbacks
 * may start fades, dispose the provider or destroy it, so an entry is emptied before its callback
 * runs, and the shared alive flag is read again afterwards.
 */
#include "lib/FadeProvider.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "utilities/EasingUtils.h"

namespace tovinka::lib {

FadeProvider::FadeProvider() : alive(std::make_shared<bool>(true)) {}

// A pass that is still on the stack holds its own pointer to this flag, so it can see the change
// after the members are gone.
FadeProvider::~FadeProvider() {
    *alive = false;
}

void FadeProvider::fadeIn(const std::shared_ptr<platform::DisplayObject>& object, uint32_t duration,
                          std::function<void()> fadeInCompletionCallback) {
    start(object, false, duration, std::move(fadeInCompletionCallback));
}

void FadeProvider::fadeOut(const std::shared_ptr<platform::DisplayObject>& object, uint32_t duration,
                           std::function<void()> fadeOutCompletionCallback) {
    start(object, true, duration, std::move(fadeOutCompletionCallback));
}

void FadeProvider::start(const std::shared_ptr<platform::DisplayObject>& object, bool isFadeOut,
                         uint32_t duration, std::function<void()> callback) {
    const char* operation = isFadeOut ? "FadeProvider.fadeOut()" : "FadeProvider.fadeIn()";
    // After dispose() a new fade is refused: the object is not touched and its callback does not
    // run.
    if (!*alive) {
        platform::Log::write(std::string(operation) + ": already disposed, skipped");
        return;
    }
    if (!object) {
        platform::Log::write(std::string(operation) + ": no object, skipped");
        return;
    }

    // The opacity to return to. For an object already fading it comes from the old entry, since
    // the current alpha is only a point on the way: an object of 0.8 caught at 0.3 still ends at
    // 0.8.
    double fullAlpha = object->alpha();
    auto running =
        std::find_if(objects.begin(), objects.end(), [&](const Fade& f) { return f.object == object; });
    if (running != objects.end()) {
        // The replaced fade ends here: its entry is marked dead (removed at the end of the next pass,
        // so a pass in progress keeps its indexes) and its callback runs at once.
        fullAlpha = running->originalAlpha;
        running->object.reset();
        std::function<void()> replaced = std::move(running->func);
        running->func = nullptr;
        if (replaced) {
            const std::shared_ptr<bool> live = alive;
            replaced();
            if (!*live) return;
        }
    }

    objects.push_back(Fade{object, isFadeOut, duration, 0, fullAlpha, std::move(callback)});
    // Must follow the reading of the alpha above, or the fade would take 0 as its full opacity.
    if (!isFadeOut) object->setAlpha(0);
    object->setVisible(true);
}

void FadeProvider::playLoop() {
    if (!*alive || objects.empty()) return;
    const std::shared_ptr<bool> live = alive;

    // By index, the length read at every step: a fade started by a callback takes its first step in
    // this same pass. No reference into the list is kept across a callback.
    for (size_t k = 0; k < objects.size(); ++k) {
        Fade& fade = objects[k];
        if (!fade.object) continue;
        // With duration 10, passes 1 to 10 step the opacity and pass 11 ends the fade. A duration
        // of 0 ends in its first pass and never reaches the easing.
        if (fade.currentFrame >= fade.duration) {
            // Emptying the entry before the callback lets that callback start a new fade of the
            // same object without finding this one as still running.
            const std::shared_ptr<platform::DisplayObject> object = std::move(fade.object);
            fade.object = nullptr;
            if (fade.isFadeOut) object->setVisible(false);
            // A faded-out object gets its opacity back while hidden, so a later fadeIn reads the
            // right target.
            object->setAlpha(fade.originalAlpha);
            std::function<void()> callback = std::move(fade.func);
            fade.func = nullptr;
            if (callback) {
                callback();
                if (!*live) return;
            }
            continue;
        }
        ++fade.currentFrame;
        const double shown = utilities::EasingUtils::easeOut(
            fade.currentFrame, 0, fade.originalAlpha, fade.duration, utilities::EasingUtils::QUADRATIC);
        fade.object->setAlpha(fade.isFadeOut ? fade.originalAlpha - shown : shown);
    }

    std::erase_if(objects, [](const Fade& f) { return !f.object; });
}

void FadeProvider::dispose() {
    *alive = false;
    // When called from a callback inside playLoop(), the pass sees the flag and returns without
    // touching the emptied list.
    objects.clear();
    objects.shrink_to_fit();
}

// Skips ended or replaced entries that wait for the end of the pass to be erased.
size_t FadeProvider::count() const {
    return static_cast<size_t>(
        std::count_if(objects.begin(), objects.end(), [](const Fade& f) { return f.object; }));
}

}  // namespace tovinka::lib
