/*
 * Runs the missions popup: lists the rows, grants a reward on a tap and announces it in a second
 * popup. initialize builds the list from the player's state, a row's callback leads to receive,
 * and receive grants, records and then shows ReceivedPop through popUpProvider. Once that has
 * appeared, didAppearCallback calls makeList again, and the fresh rows read the new record.
 * playLoop has to run for the popups and the scroll to move.
 */
#include "scenes/Achievement/AchievementPop.h"

#include <algorithm>
#include <cassert>

#include "Pro.h"
#include "data/Master/Master.h"
#include "data/MissionReward.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "scenes/Achievement/AchievementRows.h"
#include "scenes/Achievement/AchievementListContent.h"
#include "scenes/Achievement/ReceivedPop.h"
#include "scenes/Achievement/ScrollContainer.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Achievement {

using platform::Log;

// popUpProvider is built from popUpLayer's pointer, which works because the header declares
// popUpLayer first.
AchievementPop::AchievementPop(const common::Services& services)
    : BasePopUp(services), popUpLayer(std::make_shared<platform::MovieClip>()), popUpProvider(popUpLayer.get()) {
    assert(services.master.achievement);
    platform::ArtLibrary::instance().buildInto(*this, "AchievementPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    closeButton = getChildAs<platform::MovieClip>("closeButton");
    scrollContainer = std::make_shared<ScrollContainer>();
    // The list takes the place the art keeps for it.
    if (auto place = getChildByName("scrollContainer")) {
        scrollContainer->setX(place->x());
        scrollContainer->setY(place->y());
        // Goes in at the placeholder's own index before that is removed, so the list keeps its
        // depth and the index can still be found.
        addChildAt(scrollContainer, getChildIndex(place.get()));
        removeChild(place.get());
    } else {
        Log::write(logName() + ": no place for the list in the art");
        addChild(scrollContainer);
    }
    scrollContainer->setName("scrollContainer");
    // Reads the position set above, so the two steps must stay in this order; at x 320 the layer
    // sits at -320.
    popUpLayer->setX(-x());
    popUpLayer->setY(-y());
    // Added after the list, so that it is drawn over it.
    addChild(popUpLayer);
    popUpProvider.didAppearCallback = [this](lib::PopUp::IFPopUp&) { makeList(); };
    registerButtons({closeButton});
    if (closeButton) {
        services.clickManager.addEventListener(closeButton, [this](platform::MouseEvent&) {
            // The received popup covers only its panel: closing under it would leave it up for the next
            // opening, its own close not yet run.
            if (popUpProvider.isShowingPopup()) {
                Log::write(logName() + ": the received popup shows; it closes first");
                return;
            }
            playSE("CANCEL");
            close();
        });
    }
}

AchievementPop::~AchievementPop() = default;

void AchievementPop::initialize() {
    makeList();
    scrollContainer->resetScrollPosition();
}

void AchievementPop::makeList() {
    // Disposes the old rows, so a row pointer kept from before is of no use after this.
    scrollContainer->resetContents();
    for (const AchievementRows::Row& row : AchievementRows::build(services->pro, *services->master.achievement)) {
        auto content = std::make_shared<AchievementListContent>(services->clickManager, services->sound);
        content->initialize(row.no, row.achievementType, row.genre, row.total, row.current, row.rewardType,
                            row.rewardNum, row.isReceived);
        content->tapReceiveButtonCallback = [this](const std::string& type, int32_t no, const std::string& reward,
                                                   double num) { receive(type, no, reward, num); };
        scrollContainer->contents.push_back(std::move(content));
    }
    scrollContainer->makeList();
}

void AchievementPop::receive(const std::string& achievementType, int32_t no, const std::string& rewardType,
                             double rewardNum) {
    Pro& pro = services->pro;
    const auto& received = achievementType == "daily" ? pro.missions().todayDailyReceivedNos() : pro.missions().achievementReceivedNos();
    // A negative number is turned away before the cast, which would make -1 into 4294967295 and
    // find no match. Dailies and achievements have separate records, so the same number in the
    // other one does not block.
    if (no < 0 || std::find(received.begin(), received.end(), static_cast<uint32_t>(no)) != received.end()) {
        Log::write(logName() + ": " + achievementType + " " + std::to_string(no) +
                   " is already received; nothing is granted");
        return;
    }
    // A code that grants nothing is logged, and the row is still recorded and shown.
    if (!data::MissionReward::grant(pro, rewardType, rewardNum)) {
        Log::write(logName() + ": reward code \"" + rewardType + "\" grants nothing");
    }
    pro.recordReceivedAchievement(achievementType, no);
    Log::write(logName() + ": received " + achievementType + " " + std::to_string(no) + ", " + rewardType + " " +
               std::to_string(rewardNum));
    // Made at the first reward, null until then, and reused; initialize refills it for the next
    // one.
    if (!receivedPop_) receivedPop_ = std::make_shared<ReceivedPop>(*services);
    receivedPop_->initialize(rewardType, rewardNum);
    popUpProvider.show(receivedPop_, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void AchievementPop::playLoop() {
    BasePopUp::playLoop();
    popUpProvider.playLoop();
    scrollContainer->playLoop();
    if (receivedPop_) receivedPop_->playLoop();
}

void AchievementPop::dispose() {
    services->clickManager.removeEventListenerAll(this);
    popUpProvider.dispose();
    if (receivedPop_) receivedPop_->dispose();
    scrollContainer->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Achievement
