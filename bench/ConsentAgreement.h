#pragma once

// A new profile shows the consent dialog over every scene until the player agrees: screen benchmarks
// agree first, then check that it is gone.
#include "ConsentPop.h"
#include "Main.h"
#include "platform/display/MouseEvent.h"
#include "system/MainShori.h"
#include "system/MyOptIn.h"

namespace tovinka::bench {

inline bool consentShown(const Main& main) {
    const auto* optIn = main.mainShori ? main.mainShori->optIn.get() : nullptr;
    return optIn && optIn->concentPop && optIn->concentPop->isShown();
}

// Taps the dialog's agree button when it is shown.
inline void agreeToConsent(Main& main) {
    if (!consentShown(main)) return;
    const auto& agree = main.mainShori->optIn->concentPop->agreeButton();
    const platform::Point at = agree->localToGlobal({0, 0});
    platform::MouseEvent up(platform::MouseEvent::MOUSE_UP, at.x, at.y);
    agree->dispatchEvent(up);
}

}  // namespace tovinka::bench
