/*
 * Runs the screen where the player turns pages of capture areas, enters or unlocks one, and
 * refills nets through a small charge game. The constructor builds layout, taps and pages in that
 * order; _start then fits the layout and hooks the charge callback, which _remove unhooks. The
 * page index lives in the player's screen state, so paging methods write it there and drawing
 * methods read it back. Popups and the charge game block other taps through isCovered, and
 * play_loop drives the delays, popups and game forward.
 */
#include "scenes/CaptureAreaSelect/CaptureAreaSelectScene.h"

#include <algorithm>
#include <cassert>

#include "Pro.h"
#include "data/Master/CaptureMaster.h"
#include "data/Master/Master.h"
#include "data/Master/PriceMaster.h"
#include "lib/PopUp/PopUpType.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "scenes/CaptureAreaSelect/AreaPage.h"
#include "scenes/CaptureAreaSelect/CapacityOverPop.h"
#include "scenes/CaptureAreaSelect/CaptureAreaUnlockPop.h"
#include "scenes/CaptureGame/AmiChargeGame.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/CaptureHeader.h"
#include "scenes/Common/RewardText.h"
#include "scenes/Common/SheepListPop/SheepListPop.h"
#include "common/ArtSlot.h"
#include "scenes/PictureBook/PictureBookPop.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/IFSceneChanger.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::CaptureAreaSelect {

using platform::Log;

CaptureAreaSelectScene::CaptureAreaSelectScene(const common::Services& services)
    : BaseScene(services), popupProvider(this) {
    platform::ArtLibrary::instance().buildInto(*this, TYPE);
    services.ads.setHouchiOn(true);
    services.ads.setChudanFukkiOn(true);
    takeLayout();
    registerTaps();
    // Made once and kept for the scene's life, but added to the display only while it is played.
    // Its parent therefore tells whether it is open, which isCovered relies on.
    amiChargeGame = std::make_shared<CaptureGame::AmiChargeGame>(services);
    amiChargeGame->setX(CaptureGame::AmiChargeGame::STAGE_X);
    amiChargeGame->setY(CaptureGame::AmiChargeGame::STAGE_Y);
    // Net stocks are redrawn as the game starts to close, and it leaves the display when closing
    // is done. Until then isCovered still blocks the taps behind it.
    amiChargeGame->willCloseCallback = [this](bool cleared) {
        if (cleared) drawNetStocks();
    };
    amiChargeGame->didCloseCallback = [this](bool) { removeChild(amiChargeGame.get()); };
    // Pages must exist before showSavedPage puts them into the slots, and showSavedPage must
    // correct the saved index before drawPagination prints it.
    buildPages();
    const Pro& pro = services.pro;
    if (header) {
        header->setForCaptureSelectScene();
        header->setLevel(pro.captures().captureLevel());
        header->setExpGauge(pro.captures().captureExp(), pro.captures().captureNextExp());
    }
    showSavedPage();
    drawPagination();
    drawNetStocks();
}

CaptureAreaSelectScene::~CaptureAreaSelectScene() = default;

void CaptureAreaSelectScene::takeLayout() {
    const auto clip = [this](const platform::DisplayObjectContainer* holder, const char* name) {
        return Common::ArtPart::clip(holder, name, TYPE);
    };
    header = std::make_shared<Common::CaptureHeader>(services->pro);
    // If the art has no place for the header, it is dropped, which is why later uses test it for
    // null.
    if (!common::ArtSlot::fill(*this, "header", header, TYPE)) header.reset();
    backButton = clip(this, "backButton");
    backButtonTapArea = clip(this, "backButtonTapArea");
    footerAdFrame = clip(this, "footerAdFrame");
    pageContainer = clip(this, "pageContainer");
    leftPage = clip(pageContainer.get(), "leftPage");
    rightPage = clip(pageContainer.get(), "rightPage");
    pagination = clip(this, "pagination");
    leftButton = clip(pagination.get(), "leftButton");
    rightButton = clip(pagination.get(), "rightButton");
    leftButtonTapArea = clip(pagination.get(), "leftButtonTapArea");
    rightButtonTapArea = clip(pagination.get(), "rightButtonTapArea");
    pageText = Common::RewardText::field(pagination.get(), "pageText", TYPE);
    amiStockMc = clip(this, "amiStockMc");
    for (uint32_t n = 1; n <= AMI_ICON_COUNT; ++n) {
        amiIcons.push_back(Common::ArtPart::clip(amiStockMc.get(), "icon" + std::to_string(n), TYPE));
    }
    iconFrame = clip(amiStockMc.get(), "iconFrame");
    chargeButton = clip(amiStockMc.get(), "chargeButton");
    chargeTimeFrame = clip(amiStockMc.get(), "chargeTimeFrame");
    chargeTimeText = Common::RewardText::field(amiStockMc.get(), "chargeTimeText", TYPE);
    toamiStockMc = clip(this, "toamiStockMc");
    stockText = Common::RewardText::field(toamiStockMc.get(), "stockText", TYPE);
    pictureBookButton = clip(this, "pictureBookButton");
    popLayer = clip(this, "popLayer");
}

void CaptureAreaSelectScene::registerTaps() {
    // Taps are registered on these separate areas instead of on the drawn arrows and back button.
    for (auto* area : {backButtonTapArea.get(), leftButtonTapArea.get(), rightButtonTapArea.get()}) hideObject(area);
    disableTapObject(backButton.get());
    auto& taps = services->clickManager;
    taps.addEventListener(backButtonTapArea, [this](platform::MouseEvent&) { tapBackButton(); });
    taps.addEventListener(leftButtonTapArea, [this](platform::MouseEvent&) { tapLeftButton(); });
    taps.addEventListener(rightButtonTapArea, [this](platform::MouseEvent&) { tapRightButton(); });
    taps.addEventListener(chargeButton, [this](platform::MouseEvent&) { tapChargeButton(); });
    taps.addEventListener(pictureBookButton, [this](platform::MouseEvent&) { tapPictureBookButton(); });
}

void CaptureAreaSelectScene::buildPages() {
    // The tutorial progress is read once, while the scene is built. Finishing the expansion later
    // adds no pages to a scene that already exists.
    const uint32_t count =
        services->pro.progress().isFinished(Tutorial::Expansion1) ? EXPANDED_PAGE_COUNT : PAGE_COUNT;
    for (uint32_t i = 0; i < count; ++i) {
        auto page = std::make_shared<AreaPage>(*services);
        page->setName("page" + std::to_string(i + 1));
        page->initialize(i);
        page->iconTapCallback = [this](uint32_t areaNo) { tapIcon(areaNo); };
        page->showListButtonTapCallback = [this](uint32_t areaNo) { tapShowListButton(areaNo); };
        pages.push_back(page);
    }
}

uint32_t CaptureAreaSelectScene::pageIndex() const {
    // A negative saved index counts as page 0, so the conversion to unsigned cannot wrap to a huge
    // number.
    return static_cast<uint32_t>(std::max(0, services->pro.screens().lastSelectedCaptureAreaPageIndex()));
}

void CaptureAreaSelectScene::showSavedPage() {
    Pro& pro = services->pro;
    const int32_t saved = pro.screens().lastSelectedCaptureAreaPageIndex();
    const int32_t last = static_cast<int32_t>(pageCount()) - 1;
    // The page count depends on progress, so the stored index is checked against the pages of this
    // scene. With five pages the last index is 4: a saved 7 becomes 4 and a saved -1 becomes 0,
    // and the corrected value is stored back.
    if (saved < 0 || saved > last) {
        pro.screens().rememberCaptureAreaPage(std::clamp(saved, 0, last));
        Log::write(logName() + ": saved page " + std::to_string(saved) + " outside 0 to " + std::to_string(last) +
                   "; page " + std::to_string(pro.screens().lastSelectedCaptureAreaPageIndex()) + " shown");
    }
    const uint32_t index = pageIndex();
    // The container has two slots. Early pages stand in the left one with the next page beside
    // them; from RIGHT_SLOT_FROM on, the page stands in the right one with the previous page
    // beside it.
    if (index < RIGHT_SLOT_FROM) {
        pageContainer->gotoAndStop(1);
        updatePages(index, index + 1);
    } else {
        pageContainer->gotoAndStop("moved_right");
        updatePages(index - 1, index);
    }
}

void CaptureAreaSelectScene::updatePages(uint32_t leftPageIndex, uint32_t rightPageIndex) {
    // Both slots are emptied before either is filled, because turning a page often moves it from
    // one slot to the other. The pages vector keeps the removed pages alive.
    leftPage->removeChildren();
    rightPage->removeChildren();
    // An index past the end leaves its slot empty, which allows callers to pass index + 1 on the
    // last page.
    if (leftPageIndex < pages.size()) leftPage->addChild(pages[leftPageIndex]);
    if (rightPageIndex < pages.size()) rightPage->addChild(pages[rightPageIndex]);
}

void CaptureAreaSelectScene::drawPagination() {
    const uint32_t index = pageIndex();
    if (pageText) pageText->setText(std::to_string(index + 1) + "/" + std::to_string(pageCount()));
    // With five pages, index 0 shows "1/5" and just the right arrow, index 2 shows both, and index
    // 4 just the left. An arrow and its tap area must change together, or a tap could land on an
    // arrow that is not drawn.
    const bool left = index > 0;
    const bool right = index + 1 < pageCount();
    leftButton->setVisible(left);
    leftButtonTapArea->setVisible(left);
    rightButton->setVisible(right);
    rightButtonTapArea->setVisible(right);
}

void CaptureAreaSelectScene::turnTo(uint32_t index, const char* arrowRun, uint32_t leftIndex, uint32_t rightIndex) {
    playSE("BUTTON");
    (index < pageIndex() ? leftButton : rightButton)->gotoAndPlay("push");
    pageContainer->gotoAndPlay(arrowRun);
    // The arrow above is picked by comparing the new index with the old one, so the new index is
    // stored after that choice. updatePages and drawPagination follow, the latter reading the
    // stored value.
    services->pro.screens().rememberCaptureAreaPage(static_cast<int32_t>(index));
    updatePages(leftIndex, rightIndex);
    drawPagination();
    // Blocks both arrows until PAGE_TURN_FRAMES have passed, so a second turn cannot swap the
    // slots during the slide. The delay is advanced by play_loop.
    isPageSwitching = true;
    delayProvider.newDelay(PAGE_TURN_FRAMES, [this] { isPageSwitching = false; });
}

void CaptureAreaSelectScene::tapLeftButton() {
    const uint32_t index = pageIndex();
    if (isPageSwitching || index == 0 || isCovered()) return;
    // From index 2 this goes to index 1, with page 1 in the left slot and page 2 in the right.
    // tapRightButton from index 2 puts page 2 left and page 3 right, so both the old and the new
    // page are in view during the slide.
    turnTo(index - 1, "move_left", index - 1, index);
}

void CaptureAreaSelectScene::tapRightButton() {
    const uint32_t index = pageIndex();
    if (isPageSwitching || index + 1 >= pageCount() || isCovered()) return;
    turnTo(index + 1, "move_right", index, index + 1);
}

// The common guard of the tap handlers. The charge game is no popup of the provider, so it is
// recognised by being a child of this scene.
bool CaptureAreaSelectScene::isCovered() const {
    return popupProvider.isShowingPopup() || (amiChargeGame && amiChargeGame->parent() == this);
}

void CaptureAreaSelectScene::tapIcon(uint32_t areaNo) {
    // Also reached after a tap on the icon's list area: the list is then already showing.
    if (isCovered()) return;
    Pro& pro = services->pro;
    playSE("BUTTON");
    if (pro.isUnlockedCaptureArea(areaNo)) {
        // The area is stored before the scene change so that it is already in the player's state
        // when CaptureGameScene is requested.
        pro.screens().rememberCaptureArea(static_cast<int32_t>(areaNo));
        services->scenes.toScene("CaptureGameScene");
        return;
    }
    const data::Master::Master& master = services->master;
    assert(master.capture && master.price);
    const auto* row = master.capture->dataFromNo(areaNo);
    if (!row) return;
    // Created at the first tap on a locked area and reused afterwards; initialize below gives it
    // the area tapped this time.
    if (!captureAreaUnlockPop) captureAreaUnlockPop = std::make_shared<CaptureAreaUnlockPop>(*services);
    captureAreaUnlockPop->initialize(
        areaNo, row->baseType, row->name, row->iconSheepNo1, row->iconSheepNo2,
        master.price->unlockPrice(data::Master::Master::CAPTURE_AREA, static_cast<int32_t>(areaNo)));
    popupProvider.show(captureAreaUnlockPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK,
                       {.closing = [this](CaptureAreaUnlockPop& pop) { unlockPopClosing(pop); }}, popLayer);
}

void CaptureAreaSelectScene::tapShowListButton(uint32_t areaNo) {
    if (isCovered()) return;
    playSE("BUTTON");
    if (!sheepListPop) sheepListPop = std::make_shared<Common::SheepListPop::SheepListPop>();
    sheepListPop->initialize(areaNo);
    popupProvider.show(sheepListPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK, popLayer);
}

void CaptureAreaSelectScene::tapPictureBookButton() {
    if (isCovered()) return;
    playSE("BUTTON");
    if (!pictureBookPop) pictureBookPop = std::make_shared<PictureBook::PictureBookPop>(*services);
    pictureBookPop->initialize();
    popupProvider.show(pictureBookPop, lib::PopUp::PopUpType::FADE_AND_UP_DOWN_QUICK, popLayer);
}

void CaptureAreaSelectScene::unlockPopClosing(const CaptureAreaUnlockPop& pop) {
    // Closing without an unlock changes nothing on the page, so no refresh or sound is needed.
    if (!pop.isUnlocked) return;
    // The index is kept now because the refresh runs later. If the player turns the page during
    // the delay, the page that was in view at closing is still the one redrawn.
    shouldRefreshPageIndex = pageIndex();
    delayProvider.newDelay(UNLOCK_REFRESH_FRAMES, [this] {
        playSE("CAPTURE_UNLOCK");
        // initialize reads the player state again, so the area just unlocked loses its lock and
        // price.
        if (shouldRefreshPageIndex < pages.size()) pages[shouldRefreshPageIndex]->initialize(shouldRefreshPageIndex);
    });
}

void CaptureAreaSelectScene::tapBackButton() {
    if (isCovered()) return;
    playSE("BUTTON");
    services->scenes.toScene("GameScene");
}

void CaptureAreaSelectScene::drawNetStocks() {
    const Pro& pro = services->pro;
    const uint32_t nets = pro.amiStock();
    const bool empty = nets == 0;
    // The charge button, the time frame and the time text belong to an empty stock and disappear
    // with the first net.
    for (auto* part : {chargeButton.get(), chargeTimeFrame.get()}) part->setVisible(empty);
    if (chargeTimeText) chargeTimeText->setVisible(empty);
    // The second line appears when the stock exceeds AMI_ONE_LINE, not when it equals it. With 3
    // nets, icons 1 to 3 are enabled and later ones disabled; icons past the first line are hidden
    // unless the second line is open.
    const bool twoLines = nets > AMI_ONE_LINE;
    iconFrame->gotoAndStop(twoLines ? "2line" : "1line");
    for (uint32_t n = 1; n <= AMI_ICON_COUNT; ++n) {
        auto& icon = amiIcons[n - 1];
        icon->setVisible(n <= AMI_ONE_LINE || twoLines);
        icon->gotoAndStop(nets >= n ? "enable" : "disable");
    }
    if (stockText) stockText->setText("\xC3\x97" + std::to_string(pro.toamiStock()));
}

std::string CaptureAreaSelectScene::formatChargeTime(int32_t seconds) {
    // A remaining time below zero is shown as zero instead of reaching the formatter.
    return utilities::Utils::sec2HMS(std::max(0, seconds), ":", false);
}

void CaptureAreaSelectScene::tapChargeButton() {
    // Charging is offered for an empty stock alone; the stock is tested here too, since the button
    // may still be showing if nets arrived without a redraw.
    if (isCovered() || services->pro.amiStock() != 0) return;
    playSE("BUTTON");
    // Adding the game makes isCovered true, so the screen is blocked before play starts.
    addChild(amiChargeGame);
    amiChargeGame->gameStart();
}

// Called through the charge callback set in _start, while a cleared charge game redraws the stocks
// through its own closing callback. The second sound waits so that it follows the first.
void CaptureAreaSelectScene::amiChargeCompleted() {
    drawNetStocks();
    playSE("VERADI_FADE");
    delayProvider.newDelay(AMI_CHARGE_SOUND_FRAMES, [this] { playSE("AMI_CHARGE"); });
}

void CaptureAreaSelectScene::fitLayout() {
    // Shifts are relative to the current positions, so this must run once per layout; a second
    // call would move everything again. With adjY at 40 the header's y drops by 40, the middle
    // parts gain 20 and the bottom parts gain 40.
    const double adjY = services->adjY;
    if (header) header->setY(header->y() - adjY);
    for (platform::DisplayObject* half : std::initializer_list<platform::DisplayObject*>{
             pictureBookButton.get(), amiStockMc.get(), toamiStockMc.get(), pagination.get()}) {
        half->setY(half->y() + adjY / 2);
    }
    for (platform::DisplayObject* whole : std::initializer_list<platform::DisplayObject*>{
             backButton.get(), backButtonTapArea.get(), footerAdFrame.get()}) {
        whole->setY(whole->y() + adjY);
    }
}

void CaptureAreaSelectScene::_start() {
    BaseScene::_start();
    fitLayout();
    // The callback captures this scene and is held by the player's charges, so it has to be
    // cleared when the scene is removed.
    services->pro.charges().setAmiChargeCallback([this] { amiChargeCompleted(); });
    services->sound.playBGM("BGM_Capture");
}

void CaptureAreaSelectScene::_remove() {
    services->pro.charges().setAmiChargeCallback(nullptr);
    BaseScene::_remove();
}

void CaptureAreaSelectScene::play_loop(platform::Event& event) {
    // The base runs the game manager's frame work first, so the charge time read below already
    // reflects this frame.
    BaseScene::play_loop(event);
    delayProvider.playLoop();
    popupProvider.playLoop();
    // drawNetStocks hides this text when nets are in stock, which also spares the formatting on
    // those frames.
    if (chargeTimeText && chargeTimeText->visible()) {
        chargeTimeText->setText(formatChargeTime(services->pro.amiChargeRemainingSec()));
    }
    if (sheepListPop) sheepListPop->playLoop();
    if (pictureBookPop) pictureBookPop->playLoop();
    if (captureAreaUnlockPop) captureAreaUnlockPop->playLoop();
    amiChargeGame->playLoop();
}

// Needs services, so it has to run before _delete clears that pointer. Taps go first, then the
// pages and popups they act on, and the base class comes last.
void CaptureAreaSelectScene::dispose() {
    services->clickManager.removeEventListenerAll(this);
    for (const auto& page : pages) page->dispose();
    pages.clear();
    for (const auto& popup : std::initializer_list<std::shared_ptr<lib::PopUp::BasePopUp>>{
             sheepListPop, pictureBookPop, captureAreaUnlockPop}) {
        // Popups are created on first use, so those not opened in this scene are still null.
        if (popup) popup->dispose();
    }
    sheepListPop.reset();
    pictureBookPop.reset();
    captureAreaUnlockPop.reset();
    if (amiChargeGame) amiChargeGame->dispose();
    popupProvider.dispose();
    delayProvider.dispose();
    if (header) header->dispose();
    BaseScene::dispose();
}

}  // namespace tovinka::scenes::CaptureAreaSelect
