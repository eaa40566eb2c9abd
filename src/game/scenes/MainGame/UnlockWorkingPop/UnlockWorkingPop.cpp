/*
 * Shows a short building animation for a facility and then closes itself. initialize picks the
 * still images, didAppear starts the timeline, the sound and the closing delay, and playLoop
 * counts that delay down, so the popup stays open if playLoop is not called.
 */
#include "scenes/MainGame/UnlockWorkingPop/UnlockWorkingPop.h"

#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "lib/delay/Delay.h"
#include "platform/art/ArtLibrary.h"

namespace tovinka::scenes::MainGame::UnlockWorkingPop {

UnlockWorkingPop::UnlockWorkingPop(const common::Services& services) : BasePopUp(services) {
    platform::ArtLibrary::instance().buildInto(*this, "UnlockWorkingPop");
}

void UnlockWorkingPop::initialize(uint32_t no, uint32_t level) {
    facilityNo = no;
    newLevel = level;
    // Before the child lookups, so that they find the children of the "init" frame.
    gotoAndStop("init");
    if (auto image = getChildAs<platform::MovieClip>("mainImage")) {
        const bool workshop = no >= data::Master::Master::SOCKS_FACTORY;
        // The level matters for pastures only; a workshop gets the same picture at every level.
        image->gotoAndStop(workshop ? "factory_unlock" : level == 1 ? "area_unlock" : "area_extend");
    }
    auto board = getChildAs<platform::MovieClip>("facilityNameBoard");
    auto name = board ? board->getChildAs<platform::MovieClip>("areaName") : nullptr;
    const auto* facilities = services->master.facility.get();
    if (name && facilities) name->gotoAndStop(facilities->code(no));
}

void UnlockWorkingPop::didAppear() {
    BasePopUp::didAppear();
    gotoAndPlay("start");
    playSE("UNLOCK_WORKING");
    // Started here and not in willAppear, so the time of the appearing transition is not taken
    // from the animation.
    delays.add(std::make_shared<lib::delay::Delay>(CLOSE_DELAY, [this] { close(); }));
}

void UnlockWorkingPop::playLoop() {
    BasePopUp::playLoop();
    delays.playLoop();
}

void UnlockWorkingPop::dispose() {
    delays.dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::MainGame::UnlockWorkingPop
