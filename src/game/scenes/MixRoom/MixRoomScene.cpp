/*
 * Runs the room where gathered sheep are mixed into one. build() swaps placeholder clips for live
 * objects and restores the stored machine; _start() opens the curtain and, after a first-time
 * tutorial, lets the caged sheep in. play_loop() then steps delays, popups and the machine, while
 * isSuspend holds back intake, walkers and ball. A mix runs from tapMixButton() through the
 * confirm panel, mixStart() and mixCompleted() to the result popup, whose close changes the scene.
 * After an intake or a return, forecast reckons the experience again before the gauge is drawn.
 */
#include "scenes/MixRoom/MixRoomScene.h"

#include <cassert>
#include <limits>

#include "Pro.h"
#include "data/FieldManager.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/Achievement/AchievementPop.h"
#include "scenes/CaptureGame/NewSheepPop.h"
#include "scenes/Common/Header.h"
#include "scenes/Common/SettingsPop.h"
#include "scenes/Common/Sheep.h"
#include "scenes/Common/SheepDetailPop/SheepDetailPop.h"
#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"
#include "scenes/Common/TutorialPop.h"
#include "scenes/MixRoom/MixLists.h"
#include "scenes/MixRoom/MixMotion.h"
#include "scenes/MixRoom/MixResultPop/MixResultPop.h"
#include "scenes/MixRoom/SheepBall.h"
#include "scenes/MixRoom/SheepRankMeter.h"
#include "scenes/MixRoom/SpiceObject.h"
#include "scenes/MixRoom/WoolObject.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/IFSceneChanger.h"
#include "utilities/RandomUtils.h"

namespace tovinka::scenes::MixRoom {

using lib::PopUp::PopUpType;
using platform::Log;
using platform::MovieClip;

namespace {

// Returns null for a missing holder as well as a missing child, so nested lookups can be chained
// without a check at each level.
std::shared_ptr<MovieClip> clipIn(const MovieClip* holder, const char* name) {
    return holder ? holder->getChildAs<MovieClip>(name) : nullptr;
}

// A clip absent from the artwork is skipped, which lets the callers animate optional parts freely.
void playLabel(const std::shared_ptr<MovieClip>& clip, const char* label) {
    if (clip) clip->gotoAndPlay(label);
}

void stopLabel(const std::shared_ptr<MovieClip>& clip, const char* label) {
    if (clip) clip->gotoAndStop(label);
}

}  // namespace

// forecast is handed lists, rules, the meter and the clips before build() has set them, so nothing
// may call forecast until build() has done so. The artwork has to be built first too, because
// build() finds its parts by name.
MixRoomScene::MixRoomScene(const common::Services& services)
    : BaseScene(services),
      popUpProvider(this),
      popups(popUpProvider, popLayer, [this] { enableFooterAd(true); }),
      rollOffer(services.pro, popups, TYPE, [this] { boosted(); }, [this] { return leaving; }),
      forecast(services.pro, services.master,
               {lists, rules, rankMeter, mixButton, canNotMixLabel, resultSheepIcon,
                [this](const char* child, const std::string& value) { setText(child, value); }}) {
    platform::ArtLibrary::instance().buildInto(*this, TYPE);
    build();
}

MixRoomScene::~MixRoomScene() = default;

// The order matters here: clips are looked up, then taps are registered on them, then the lists
// are tidied, and only then does forecast count and draw.
void MixRoomScene::build() {
    Pro& pro = services->pro;
    assert(services->master.sheep);
    const data::Master::SheepMaster& sheepKinds = *services->master.sheep;
    services->ads.setHouchiOn(true);
    services->ads.setChudanFukkiOn(true);
    enableFooterAd(true);
    header = std::make_shared<Common::Header>();
    header->setName("header");
    if (auto place = part("header")) {
        header->setX(place->x());
        header->setY(place->y());
        // Goes in at the placeholder's index before the placeholder is removed, so the header
        // keeps the same depth among its neighbours. The rank meter below is swapped in the same
        // way.
        addChildAt(header, getChildIndex(place.get()));
        removeChild(place.get());
    } else {
        addChild(header);
    }
    // The name plate tells which pasture the farm's camera shows; the room shows none.
    if (auto* plate = header->areaName()) plate->setVisible(false);
    backButton = part("backButton");
    footerAdFrame = part("footerAdFrame");
    curtain = part("curtain");
    cage = part("cage");
    returnSheepButton = part("returnSheepButton");
    mixButton = part("mixButton");
    mixRollRewardButton = part("mixRollRewardButton");
    machineFront = part("machineFront");
    windEffect = part("windEffect");
    resultSheepIcon = part("resultSheepIcon");
    mixConfirmPop = part("mixConfirmPop");
    // While the confirm panel shows, its dim keeps every tap from the room behind it.
    if (auto dim = clipIn(mixConfirmPop.get(), "dim")) dim->setModalCover(true);
    canNotMixLabel = part("canNotMixLabel");
    sheepLayer = part("sheepLayer");
    sheepBallMovableArea = clipIn(sheepLayer.get(), "sheepBallMovableArea");
    machineBack = part("machineBack");
    meterWool = part("meterWool");
    swipeLayer = part("swipeLayer");
    popLayer = part("popLayer");
    mixLightEffect = part("mixLightEffect");
    mixEffectSmoke1 = part("mixEffectSmoke1");
    mixEffectSmoke2 = part("mixEffectSmoke2");
    mixEffectResultSheep = part("mixEffectResultSheep");
    if (auto place = part("rankMeter")) {
        rankMeter = std::make_shared<SheepRankMeter>(pro, sheepKinds);
        rankMeter->setName("rankMeter");
        rankMeter->setX(place->x());
        rankMeter->setY(place->y());
        addChildAt(rankMeter, getChildIndex(place.get()));
        removeChild(place.get());
    }
    sheepBall = std::make_shared<SheepBall>(sheepKinds);
    sheepBall->setName("sheepBall");
    if (auto place = clipIn(sheepLayer.get(), "sheepBall")) {
        sheepBall->setX(place->x());
        sheepBall->setY(place->y());
        sheepLayer->removeChild(place.get());
    }
    // Added after its placeholder is gone, and on top of whatever the layer already holds. Without
    // a sheepLayer the ball still exists, so later calls on it need no null check.
    if (sheepLayer) sheepLayer->addChild(sheepBall);

    hideObject(swipeLayer.get());
    hideObject(sheepBallMovableArea.get());
    // These clips are pictures or hidden panels, and must not catch taps meant for what lies under
    // them. The confirm panel gets its taps back in tapMixConfirmPopButton's caller,
    // tapMixButton(), while it shows.
    for (const auto& still : {mixConfirmPop, canNotMixLabel, windEffect, mixLightEffect, mixEffectSmoke1,
                              mixEffectSmoke2, mixEffectResultSheep}) {
        disableTapObject(still.get());
    }
    sheepBall->disableTap();
    registerTaps();
    // A popup may have let a mission reward become receivable.
    popUpProvider.didDisappearCallback = [this](lib::PopUp::IFPopUp&) {
        if (!leaving) header->refreshAchievementButtonAttention();
    };

    rules = std::make_unique<MixRules>(sheepKinds);
    sheepLinks = std::make_unique<Common::SheepLinks>(Common::SheepLinks::of(*services));
    lists = std::make_unique<MixLists>(pro.sheepLists());
    // Unknown kinds are dropped before the counting and drawing below, which look kinds up by
    // number.
    lists->dropUnknownKinds();
    lists->applyEntryAllowance();

    topSheepNo = getTopSheepNo();
    header->refreshAchievementButtonAttention();
    forecast.countSheep();
    forecast.reckonExp();
    forecast.drawSheepCounter();
    forecast.drawMixButton();
    forecast.drawResultSheep();
    // The meter starts from totalExp, so this has to come after reckonExp().
    if (rankMeter) rankMeter->initialize(forecast.totalExp);
    forecast.drawRankMeter();

    // existsSheepBall mirrors whether the stored ball holds sheep. mixStart() reads it to decide
    // whether a first ball must be made.
    existsSheepBall = !pro.sheepLists().empty(SheepLists::Place::MixBall);
    if (existsSheepBall) {
        sheepBall->update(pro.sheepLists().records(SheepLists::Place::MixBall));
    } else {
        sheepBall->setVisible(false);
    }
    restoreMachinesSheep();
    if (windEffect) windEffect->setAlpha(MixMotion::WIND_REST);
    spiceOut(true, utilities::RandomUtils::range(1, SpiceObject::TYPES));
    spiceOut(false, utilities::RandomUtils::range(1, SpiceObject::TYPES));
    // The machine stays still until fallSheep() lifts this, after the curtain and a possible
    // tutorial.
    isSuspend = true;
}

// Connects the buttons and the swipe layer to their handlers. The handlers capture this scene,
// which is why dispose() removes the listeners before anything else is torn down.
void MixRoomScene::registerTaps() {
    auto& taps = services->clickManager;
    // Buttons missing from the artwork are skipped. The stored listener owns its copy of the
    // action; the reference to taps is used only while this method runs.
    const auto on = [&taps](const std::shared_ptr<MovieClip>& obj, std::function<void()> what) {
        if (obj) taps.addEventListener(obj, [what = std::move(what)](platform::MouseEvent&) { what(); });
    };
    on(backButton, [this] { tapBackButton(); });
    on(returnSheepButton, [this] { tapReturnSheepButton(); });
    on(mixButton, [this] { tapMixButton(); });
    on(mixRollRewardButton, [this] { tapMixRollRewardButton(); });
    on(resultSheepIcon, [this] { tapResultSheepIcon(); });
    on(header->recommendButton, [this] { tapRecommendButton(); });
    on(header->achievementButton, [this] { tapAchievementButton(); });
    on(header->menuButton, [this] { tapMenuButton(); });
    auto confirmMc = clipIn(mixConfirmPop.get(), "mc");
    on(clipIn(confirmMc.get(), "yesButton"), [this] { tapMixConfirmPopYesButton(); });
    on(clipIn(confirmMc.get(), "noButton"), [this] { tapMixConfirmPopNoButton(); });
    // Without a swipe layer the buttons still work, but the ball gets no swipes.
    if (!swipeLayer) return;
    taps.addEventListenerDown(swipeLayer, [this](platform::MouseEvent& e) { tapDownSwipeLayer(e); });
    taps.addEventListenerMove(swipeLayer, [this](platform::MouseEvent& e) { tapMoveSwipeLayer(e); });
    taps.addEventListenerUP(swipeLayer, [this](platform::MouseEvent& e) { tapUpSwipeLayer(e); });
    taps.addEventListenerOut(swipeLayer, [this](platform::MouseEvent& e) { tapOutSwipeLayer(e); });
}

// Spreads the controls to the screen's height and plays the opening. The shifts are relative, so a
// second call would move everything again: with adjY at 20, the header goes up by 20 and the back
// button down by 20.
void MixRoomScene::_start() {
    BaseScene::_start();
    const double adjY = services->adjY;
    for (platform::DisplayObject* up : {static_cast<platform::DisplayObject*>(header.get()),
                                        static_cast<platform::DisplayObject*>(returnSheepButton.get()),
                                        static_cast<platform::DisplayObject*>(mixRollRewardButton.get())}) {
        if (up) up->setY(up->y() - adjY);
    }
    for (const auto& down : {backButton, footerAdFrame}) {
        if (down) down->setY(down->y() + adjY);
    }
    services->sound.playBGM("BGM_MIX");
    auto chain = std::make_shared<lib::delay::Delay>(5, [this] { playLabel(curtain, "open"); });
    delays.add(chain->chain(13, [this] {
        // The opened curtain still lies over the room, so it must stop taking taps.
        if (curtain) disableTapObject(curtain.get());
        // With no sheep there is nothing to return or to boost, so both buttons stay away.
        if (forecast.totalSheepCount > 0) {
            showButtons(true);
            delays.newDelay(17, [this] { playLabel(clipIn(clipIn(mixRollRewardButton.get(), "mc").get(), "pop"), "show"); });
        }
        Pro& pro = services->pro;
        if (!pro.progress().isFinished(Tutorial::Mix)) {
            // Marked as finished before the popup opens, so the tutorial counts as seen however it
            // ends. The sheep wait for its close, which is why this branch returns early.
            pro.progress().finish(Tutorial::Mix);
            tutorialPop = std::make_shared<Common::TutorialPop>();
            tutorialPop->initialize(Common::TutorialPop::MIX);
            popups.show(tutorialPop, PopUpType::FADE_AND_UP_DOWN, {.closed = [this](Common::TutorialPop&) {
                        tutorialPop->dispose();
                        tutorialPop.reset();
                        fallSheep();
                    }});
            return;
        }
        fallSheep();
    }));
}

void MixRoomScene::showButtons(bool show) {
    playLabel(returnSheepButton, show ? "show" : "hide");
    playLabel(mixRollRewardButton, show ? "show" : "hide");
    // Hiding also resets the bubble, which _start() shows separately after the button has come in.
    if (!show) stopLabel(clipIn(clipIn(mixRollRewardButton.get(), "mc").get(), "pop"), "hidden");
}

// Lowers and opens the cage, then releases the machine. With an empty cage there is no animation:
// intake is marked finished and the machine runs at once.
void MixRoomScene::fallSheep() {
    const Pro& pro = services->pro;
    if (pro.sheepLists().empty(SheepLists::Place::Cage)) {
        isSuspend = false;
        addSheepToMachineFinished = true;
        return;
    }
    auto cageMc = clipIn(cage.get(), "mc");
    auto picture = clipIn(cageMc.get(), "sheepMc");
    const auto& caged = pro.sheepLists().records(SheepLists::Place::Cage);
    if (picture) {
        // The frame number equals the number of caged sheep. With three, frame 3 is shown and its
        // children sheep1 to sheep3 take the pictures of records 0 to 2.
        picture->gotoAndStop(static_cast<int>(caged.size()));
        for (size_t i = 0; i < caged.size(); ++i) {
            auto sheep = picture->getChildAs<MovieClip>("sheep" + std::to_string(i + 1));
            if (sheep) sheep->gotoAndStop(services->master.sheep->variety(caged[i].no));
        }
    }
    playLabel(cage, "down");
    auto chain = std::make_shared<lib::delay::Delay>(12, [this, cageMc] {
        playLabel(cageMc, "open");
        playSE("CAGE_OPEN");
    });
    delays.add(chain->chain(13, [this] {
        playLabel(cage, "up");
        // Lifting the suspension is what starts the intake, as play_loop() skips it until then.
        isSuspend = false;
    }));
}

// Steps the whole room by one frame. What stands above the isSuspend check runs even while the
// machine is held, and what stands below it is normal play.
void MixRoomScene::play_loop(platform::Event& event) {
    BaseScene::play_loop(event);
    // Delays must run during a suspension, because delayed steps are what end it after the cage
    // opens and what carry a mix forward.
    delays.playLoop();
    popUpProvider.playLoop();
    if (rankMeter) rankMeter->playLoop();
    header->playLoop();
    // The frame steps of the popups, in the room's fixed order.
    for (lib::PopUp::IFPopUp* pop : std::initializer_list<lib::PopUp::IFPopUp*>{
             achievementPop.get(), settingsPop.get(), returnListPop.get(), mixResultPop.get(), newSheepPop.get(),
             sheepDetailPop.get()}) {
        if (pop) pop->playLoop();
    }
    rollOffer.playLoop();
    if (tutorialPop) tutorialPop->playLoop();
    machinePlayLoop();
    // Comes before the isSuspend check because the suspension set by tapMixButton() is still on
    // when the mix starts.
    if (isStartedMix) moveObjectsToMachineCenterPlayLoop();
    // Counts up to WOOL_OUT_FRAMES and stays there, so a long pause cannot run the counter on.
    if (woolOutInterval < WOOL_OUT_FRAMES) ++woolOutInterval;
    woolMovePlayLoop();
    if (isSuspend) return;
    addSheepFromCageToMachinePlayLoop();
    spiceOutPlayLoop();
    spiceMovePlayLoop();
    sheepMovePlayLoop();
    moveSheepBallPlayLoop();
    sortSheepLayerObjectIndexPlayLoop();
    // Slow movement neither collides nor counts towards a roll; the speed has to be above the
    // threshold, not equal to it.
    if (speed > MixRules::ROLL_SPEED) {
        judgeSheepBallCollision();
        rollPlayLoop();
    }
    if (isSwiping) addPosToLocus();
}

// Moves one sheep at a time from the cage into the machine. The record is handed over in the lists
// and a walker is added to the scene in the same step, so the two stay matched.
void MixRoomScene::addSheepFromCageToMachinePlayLoop() {
    if (addSheepToMachineFinished) return;
    // With addSheepInterval at 3, the calls leave 2, then 1, and the third reaches 0 and lets a
    // sheep in.
    if (--addSheepInterval > 0) return;
    SheepLists& sheepLists = services->pro.sheepLists();
    if (sheepLists.empty(SheepLists::Place::Cage)) {
        addSheepToMachineFinished = true;
        return;
    }
    // The meter is held during the intake, since the experience is reckoned only once the last
    // sheep is in.
    if (rankMeter) rankMeter->suspendAutoIncrease();
    // Copied out first, because takeLast() removes the record that back() refers to.
    data::SheepData record = sheepLists.records(SheepLists::Place::Cage).back();
    sheepLists.takeLast(SheepLists::Place::Cage);
    addWalker(record.no, walkingSheepList.size(), true);
    sheepLists.add(SheepLists::Place::MixMachine, record);
    forecast.drawSheepCounter();
    playSE("COUNT_UP");
    if (!sheepLists.empty(SheepLists::Place::Cage)) {
        addSheepInterval = INTAKE_INTERVAL;
        return;
    }
    addSheepToMachineFinished = true;
    // The gauge, result and mix button are brought up to date once for the whole intake. The meter
    // resumes only after it has its new value.
    delays.newDelay(INTAKE_SETTLE, [this] {
        forecast.reckonExp();
        forecast.drawRankMeter();
        forecast.drawResultSheep();
        forecast.drawMixButton();
        if (rankMeter) rankMeter->resumeAutoIncrease();
        playSE("GAUGE_UP");
        isSuspend = false;
    });
}

// rollCounter decides from the speed when a roll is complete. Most of the work is skipped until
// then; a completed roll adds one to the player's count and changes the forecast.
void MixRoomScene::rollPlayLoop() {
    if (!rollCounter.step(speed)) return;
    services->pro.captures().addMixRolls(1);
    forecast.reckonExp();
    forecast.drawRankMeter();
    forecast.drawResultSheep();
}

void MixRoomScene::tapBackButton() {
    if (!isReady()) return;
    playSE("BUTTON");
    // Set before the scene change, so that taps and late callbacks which check leaving do nothing
    // from here on.
    leaving = true;
    services->scenes.toScene("GameScene");
}

void MixRoomScene::tapReturnSheepButton() {
    if (!isReady()) return;
    playSE("BUTTON");
    if (!returnListPop) returnListPop = std::make_shared<Common::SheepMoveListPop::SheepMoveListPop>();
    // The popup is reused, so its content is prepared again for each opening.
    returnListPop->initializeForMix();
    returnListPop->tapMoveButtonCallback = [this](const std::vector<std::vector<uint32_t>>& rows) {
        tapSheepReturnExecuteCallback(rows);
    };
    popups.show(returnListPop, PopUpType::FADE_AND_UP_DOWN_QUICK,
            {.closed = [this](Common::SheepMoveListPop::SheepMoveListPop&) { returnListPopClosed(); }});
}

// Takes the chosen sheep out of the machine and puts them back in the field. In a row, element 0
// is the kind and element 4 the number to return; shorter rows and numbers below 1 are skipped.
// The gauge is not drawn here but in returnListPopClosed().
void MixRoomScene::tapSheepReturnExecuteCallback(const std::vector<std::vector<uint32_t>>& rows) {
    const Pro& pro = services->pro;
    data::FieldManager* field = services->gameManager.fieldManager.get();
    if (!lists) return;
    // A sheep is accepted only when the field really takes it. Without a field every one is
    // refused.
    const auto accept = [field](uint32_t kind) { return field && field->addSheep(kind, true) != nullptr; };
    for (const auto& row : rows) {
        if (row.size() < 5 || row[4] < 1) continue;
        const uint32_t kind = row[0];
        uint32_t left = lists->returnSheep(kind, row[4], accept);
        // A merged walker still fading is no longer in the machine: only live walkers go.
        for (size_t i = 0; i < walkingSheepList.size() && left > 0;) {
            if (walkingSheepList[i]->no != kind || walkingSheepList[i]->isJoinedBall) {
                ++i;
                continue;
            }
            // The index stays put after a removal, so the walker now in that slot is checked as
            // well. With walkers of kinds 3, 5, 3 and two of kind 3 to go, index 0 is removed, 5
            // is passed over and the last 3 is removed.
            removeSheepFromWalkingSheepList(i);
            --left;
        }
    }
    // The return may have taken sheep out of the ball, so it is redrawn from the list, or hidden
    // when none are left.
    if (!pro.sheepLists().empty(SheepLists::Place::MixBall)) {
        sheepBall->update(pro.sheepLists().records(SheepLists::Place::MixBall));
    } else {
        existsSheepBall = false;
        sheepBall->setVisible(false);
    }
    forecast.countSheep();
    forecast.reckonExp();
    forecast.drawSheepCounter();
    forecast.drawMixButton();
    topSheepNo = getTopSheepNo();
}

// A mix needs at least two sheep. The room is suspended while the question stands, so walkers and
// ball do not move on behind the panel.
void MixRoomScene::tapMixButton() {
    if (!isReady() || forecast.totalSheepCount < 2 || !rules) return;
    isSuspend = true;
    // The rules compare the best kind going in with the forecast result; a warning changes both
    // the sound and the panel's text frame.
    const bool warning = MixRules::isWarning(topSheepNo, forecast.resultSheepNo);
    playSE(warning ? "ERROR" : "BUTTON");
    stopLabel(clipIn(mixConfirmPop.get(), "mc"), warning ? "warning" : "confirm");
    playLabel(mixConfirmPop, "show");
    enableTapObject(mixConfirmPop.get());
    confirmShown = true;
}

void MixRoomScene::tapMixConfirmPopYesButton() {
    if (!confirmShown || leaving) return;
    // Cleared first, so a second tap on either button while the panel hides is ignored. isSuspend
    // is left set here, unlike in the No handler, because the mix follows.
    confirmShown = false;
    playSE("BUTTON");
    playLabel(mixConfirmPop, "hide");
    disableTapObject(mixConfirmPop.get());
    delays.newDelay(3, [this] { mixStart(); });
}

void MixRoomScene::tapMixConfirmPopNoButton() {
    if (!confirmShown || leaving) return;
    confirmShown = false;
    playSE("CANCEL");
    playLabel(mixConfirmPop, "hide");
    disableTapObject(mixConfirmPop.get());
    isSuspend = false;
}

// Starts the mix and its timed show. Nothing is taken from the lists yet; that happens in
// mixCompleted() at the end of the chain.
void MixRoomScene::mixStart() {
    Pro& pro = services->pro;
    pro.recordMix();
    pro.adState().record(AdMoment::Mixed);
    playSE("MIX_BUTTON");
    playSE("MIX_START");
    auto lever = clipIn(machineFront.get(), "lever");
    auto alpaca = clipIn(machineFront.get(), "veradi");
    stopLabel(mixButton, "on");
    stopLabel(lever, "on");
    playLabel(alpaca, "left");
    delays.newDelay(5, [this, lever, alpaca] {
        stopLabel(mixButton, "off");
        stopLabel(lever, "off");
        playLabel(alpaca, "stay");
    });
    // The machine may hold walkers only, and the animation needs a ball to draw them to.
    if (!existsSheepBall) generateFirstSheepBall(0, 0);
    // Makes play_loop() pull the objects to the centre until the first delay of the chain clears
    // it again.
    isStartedMix = true;
    if (resultSheepIcon) resultSheepIcon->setVisible(false);
    auto resultMc = clipIn(mixEffectResultSheep.get(), "mc");
    // The picture is set before the effect shows it, from the same forecast number that
    // mixCompleted() later records.
    stopLabel(clipIn(resultMc.get(), "sheep"), services->master.sheep->variety(forecast.resultSheepNo).c_str());
    playLabel(mixLightEffect, "show");
    playLabel(mixEffectSmoke1, "show");
    // The chain runs in three steps: after 50 the second smoke covers the ball as it is hidden, 14
    // later the effects are reset and the new sheep appears, and 40 after that the result is
    // recorded.
    auto chain = std::make_shared<lib::delay::Delay>(50, [this] {
        playLabel(mixEffectSmoke2, "show");
        sheepBall->setVisible(false);
        isStartedMix = false;
    });
    delays.add(chain->chain(14, [this, resultMc] {
                         for (const auto& effect : {mixLightEffect, mixEffectSmoke1, mixEffectSmoke2}) {
                             stopLabel(effect, "init");
                         }
                         playLabel(mixEffectResultSheep, "show");
                         playLabel(clipIn(resultMc.get(), "light"), "show");
                     })
                    ->chain(40, [this] { mixCompleted(); }));
}

// Records the new sheep, prepares its popups, empties the machine and saves. The save comes last
// so that the new sheep, the emptied lists and the reset rolls are stored together.
void MixRoomScene::mixCompleted() {
    Pro& pro = services->pro;
    // Must be read before the count is raised below, or no kind would ever be new.
    isNewSheep = pro.capturedTotalSheepCountBy(forecast.resultSheepNo) == 0;
    pro.addCapturedSheepCount(forecast.resultSheepNo, 1);
    mixResultPop = std::make_shared<MixResultPop::MixResultPop>(*services);
    // The popup takes its copy of the ball's sheep now, because the list is cleared further down.
    mixResultPop->initialize(forecast.resultSheepNo, pro.sheepLists().records(SheepLists::Place::MixBall));
    mixResultPop->setX(RESULT_POP_X);
    mixResultPop->setY(RESULT_POP_Y);
    Log::write(logName() + ": mixed " + std::to_string(pro.sheepLists().size(SheepLists::Place::MixBall) + pro.sheepLists().size(SheepLists::Place::MixMachine)) +
               " sheep into kind " + std::to_string(forecast.resultSheepNo) + (isNewSheep ? " (new)" : ""));
    if (isNewSheep) {
        pro.sheepLists().add(SheepLists::Arrival::NewKind, forecast.resultSheepNo);
        newSheepPop = std::make_shared<CaptureGame::NewSheepPop>(*services);
        newSheepPop->initialize(forecast.resultSheepNo);
        // A new kind is announced first, and the result popup follows when that announcement
        // closes. For a known kind the result is shown directly.
        popups.show(newSheepPop, PopUpType::FADE_AND_UP_DOWN_QUICK, {.closed = [this](CaptureGame::NewSheepPop&) {
                    if (mixResultPop) showMixResultPop();
                }});
    } else {
        pro.sheepLists().add(SheepLists::Arrival::MixedKind, forecast.resultSheepNo);
        showMixResultPop();
    }
    pro.sheepLists().clear(SheepLists::Place::MixBall);
    pro.sheepLists().clear(SheepLists::Place::MixMachine);
    // Rolls belong to one mix, so the next one starts from zero.
    pro.captures().setMixRollCount(0);
    pro.saveData();
}

void MixRoomScene::tapMixRollRewardButton() {
    if (!isReady()) return;
    playSE("BUTTON");
    rollOffer.offer();
}

void MixRoomScene::tapResultSheepIcon() {
    // Details are shown only for a kind the player has had before; the forecast icon of an unknown
    // kind does not react.
    if (leaving || services->pro.capturedTotalSheepCountBy(forecast.resultSheepNo) == 0) return;
    playSE("BUTTON");
    if (!sheepDetailPop) sheepDetailPop = std::make_shared<Common::SheepDetailPop::SheepDetailPop>();
    sheepDetailPop->initialize(forecast.resultSheepNo);
    popups.show(sheepDetailPop, PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void MixRoomScene::tapRecommendButton() {
    if (leaving) return;
    playSE("BUTTON");
    services->ads._start_jishaWall();
}

void MixRoomScene::tapAchievementButton() {
    if (leaving) return;
    playSE("BUTTON");
    if (!achievementPop) achievementPop = std::make_shared<Achievement::AchievementPop>(*services);
    achievementPop->initialize();
    popups.show(achievementPop, PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void MixRoomScene::tapMenuButton() {
    if (leaving) return;
    playSE("BUTTON");
    if (!settingsPop) settingsPop = std::make_shared<Common::SettingsPop>();
    settingsPop->initialize();
    popups.show(settingsPop, PopUpType::FADE_AND_UP_DOWN_QUICK);
}

// The footer ad is switched off as the popup appears, and the close leads out of the room.
void MixRoomScene::showMixResultPop() {
    popups.show(mixResultPop, PopUpType::FADE_AND_UP_DOWN_QUICK,
            {.appearing = [this](MixResultPop::MixResultPop&) { enableFooterAd(false); },
             .closed = [this](MixResultPop::MixResultPop&) { mixResultPopClosed(); }});
}

// The tap callback has already reckoned the new values. Drawing them now lets the gauge drop where
// the player can see it, and only if sheep were really sent back.
void MixRoomScene::returnListPopClosed() {
    if (returnListPop->isExecuted) {
        playSE("GAUGE_DOWN");
        forecast.drawRankMeter();
        forecast.drawResultSheep();
    }
    // Checked on every close, as an empty machine has no use for either button.
    if (forecast.totalSheepCount == 0) showButtons(false);
}

void MixRoomScene::mixResultPopClosed() {
    mixResultPop->dispose();
    mixResultPop.reset();
    leaving = true;
    services->sound.stopFadeBGM();
    services->scenes.toScene("GameScene");
}

// Runs when the boost's result popup closes. The rolls are already in the player's count, so
// reckoning again is enough to pick them up.
void MixRoomScene::boosted() {
    forecast.reckonExp();
    forecast.drawRankMeter();
    forecast.drawResultSheep();
    playSE("GAUGE_UP");
}

uint32_t MixRoomScene::getTopSheepNo() const {
    // Gives 0 as long as the lists have not been made.
    return lists ? lists->topSheepNo() : 0;
}

void MixRoomScene::setText(const char* child, const std::string& value) {
    auto field = getChildAs<platform::TextField>(child);
    // A name missing from the artwork is logged and otherwise ignored, so the rest of the room
    // still draws.
    if (!field) {
        Log::write(logName() + ": no text field " + child);
        return;
    }
    field->setText(value);
}

void MixRoomScene::_remove() {
    // The callback is held by the player state, not by the scene, so it is cleared when the scene
    // is removed.
    services->pro.charges().setAmiChargeCallback(nullptr);
    BaseScene::_remove();
}

void MixRoomScene::dispose() {
    // Set first, so that popup callbacks running during the teardown see the room as left and do
    // not touch the header or grant a late reward.
    leaving = true;
    services->clickManager.removeEventListenerAll(this);
    // Pending delays capture this scene and its clips, so they are dropped before the objects they
    // would use.
    delays.dispose();
    popUpProvider.dispose();
    // Popups are made on demand, so the ones never opened are null.
    for (const auto& pop : std::initializer_list<std::shared_ptr<common::ClipCommon>>{
             achievementPop, settingsPop, returnListPop, mixResultPop, newSheepPop, sheepDetailPop}) {
        if (pop) pop->dispose();
    }
    rollOffer.dispose();
    if (tutorialPop) tutorialPop->dispose();
    if (rankMeter) rankMeter->dispose();
    if (sheepBall) sheepBall->dispose();
    header->dispose();
    for (const auto& spice : rollingSpiceObjectList) spice->dispose();
    for (const auto& wool : woolObjectList) wool->dispose();
    for (const auto& sheep : walkingSheepList) sheep->dispose();
    BaseScene::dispose();
}

}  // namespace tovinka::scenes::MixRoom
