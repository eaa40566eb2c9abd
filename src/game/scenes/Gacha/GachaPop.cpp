/*
 * Carries a capsule pull from the tap to its end. tapWumbButton checks the stock, gacha spends the
 * pull, draws and saves, and a chain of frame delays then runs openCapsule, the landmark popup if
 * there is one, and endPull. dropItem and dropDecoNo carry the result across those delayed steps,
 * while isPlayingAnimation keeps other taps out. The view is rebuilt from the player state by
 * refresh, and child popups are made when first needed and stepped from playLoop.
 */
#include "scenes/Gacha/GachaPop.h"

#include "Pro.h"
#include "data/GameManager.h"
#include "data/Master/Master.h"
#include "lib/PopUp/PopUpType.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardErrorPop.h"
#include "scenes/Common/RewardPop.h"
#include "scenes/Common/RewardResultPop.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Gacha/DecorationIcon.h"
#include "scenes/Gacha/DecorationListPop/DecorationListPop.h"
#include "scenes/Gacha/DuplicateDecorationPop.h"
#include "scenes/Gacha/NewDecorationPop.h"
#include "system/MyClickManager.h"
#include "utilities/RandomUtils.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::Gacha {

using Common::RewardPop;
using lib::PopUp::PopUpType;
using platform::Log;
using platform::MovieClip;

namespace {

// Lightness of the next landmark's picture while it cannot be won yet.
constexpr double LOCKED_ICON_LIGHTNESS = -0.6;

}  // namespace

// popUpLayer must stay declared before popUpProvider in the class: members are initialised in that
// order, and the provider takes the layer's raw pointer.
GachaPop::GachaPop(const common::Services& services)
    : BasePopUp(services),
      popUpLayer(std::make_shared<MovieClip>()),
      popUpProvider(popUpLayer.get()) {
    platform::ArtLibrary::instance().buildInto(*this, "GachaPop");
    setX(platform::Stage::DESIGN_WIDTH / 2.0);
    setY(platform::Stage::DESIGN_HEIGHT / 2.0);
    // Undoes this popup's own offset, so that the layer's origin is the stage's top left: a popup
    // at x = 320 needs a layer at x = -320.
    popUpLayer->setX(-x());
    popUpLayer->setY(-y());
    addChild(popUpLayer);
    background = getChildAs<MovieClip>("background");
    title = getChildAs<MovieClip>("title");
    list = getChildAs<MovieClip>("list");
    mainImage = getChildAs<MovieClip>("mainImage");
    wumbButton = getChildAs<MovieClip>("wumbButton");
    decorationButton = getChildAs<MovieClip>("decorationButton");
    closeButton = getChildAs<MovieClip>("closeButton");
    normalButton = GachaTab(getChildAs<MovieClip>("normalButton"), logName());
    goldButton = GachaTab(getChildAs<MovieClip>("goldButton"), logName());
    registerButtons({closeButton, wumbButton, normalButton.clip(), goldButton.clip(), decorationButton});
    auto& taps = services.clickManager;
    // The handlers hold a bare this, so dispose has to remove them before the popup goes away.
    taps.addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
    taps.addEventListener(wumbButton, [this](platform::MouseEvent&) { tapWumbButton(); });
    taps.addEventListener(normalButton.clip(), [this](platform::MouseEvent&) { tapNormalButton(); });
    taps.addEventListener(goldButton.clip(), [this](platform::MouseEvent&) { tapGoldButton(); });
    taps.addEventListener(decorationButton, [this](platform::MouseEvent&) { tapDecorationButton(); });
}

GachaPop::~GachaPop() = default;

GachaDrop GachaPop::decideDropItem(Pro& pro, data::DebugManager& debug, bool isGold) {
    const int32_t r = utilities::RandomUtils::range(GachaDraw::DRAW_MIN, GachaDraw::DRAW_MAX);
    return GachaDraw::decide(pro, &debug, isGold, r);
}

void GachaPop::willAppear() {
    BasePopUp::willAppear();
    // The flag pairs each registration with one removal, whether that comes from willDisappear or
    // from dispose, and a repeated willAppear does not register twice.
    if (!registered) {
        services->gameManager.addEverySecCallbacks(this);
        services->pro.addNormalGachaStateChangedCallbacks(this);
        registered = true;
    }
    // Cleared for each showing, since the owner reads it after closing and would otherwise see a
    // landmark from an earlier showing. dropDecoNo is not cleared and keeps its last value.
    isDropNewDeco = false;
    refresh();
}

void GachaPop::didAppear() {
    BasePopUp::didAppear();
    // The lock on the golden machine has three parts that belong together: taps are disabled here,
    // refresh draws the lock, and tapGoldButton checks the tutorial again.
    if (!services->pro.progress().isFinished(Tutorial::Gacha)) disableTapObject(goldButton.clip().get());
}

void GachaPop::willDisappear() {
    BasePopUp::willDisappear();
    if (!registered) return;
    services->gameManager.removeEverySecCallbacks(this);
    services->pro.removeNormalGachaStateChangedCallbacks(this);
    registered = false;
}

void GachaPop::everySecCallback() {
    refreshEverySec();
}

void GachaPop::normalGachaStateChangedCallback(bool available) {
    if (available) refresh();
}

void GachaPop::setNum(const std::shared_ptr<MovieClip>& holder, uint32_t count) {
    auto num = holder ? holder->getChildAs<MovieClip>("num") : nullptr;
    // The count itself is the frame number: 15 stops on frame 15, so the art needs a frame for
    // each amount shown.
    if (num) num->gotoAndStop(static_cast<int>(count));
}

// Touches only the tabs' counts and timer, so the tick each second leaves alone the frames that
// refresh chooses, such as the pushed wumbButton during a pull.
void GachaPop::refreshEverySec() {
    const Pro& pro = services->pro;
    normalButton.setCount(pro.normalGachaStock());
    normalButton.setTimer(pro.normalGachaRemainingSec(), Pro::NORMAL_GACHA_INTERVAL_SEC, pro.normalGachaStock() == 0);
    goldButton.setCount(pro.goldGachaStock());
}

void GachaPop::refresh() {
    const Pro& pro = services->pro;
    refreshEverySec();
    const char* machine = isSelectedGold ? "gold" : "normal";
    if (title) title->gotoAndStop(machine);
    if (list) list->gotoAndStop(machine);
    if (decorationButton) decorationButton->setVisible(isSelectedGold);
    if (isSelectedGold) {
        refreshGold(pro);
    } else {
        refreshNormal(pro);
    }
    // Comes last because refreshGold and refreshNormal both call goldButton.show, which sets the
    // tab's look without regard to the tutorial.
    if (!pro.progress().isFinished(Tutorial::Gacha)) goldButton.showLock();
}

void GachaPop::refreshGold(const Pro& pro) {
    auto stones = list ? list->getChildAs<MovieClip>("rainbowStoneNum") : nullptr;
    auto nets = list ? list->getChildAs<MovieClip>("toamiNum") : nullptr;
    // With 3 unlocked areas the list shows 15 stones. The rate and the toami count are constants
    // separate from those in GachaDraw; change both places together, or the list promises
    // something other than what the draw grants.
    setNum(stones, pro.unlockedAreaNo() * GOLD_STONE_RATE);
    setNum(nets, GOLD_TOAMI_COUNT);
    // With every capsule landmark owned there is no next one to look up, so the icon and board
    // steps are skipped.
    if (mainImage && pro.isCompleteGachaDecoration()) {
        mainImage->gotoAndStop("gold_complete");
    } else if (mainImage) {
        mainImage->gotoAndStop("gold");
        // The picture shows the first landmark not owned, whether or not it can be won now.
        const int32_t next = pro.nextDecoNo();
        const auto no = static_cast<uint32_t>(next);
        auto icon = mainImage->getChildAs<MovieClip>("icon");
        DecorationIcon::show(*services->master.decoration, icon.get(), no, "_1", logName());
        // State 0 means the landmark can be won now: the icon keeps its normal lightness,
        // bonusIcon shows and the board says "unlockable". Any other state darkens the icon and
        // shows nextIcon instead, with the board on "unlock" for 1 and "extend" for the rest.
        const uint32_t state = pro.decorationUnlockableState(no);
        utilities::Utils::changeLightness(icon.get(), state == 0 ? 0 : LOCKED_ICON_LIGHTNESS);
        if (auto bonusIcon = mainImage->getChildAs<MovieClip>("bonusIcon")) bonusIcon->setVisible(state == 0);
        if (auto nextIcon = mainImage->getChildAs<MovieClip>("nextIcon")) nextIcon->setVisible(state != 0);
        if (auto nextBoard = mainImage->getChildAs<MovieClip>("nextBoard")) {
            nextBoard->gotoAndStop(state == 0 ? "unlockable" : state == 1 ? "unlock" : "extend");
        }
    }
    const bool hasTicket = pro.goldGachaStock() > 0;
    goldButton.show(hasTicket, true);
    if (wumbButton) wumbButton->gotoAndStop(hasTicket ? "gold_enabled" : "gold_disabled");
    // The number of tickets a video pays is filled in only without a ticket, when a tap on this
    // button opens the offer instead of pulling.
    if (!hasTicket && wumbButton) {
        auto mc = wumbButton->getChildAs<MovieClip>("mc");
        Common::RewardText::setNumber(Common::RewardText::field(mc.get(), "numText", logName()),
                                      Pro::GACHA_TICKET_REWARD);
    }
    // The first argument tells whether the machine has a pull left, the second whether its tab is
    // the selected one.
    normalButton.show(pro.normalGachaStock() > 0, false);
}

void GachaPop::refreshNormal(const Pro& pro) {
    if (mainImage) mainImage->gotoAndStop("normal");
    auto stones = list ? list->getChildAs<MovieClip>("rainbowStoneNum") : nullptr;
    auto nets = list ? list->getChildAs<MovieClip>("toamiNum") : nullptr;
    // These amounts have to match GachaDraw::decideNormal, which grants one stone per unlocked
    // area or a single toami.
    setNum(stones, pro.unlockedAreaNo());
    setNum(nets, 1);
    const bool hasPull = pro.normalGachaStock() > 0;
    normalButton.show(hasPull, true);
    if (wumbButton) wumbButton->gotoAndStop(hasPull ? "normal_enabled" : "normal_disabled");
    goldButton.show(pro.goldGachaStock() > 0, false);
}

bool GachaPop::isBusy(const char* what) const {
    // shouldClose covers the frames between close() and the popup's disappearance, when a tap
    // could still start a pull.
    if (isPlayingAnimation || popUpProvider.isShowingPopup() || shouldClose()) {
        Log::write(logName() + ": " + what + " tapped during a pull, over a popup or while closing; ignored");
        return true;
    }
    return false;
}

void GachaPop::tapCloseButton() {
    if (isBusy("close")) return;
    playSE("CANCEL");
    close();
}

void GachaPop::tapNormalButton() {
    if (isBusy("normal tab") || !isSelectedGold) return;
    playSE("BUTTON");
    isSelectedGold = false;
    refresh();
}

void GachaPop::tapGoldButton() {
    if (isBusy("golden tab") || isSelectedGold) return;
    if (!services->pro.progress().isFinished(Tutorial::Gacha)) {
        Log::write(logName() + ": the golden machine is locked until the capsule tutorial");
        return;
    }
    playSE("BUTTON");
    isSelectedGold = true;
    refresh();
}

void GachaPop::tapDecorationButton() {
    if (isBusy("landmark list") || !isSelectedGold) return;
    playSE("BUTTON");
    if (!decoListPop) decoListPop = std::make_shared<DecorationListPop::DecorationListPop>(*services);
    // Runs before each showing because the list popup is built once and reused, and landmarks may
    // have been won since the last time.
    decoListPop->initialize();
    popUpProvider.show(decoListPop, PopUpType::FADE_AND_UP_DOWN_QUICK);
}

void GachaPop::tapWumbButton() {
    const Pro& pro = services->pro;
    if (isBusy("pull")) return;
    // An empty normal machine ignores the tap, since its stock refills with time; an empty golden
    // machine offers tickets for a video.
    if (!isSelectedGold && pro.normalGachaStock() == 0) return;
    if (isSelectedGold && pro.goldGachaStock() == 0) {
        offerTickets();
        return;
    }
    // The pushed frame stays until a refresh, at the latest the one in endPull, picks the frame
    // for the stock that is left.
    if (wumbButton) wumbButton->gotoAndStop(std::string(isSelectedGold ? "gold" : "normal") + "_pushed");
    gacha();
}

void GachaPop::gacha() {
    if (isPlayingAnimation) return;
    Pro& pro = services->pro;
    isPlayingAnimation = true;
    if (isSelectedGold) {
        pro.goldGachaUsed();
    } else {
        pro.normalGachaUsed();
    }
    const GachaDrop drop = decideDropItem(pro, services->debug, isSelectedGold);
    dropItem = drop.item;
    // A drop without a stake leaves the earlier number in place, and a golden pull that gave
    // stones or toami may still store its stake. Read dropDecoNo only together with dropItem or
    // isDropNewDeco.
    if (drop.decoNo != -1) dropDecoNo = drop.decoNo;
    // The spent pull and its prize go into one save before the animation, so quitting halfway
    // neither returns the pull nor loses the prize.
    pro.saveData();
    playSE("WUMBWUMB");
    const bool isLandmark = drop.item == ITEM_DECORATION_NEW || drop.item == ITEM_DECORATION_DUPLICATE;
    (isSelectedGold ? goldButton : normalButton).playCapsule(drop.item, drop.count, !isLandmark);
    // One chain, so that each step counts its frames from the step before.
    auto opening = std::make_shared<lib::delay::Delay>(BOX_OPEN_DELAY_FRAMES, [this] { openCapsule(); });
    // A landmark pull lasts 28 + 15 + 60 = 103 frames. endPull comes on time even if the landmark
    // popup is still open; isBusy then goes on blocking taps because the presenter is showing a
    // popup.
    if (isLandmark) {
        delays.add(opening
                       ->chain(DECORATION_POP_DELAY_FRAMES,
                               [this] {
                                   // openCapsule ran 15 frames earlier in the same chain and made
                                   // the popup for this item, so the pointer used here is set.
                                   if (dropItem == ITEM_DECORATION_NEW) {
                                       // Closing the new landmark closes the machine, so that the
                                       // farm can show it.
                                       popUpProvider.show(newDecoPop, PopUpType::FADE_AND_UP_DOWN,
                                                          {.closing = [this](NewDecorationPop&) { close(); }});
                                   } else {
                                       popUpProvider.show(dupDecoPop, PopUpType::FADE_AND_UP_DOWN);
                                   }
                               })
                       ->chain(DECORATION_END_DELAY_FRAMES, [this] { endPull(); }));
        return;
    }
    // Read after the spend, so the pull that used up the stock counts as empty and ends after 28 +
    // 30 = 58 frames instead of 28 + 20 = 48.
    const bool empty = isSelectedGold ? pro.goldGachaStock() == 0 : pro.normalGachaStock() == 0;
    delays.add(opening->chain(empty ? EMPTY_END_DELAY_FRAMES : ITEM_END_DELAY_FRAMES, [this] { endPull(); }));
}

void GachaPop::openCapsule() {
    playSE("BOX_OPEN");
    // Meaningful only in the two landmark branches below: after a first normal pull dropDecoNo is
    // still -1, which the cast turns into a huge number.
    const auto no = static_cast<uint32_t>(dropDecoNo);
    if (dropItem == ITEM_DECORATION_NEW) {
        isDropNewDeco = true;
        if (!newDecoPop) newDecoPop = std::make_shared<NewDecorationPop>(*services);
        // This popup is placed at the stage's centre, while DuplicateDecorationPop is laid out
        // from the top left and therefore stays unmoved.
        newDecoPop->setX(platform::Stage::DESIGN_WIDTH / 2.0);
        newDecoPop->setY(platform::Stage::DESIGN_HEIGHT / 2.0);
        newDecoPop->initialize(no);
    } else if (dropItem == ITEM_DECORATION_DUPLICATE) {
        if (!dupDecoPop) dupDecoPop = std::make_shared<DuplicateDecorationPop>(*services);
        dupDecoPop->initialize(no);
    }
}

// The refresh brings wumbButton back from its pushed frame and shows the stock left after the
// pull; clearing the flag lets taps through again.
void GachaPop::endPull() {
    refresh();
    isPlayingAnimation = false;
}

void GachaPop::offerTickets() {
    playSE("BUTTON");
    if (!rewardPop) rewardPop = std::make_shared<RewardPop>();
    rewardPop->initializeForGachaTicket(Pro::GACHA_TICKET_REWARD);
    popUpProvider.show(rewardPop, PopUpType::FADE_AND_UP_DOWN_QUICK, {.closed = [this](RewardPop&) { offerClosed(); }});
}

// Runs once the offer has closed and acts on its result. A result other than the three handled
// cases, such as closing without a video, changes nothing.
void GachaPop::offerClosed() {
    switch (rewardPop->result) {
        case RewardPop::VIDEO_FINISHED: {
            Pro& pro = services->pro;
            // tmp carries the number of tickets earned, which is both granted and shown in the
            // result popup.
            const auto tickets = static_cast<uint32_t>(rewardPop->tmp);
            pro.records().count(Total::GoldGachaReward);
            pro.addGachaTicket(tickets);
            // Saved at once: a watched video's tickets must survive a crash before the next save.
            pro.saveData();
            // A result popup still on screen is set aside rather than disposed, and forEachChild
            // keeps stepping it so that it can finish; one no longer showing is disposed at once.
            if (rewardResultPop && rewardResultPop->isShowing()) {
                replacedResultPops.push_back(rewardResultPop);
            } else if (rewardResultPop) {
                rewardResultPop->dispose();
            }
            rewardResultPop = std::make_shared<Common::RewardResultPop>();
            rewardResultPop->setForGachaTiekct(tickets);
            popUpProvider.show(rewardResultPop, PopUpType::FADE_AND_UP_DOWN_QUICK);
            // The new tickets change wumbButton from the video offer to a golden pull.
            refresh();
            break;
        }
        case RewardPop::VIDEO_FAILED:
            showError(false);
            break;
        case RewardPop::NO_AD:
            showError(true);
            break;
        default:
            break;
    }
}

void GachaPop::showError(bool noAd) {
    Common::RewardErrorPop::showOn(popUpProvider, rewardErrorPop, noAd);
}

void GachaPop::forEachChild(const std::function<void(lib::PopUp::BasePopUp&)>& step) const {
    // The casts give the pointers one common type for the braced list. A popup not made yet is
    // null here and is skipped.
    for (lib::PopUp::BasePopUp* child : {static_cast<lib::PopUp::BasePopUp*>(newDecoPop.get()),
                                         static_cast<lib::PopUp::BasePopUp*>(dupDecoPop.get()),
                                         static_cast<lib::PopUp::BasePopUp*>(decoListPop.get()),
                                         static_cast<lib::PopUp::BasePopUp*>(rewardPop.get()),
                                         static_cast<lib::PopUp::BasePopUp*>(rewardResultPop.get()),
                                         static_cast<lib::PopUp::BasePopUp*>(rewardErrorPop.get())}) {
        if (child) step(*child);
    }
    for (const auto& replaced : replacedResultPops) {
        if (replaced) step(*replaced);
    }
}

void GachaPop::playLoop() {
    BasePopUp::playLoop();
    // The delays run before the children are gathered, so a popup made by openCapsule gets its
    // first step in the same frame.
    delays.playLoop();
    popUpProvider.playLoop();
    forEachChild([](lib::PopUp::BasePopUp& child) { child.playLoop(); });
}

void GachaPop::dispose() {
    // Needed when the popup is disposed while still showing: willDisappear has not run then, and
    // both callback lists would keep a pointer to this object.
    if (registered) {
        services->gameManager.removeEverySecCallbacks(this);
        services->pro.removeNormalGachaStateChangedCallbacks(this);
        registered = false;
    }
    services->clickManager.removeEventListenerAll(this);
    // The delays go before the child popups because their callbacks use those popups and this
    // object.
    delays.dispose();
    popUpProvider.dispose();
    forEachChild([](lib::PopUp::BasePopUp& child) { child.dispose(); });
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Gacha
