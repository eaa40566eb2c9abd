#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/PopUp/PopUpProvider.h"
#include "lib/delay/DelayProvider.h"
#include "scenes/BaseScene.h"

namespace tovinka::platform {
class TextField;
}
namespace tovinka::scenes::CaptureGame {
class AmiChargeGame;
}
namespace tovinka::scenes::Common {
class CaptureHeader;
}
namespace tovinka::scenes::Common::SheepListPop {
class SheepListPop;
}
namespace tovinka::scenes::PictureBook {
class PictureBookPop;
}

namespace tovinka::scenes::CaptureAreaSelect {

class AreaPage;
class CapacityOverPop;
class CaptureAreaUnlockPop;

// The screen between the farm and the capture game: pages of four capture areas, turned by two arrows;
// an unlocked area leads into the capture game, a locked one offers its unlock. It shows the net stocks
// and, while the hand nets are empty, the way into the recharge game.
class CaptureAreaSelectScene : public BaseScene {
public:
    static constexpr const char* TYPE = "CaptureAreaSelectScene";
    static constexpr uint32_t PAGE_COUNT = 4;
    static constexpr uint32_t EXPANDED_PAGE_COUNT = 6;
    // From this index on the container rests on its right slot.
    static constexpr uint32_t RIGHT_SLOT_FROM = 3;
    static constexpr uint32_t PAGE_TURN_FRAMES = 10;
    static constexpr uint32_t UNLOCK_REFRESH_FRAMES = 10;
    static constexpr uint32_t AMI_CHARGE_SOUND_FRAMES = 18;
    static constexpr uint32_t AMI_ICON_COUNT = 10;
    static constexpr uint32_t AMI_ONE_LINE = 5;

    explicit CaptureAreaSelectScene(const common::Services& services);
    ~CaptureAreaSelectScene() override;

    void _start() override;
    void _remove() override;
    void play_loop(platform::Event& event) override;
    void dispose() override;
    system::SceneType sceneType() const override { return TYPE; }

    // Empties both slots and puts those two pages in.
    void updatePages(uint32_t leftPageIndex, uint32_t rightPageIndex);
    void tapLeftButton();
    void tapRightButton();
    void tapIcon(uint32_t areaNo);
    void tapShowListButton(uint32_t areaNo);
    void tapPictureBookButton();
    void tapBackButton();
    void tapChargeButton();
    // The player state's report that the hand nets are charged.
    void amiChargeCompleted();

    // The page on show (as saved in the player state).
    uint32_t pageIndex() const;
    uint32_t pageCount() const { return static_cast<uint32_t>(pages.size()); }
    lib::PopUp::PopUpProvider& presenter() { return popupProvider; }
    // The "m:s" text of a remaining charge time, two digits each.
    static std::string formatChargeTime(int32_t seconds);

    std::shared_ptr<Common::CaptureHeader> header;
    std::shared_ptr<platform::MovieClip> backButton;
    std::shared_ptr<platform::MovieClip> backButtonTapArea;
    std::shared_ptr<platform::MovieClip> footerAdFrame;
    std::shared_ptr<platform::MovieClip> pageContainer;
    std::shared_ptr<platform::MovieClip> leftPage;
    std::shared_ptr<platform::MovieClip> rightPage;
    std::shared_ptr<platform::MovieClip> pagination;
    std::shared_ptr<platform::MovieClip> leftButton;
    std::shared_ptr<platform::MovieClip> rightButton;
    std::shared_ptr<platform::MovieClip> leftButtonTapArea;
    std::shared_ptr<platform::MovieClip> rightButtonTapArea;
    std::shared_ptr<platform::MovieClip> amiStockMc;
    std::vector<std::shared_ptr<platform::MovieClip>> amiIcons;
    std::shared_ptr<platform::MovieClip> iconFrame;
    std::shared_ptr<platform::MovieClip> chargeButton;
    std::shared_ptr<platform::MovieClip> chargeTimeFrame;
    std::shared_ptr<platform::MovieClip> toamiStockMc;
    std::shared_ptr<platform::MovieClip> pictureBookButton;
    std::shared_ptr<platform::MovieClip> popLayer;
    platform::TextField* pageText = nullptr;
    platform::TextField* chargeTimeText = nullptr;
    platform::TextField* stockText = nullptr;

    std::vector<std::shared_ptr<AreaPage>> pages;
    std::shared_ptr<Common::SheepListPop::SheepListPop> sheepListPop;
    std::shared_ptr<PictureBook::PictureBookPop> pictureBookPop;
    std::shared_ptr<CaptureAreaUnlockPop> captureAreaUnlockPop;
    // Declared for the farm's capacity rule; nothing shows it.
    std::shared_ptr<CapacityOverPop> capacityOverPop;
    std::shared_ptr<CaptureGame::AmiChargeGame> amiChargeGame;
    lib::delay::DelayProvider delayProvider;

    bool isPageSwitching = false;
    uint32_t shouldRefreshPageIndex = 0;

private:
    void takeLayout();
    void registerTaps();
    void buildPages();
    void showSavedPage();
    void fitLayout();
    void drawPagination();
    void drawNetStocks();
    void turnTo(uint32_t index, const char* arrowRun, uint32_t leftIndex, uint32_t rightIndex);
    // A bought area's page is drawn anew a moment after its unlock popup starts to close.
    void unlockPopClosing(const CaptureAreaUnlockPop& pop);
    // A popup or the recharge game covers the pages.
    bool isCovered() const;

    lib::PopUp::PopUpProvider popupProvider;
};

}  // namespace tovinka::scenes::CaptureAreaSelect
