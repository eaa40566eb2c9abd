#include "lib/Loading.h"

#include "platform/art/ArtLibrary.h"
#include "platform/display/DisplayObjectContainer.h"

namespace tovinka::lib {

Loading::Loading() {
    platform::ArtLibrary::instance().buildInto(*this, SYMBOL);
    setup(getChildAs<platform::MovieClip>("_in"));
    auto atRest = [this] {
        stop();
        setVisible(false);
        setX(-3000);
    };
    addFrameScript(1, atRest);
    addFrameScript(2, [this] {
        setVisible(true);
        setX(320);
        setY(560);
    });
    // Held here until the controller has built the next scene, even if its frame step is late.
    addFrameScript(FRAME_CLOSED, [this] { stop(); });
    addFrameScript(FRAME_OPENED, [this] {
        stop();
        if (auto* p = parent()) p->removeChild(this);
    });
    atRest();
    changeToLoading();
}

}  // namespace tovinka::lib
