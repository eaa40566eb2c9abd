/*
 * Holds back the news of an unlockable area until the screen is free, then plays it as a timed
 * sequence. facilityUnlockable stores the number, showWaiting tests it against popups and video
 * ads, and show moves the camera and queues the steps with the stage's delays.
 */
#include "scenes/MainGame/NewAreaAnnouncement.h"

#include "common/Services.h"
#include "data/Master/FacilityMaster.h"
#include "data/Master/Master.h"
#include "lib/SoundMaster.h"
#include "lib/delay/Delay.h"
#include "lib/delay/DelayProvider.h"
#include "platform/display/MovieClip.h"
#include "scenes/MainGame/FarmStage.h"
#include "system/AdManager.h"

namespace tovinka::scenes::MainGame {

NewAreaAnnouncement::NewAreaAnnouncement(const common::Services& services, FarmStage& stage,
                                         const std::shared_ptr<platform::MovieClip>& screen)
    : services(services), stage(stage), screen(screen) {}

void NewAreaAnnouncement::facilityUnlockable(uint32_t facilityNo) {
    // There is one waiting place, so a later area replaces an earlier one not yet announced.
    // Numbers from SOCKS_FACTORY up are dropped.
    if (facilityNo < data::Master::Master::SOCKS_FACTORY) waitingAreaNo = static_cast<int32_t>(facilityNo);
}

void NewAreaAnnouncement::showWaiting() {
    if (waitingAreaNo == -1 || stage.presenter().isShowingPopup()) return;
    if (services.ads.isPlayingVideoAd()) return;
    const auto areaNo = static_cast<uint32_t>(waitingAreaNo);
    waitingAreaNo = -1;
    show(areaNo);
}

void NewAreaAnnouncement::show(uint32_t areaNo) {
    // The camera moves even if there is no clip to play.
    stage.moveScreenToFacility(areaNo, 0);
    auto shown = screen;
    if (!shown) return;
    shown->setVisible(true);
    auto mc = shown->getChildAs<platform::MovieClip>("mc");
    auto image = mc ? mc->getChildAs<platform::MovieClip>("mainImage") : nullptr;
    const auto* facilities = services.master.facility.get();
    if (image && facilities) image->gotoAndStop(facilities->code(areaNo));
    // The delays add up: show at frame 10, sound at 25, hide at 65, invisible at 75. The clip
    // steps hold their own shared pointer, but the sound step uses this, so the announcement must
    // outlive it.
    auto first = std::make_shared<lib::delay::Delay>(NEW_AREA_SHOW_DELAY, [shown] { shown->gotoAndPlay("show"); });
    auto last = first->chain(NEW_AREA_SOUND_DELAY, [this] { services.sound.playSE("NEW_AREA"); })
                    ->chain(NEW_AREA_HIDE_DELAY, [shown] { shown->gotoAndPlay("hide"); })
                    ->chain(NEW_AREA_END_DELAY, [shown] { shown->setVisible(false); });
    stage.delays().add(last);
}

}  // namespace tovinka::scenes::MainGame
