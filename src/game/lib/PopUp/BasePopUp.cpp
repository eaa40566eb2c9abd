/*
 * Tracks a popup's showing and close flags and switches its buttons at each lifecycle step.
 */
#include "lib/PopUp/BasePopUp.h"

#include "platform/core/Log.h"

namespace tovinka::lib::PopUp {

using platform::Log;

void BasePopUp::willAppear() {
    Log::write(logName() + ".willAppear()");
    showing = true;
    // A request left from before this showing would otherwise close the popup as soon as it came
    // to rest.
    needClose = false;
    disableButtons();
}

void BasePopUp::didAppear() {
    Log::write(logName() + ".didAppear()");
    enableButtons();
}

void BasePopUp::willDisappear() {
    Log::write(logName() + ".willDisappear()");
    disableButtons();
}

void BasePopUp::didDisappear() {
    Log::write(logName() + ".didDisappear()");
    showing = false;
    needClose = false;
}

void BasePopUp::close() {
    Log::write(logName() + ".close()");
    disableButtons();
    // Only a flag is raised; the owner polls shouldClose and starts the hiding.
    needClose = true;
}

}  // namespace tovinka::lib::PopUp
