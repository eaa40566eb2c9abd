/*
 * Steers the level-up panel by the labels of its art. initialize() picks the level's frame,
 * willAppear() rewinds the clips, didAppear() starts the run-in with its delayed sounds, and
 * playLoop() watches the labels each frame to bring up the button and, after the run-out, to
 * close. A tap therefore only starts the run-out.
 */
#include "scenes/CaptureGame/LevelUpPop.h"

#include <algorithm>
#include <string>

#include "data/Master/CaptureMaster.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"
#include "platform/core/Log.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::CaptureGame {

LevelUpPop::LevelUpPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, "LevelUpPop");
    mc = Common::ArtPart::clip(this, "mc", logName());
    closeButton = Common::ArtPart::clip(mc.get(), "closeButton", logName());
    level = Common::ArtPart::clip(mc.get(), "level", logName());
    tapGuardLayer = getChildByName("tapGuardLayer");
    hideObject(tapGuardLayer.get());
    registerButtons({closeButton});
    services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
}

void LevelUpPop::initialize(uint32_t newLevel) {
    constexpr uint32_t top = data::Master::CaptureMaster::MAX_CAPTURE_LEVEL;
    // The level doubles as the frame number, so it has to stay in range: 0 shows frame 1 and 130
    // shows frame 100.
    const uint32_t shown = std::clamp(newLevel, 1u, top);
    if (shown != newLevel) {
        platform::Log::write(logName() + ": level " + std::to_string(newLevel) + " outside 1 to 100; shown as " +
                             std::to_string(shown));
    }
    level->gotoAndStop(static_cast<int>(shown));
    platform::Log::write("----------------------------------------");
    platform::Log::write(logName() + ": level " + std::to_string(newLevel));
    platform::Log::write("----------------------------------------");
}

void LevelUpPop::willAppear() {
    BasePopUp::willAppear();
    // The popup is reused, and playLoop() brings the button up only from "init", so a skipped
    // rewind would leave a second showing without a live button.
    gotoAndStop("init");
    mc->gotoAndStop("init");
    closeButton->gotoAndStop("init");
    playSE("LV_POP_1");
}

void LevelUpPop::didAppear() {
    BasePopUp::didAppear();
    disableButtons();
    gotoAndPlay("show");
    // Each wait counts from the step before it, so the sounds fall 18 + 13 = 31 and 31 + 20 = 51
    // frames in.
    auto mcShow = std::make_shared<lib::delay::Delay>(MC_SHOW_FRAMES, [this] { mc->gotoAndPlay("show"); });
    delays.add(mcShow->chain(LV_POP_2_FRAMES, [this] { playSE("LV_POP_2"); })->chain(LV_POP_3_FRAMES, [this] {
        playSE("LV_POP_3");
    }));
}

void LevelUpPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
    // Playing "show" takes the button off "init", so this runs once per showing.
    if (closeButton->currentLabel() == "init" && mc->currentLabel() == "showed") {
        closeButton->gotoAndPlay("show");
        enableButtons();
    }
    if (currentLabel() == "hidden") {
        // Leaving "hidden" first keeps the next frame from calling close() again.
        gotoAndStop("init");
        close();
    }
}

void LevelUpPop::tapCloseButton() {
    playSE("BUTTON");
    disableButtons();
    gotoAndPlay("hide");
}

void LevelUpPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureGame
