#include "scenes/CaptureGame/CapturedListPop/CapturedListPop.h"

#include <algorithm>

#include "Main.h"
#include "Pro.h"
#include "data/Common.h"
#include "lib/SoundMaster.h"
#include "platform/art/ArtLibrary.h"
#include "scenes/Common/ArtPart.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::CaptureGame::CapturedListPop {

CapturedListPop::CapturedListPop() {
    platform::ArtLibrary::instance().buildInto(*this, "CapturedListPop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    closeButton = Common::ArtPart::clip(this, "closeButton", logName());
    // The list is a class of its own: it takes the placed list's place.
    scrollContainer = std::make_shared<ScrollContainer>();
    if (auto placed = getChildByName("scrollContainer")) {
        scrollContainer->setX(placed->x());
        scrollContainer->setY(placed->y());
        const int at = getChildIndex(placed.get());
        removeChild(placed.get());
        addChildAt(scrollContainer, at);
    } else {
        addChild(scrollContainer);
    }
    scrollContainer->setName("scrollContainer");
    registerButtons({closeButton});
    if (main && main->myClickManager) {
        main->myClickManager->addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
    }
}

void CapturedListPop::setSheepData(const std::vector<uint32_t>& sheepNoList,
                                   const std::vector<uint32_t>& newSheepNoList) {
    std::vector<ListRow> rows;
    for (const auto& [no, count] : data::Common::convertSheepNoListToCountList(sheepNoList)) {
        const double price = main && main->pro ? main->pro->sheepSalesPerDay(no) : 0;
        const bool isNew = std::find(newSheepNoList.begin(), newSheepNoList.end(), no) != newSheepNoList.end();
        rows.push_back({no, count, price, isNew});
    }
    std::sort(rows.begin(), rows.end(), [](const ListRow& a, const ListRow& b) { return a.no < b.no; });
    scrollContainer->setSheepData(rows);
}

void CapturedListPop::playLoop() {
    BasePopUp::playLoop();
    scrollContainer->playLoop();
}

void CapturedListPop::tapCloseButton() {
    if (main && main->soundMaster) main->soundMaster->playSE("BUTTON");
    close();
}

void CapturedListPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    scrollContainer->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::CaptureGame::CapturedListPop
