#include "scenes/Common/SheepListPop/SheepListPop.h"

#include <algorithm>
#include <string>

#include "Main.h"
#include "Pro.h"
#include "data/Master/CaptureMaster.h"
#include "data/Master/Master.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "scenes/Common/ArtPart.h"
#include "scenes/Common/SheepListPop/ScrollContainer.h"
#include "common/ArtSlot.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common::SheepListPop {

using platform::Log;

SheepListPop::SheepListPop() : scrollContainer(std::make_shared<ScrollContainer>()) {
    platform::ArtLibrary::instance().buildInto(*this, "scenes.Common.SheepListPop.SheepListPop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    common::ArtSlot::fill(*this, "scrollContainer", scrollContainer, logName());
    closeButton = ArtPart::clip(this, "closeButton", logName());
    registerButtons({closeButton});
    if (main && main->myClickManager) {
        main->myClickManager->addEventListener(closeButton, [this](platform::MouseEvent&) { tapCloseButton(); });
    }
}

SheepListPop::~SheepListPop() = default;

void SheepListPop::initialize(uint32_t areaNo, const std::optional<std::vector<uint32_t>>& appearanceSheepNoList) {
    std::vector<ListRow> rows;
    const Pro* pro = main ? main->pro.get() : nullptr;
    const data::Master::Master* master = main ? main->master.get() : nullptr;
    const std::vector<uint32_t> kinds =
        master && master->capture ? master->capture->popSheepNoList(areaNo) : std::vector<uint32_t>{};
    if (kinds.empty()) Log::write(logName() + ": capture area " + std::to_string(areaNo) + " lists no kinds");
    for (const uint32_t no : kinds) {
        const bool exists = appearanceSheepNoList && std::find(appearanceSheepNoList->begin(),
                                                               appearanceSheepNoList->end(), no) !=
                                                         appearanceSheepNoList->end();
        rows.push_back(ListRow{no, pro ? pro->capturedTotalSheepCountBy(no) : 0, exists});
    }
    scrollContainer->makeList(rows);
}

void SheepListPop::playLoop() {
    BasePopUp::playLoop();
    scrollContainer->playLoop();
}

void SheepListPop::willAppear() {
    BasePopUp::willAppear();
    scrollContainer->resetScrollPosition();
}

void SheepListPop::tapCloseButton() {
    if (shouldClose()) return;
    playSE("CANCEL");
    close();
}

void SheepListPop::dispose() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    scrollContainer->dispose();
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common::SheepListPop
