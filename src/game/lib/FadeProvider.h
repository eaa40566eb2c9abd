#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "interfaces/IFDisposable.h"
#include "platform/display/DisplayObject.h"

namespace tovinka::lib {

// Fades display objects in or out with a quadratic ease-out over a number of passes, then calls back.
// The owner calls playLoop once per frame. A fade of d passes changes the opacity in passes 1 to d
// and ends in pass d + 1.
class FadeProvider : public interfaces::IFDisposable {
public:
    FadeProvider();
    ~FadeProvider() override;
    FadeProvider(const FadeProvider&) = delete;
    FadeProvider& operator=(const FadeProvider&) = delete;

    // Shows the object at opacity 0 and fades it up to its full opacity; replaces a running fade of it.
    void fadeIn(const std::shared_ptr<platform::DisplayObject>& object, uint32_t duration = 10,
                std::function<void()> fadeInCompletionCallback = nullptr);
    // Fades the object from its full opacity to 0, then hides it and restores the opacity.
    void fadeOut(const std::shared_ptr<platform::DisplayObject>& object, uint32_t duration = 10,
                 std::function<void()> fadeOutCompletionCallback = nullptr);
    // One step of every running fade.
    void playLoop();
    // Drops every fade: objects stay where they are and no callback runs, even from inside one.
    void dispose() override;
    // The number of running fades.
    size_t count() const;

private:
    struct Fade {
        std::shared_ptr<platform::DisplayObject> object;  // null once the fade has ended or was replaced
        bool isFadeOut;
        uint32_t duration;
        uint32_t currentFrame;
        double originalAlpha;
        std::function<void()> func;
    };

    void start(const std::shared_ptr<platform::DisplayObject>& object, bool isFadeOut, uint32_t duration,
               std::function<void()> callback);

    std::vector<Fade> objects;
    // False once disposed or destroyed; a pass or a replacement keeps a copy to tell after a callback
    // whether its provider is still there.
    std::shared_ptr<bool> alive;
};

}  // namespace tovinka::lib
