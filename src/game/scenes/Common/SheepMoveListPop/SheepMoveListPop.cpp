#include "scenes/Common/SheepMoveListPop/SheepMoveListPop.h"

#include <algorithm>

#include "Main.h"
#include "Pro.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardRoad.h"
#include "scenes/Common/SheepMoveListPop/ListContent.h"
#include "system/MyClickManager.h"

namespace tovinka::scenes::Common::SheepMoveListPop {

namespace {

constexpr uint32_t TEXT_COLOR = 0x333333;
constexpr uint32_t FULL_COLOR = 0xE25D2F;

}  // namespace

SheepMoveListPop::SheepMoveListPop() {
    platform::ArtLibrary::instance().buildInto(*this, "SheepMoveListPop");
    setX(Main::stageWidth / 2.0);
    setY(Main::stageHeight / 2.0);
    background = getChildAs<platform::MovieClip>("whiteBackground");
    executeButton = getChildAs<platform::MovieClip>("executeButton");
    cancelButton = getChildAs<platform::MovieClip>("cancelButton");
    rowLayer = getChildAs<platform::MovieClip>("scrollContainer");
    registerButtons({cancelButton, executeButton, rowLayer});
    if (!main || !main->myClickManager) return;
    main->myClickManager->addEventListener(executeButton, [this](platform::MouseEvent&) { tapExecuteButton(); });
    main->myClickManager->addEventListener(cancelButton, [this](platform::MouseEvent&) { tapCancelButton(); });
}

void SheepMoveListPop::initializeForMix() {
    mode = MODE_MIX_RETURN;
    isExecuted = false;
    sheepNoList.clear();
    if (main && main->pro) {
        for (const auto& sheep : main->pro->mixMachineSheepList) addToLevelList(sheep.no, 1, 0);
        for (const auto& sheep : main->pro->mixBallSheepList) addToLevelList(sheep.no, 1, 0);
    }
    if (auto frame = getChildAs<platform::MovieClip>("outerFrame")) frame->gotoAndStop("return");
    calculate();
    makeList();
    refreshUI();
}

std::vector<uint32_t>* SheepMoveListPop::rowOf(uint32_t kind) {
    for (auto& row : sheepNoList) {
        if (row[KIND] == kind) return &row;
    }
    return nullptr;
}

void SheepMoveListPop::addToLevelList(uint32_t kind, uint32_t left, uint32_t right) {
    if (auto* row = rowOf(kind)) {
        (*row)[LEFT] += left;
        (*row)[RIGHT] += right;
        return;
    }
    sheepNoList.push_back({kind, left, right, 0, 0});
}

void SheepMoveListPop::tapRightButtonCallback(uint32_t kind) {
    if (auto* row = rowOf(kind); row && (*row)[LEFT] > 0) {
        --(*row)[LEFT];
        ++(*row)[RIGHT];
        if ((*row)[MOVED_LEFT] > 0) --(*row)[MOVED_LEFT];
        else ++(*row)[MOVED_RIGHT];
    }
    calculate();
    refreshList();
    refreshUI();
}

void SheepMoveListPop::tapLeftButtonCallback(uint32_t kind) {
    if (auto* row = rowOf(kind); row && (*row)[RIGHT] > 0) {
        --(*row)[RIGHT];
        ++(*row)[LEFT];
        if ((*row)[MOVED_RIGHT] > 0) --(*row)[MOVED_RIGHT];
        else ++(*row)[MOVED_LEFT];
    }
    calculate();
    refreshList();
    refreshUI();
}

void SheepMoveListPop::calculate() {
    changeTotal = plusTotal = minusTotal = 0;
    for (const auto& row : sheepNoList) {
        changeTotal += row[MOVED_LEFT] + row[MOVED_RIGHT];
        plusTotal += row[MOVED_RIGHT];
        minusTotal += row[MOVED_LEFT];
    }
    const uint32_t remaining = main && main->pro ? main->pro->totalRemainingCapacity() : 0;
    isCapacityFull = static_cast<int64_t>(plusTotal) - static_cast<int64_t>(minusTotal) >= static_cast<int64_t>(remaining);
}

int64_t SheepMoveListPop::totalCount() const {
    const int64_t farm = main && main->pro ? main->pro->totalSheepCount() : 0;
    return farm + plusTotal - minusTotal;
}

uint32_t SheepMoveListPop::remainingMoveCount() const {
    const int64_t capacity = main && main->pro ? main->pro->totalSheepCapacity() : 0;
    return static_cast<uint32_t>(std::max<int64_t>(0, totalCount() - capacity));
}

bool SheepMoveListPop::canExecute() const {
    return changeTotal > 0 && remainingMoveCount() == 0;
}

void SheepMoveListPop::makeList() {
    std::sort(sheepNoList.begin(), sheepNoList.end(), [](const auto& a, const auto& b) { return a[KIND] < b[KIND]; });
    for (const auto& row : contents) {
        row->dispose();
        if (rowLayer) rowLayer->removeChild(row.get());
    }
    contents.clear();
    for (size_t i = 0; i < sheepNoList.size(); ++i) {
        auto row = std::make_shared<ListContent>();
        row->setName("row" + std::to_string(i));
        row->setX(ROW_X);
        row->setY(ROW_TOP + ROW_PITCH * static_cast<double>(i));
        row->tapRightButtonCallback = [this](uint32_t kind) { tapRightButtonCallback(kind); };
        row->tapLeftButtonCallback = [this](uint32_t kind) { tapLeftButtonCallback(kind); };
        if (rowLayer) rowLayer->addChild(row);
        contents.push_back(row);
    }
    refreshList();
}

void SheepMoveListPop::refreshList() {
    for (size_t i = 0; i < contents.size() && i < sheepNoList.size(); ++i) {
        const auto& row = sheepNoList[i];
        contents[i]->initialize(row[KIND], row[LEFT], row[RIGHT], isCapacityFull, mode);
    }
}

void SheepMoveListPop::refreshUI() {
    const bool allowed = canExecute();
    if (executeButton) {
        executeButton->gotoAndStop(allowed ? "return_enable" : "return_disable");
        executeButton->setMouseEnabled(allowed);
    }
    auto board = getChildAs<platform::MovieClip>("sheepCountBoard");
    auto mc = board ? board->getChildAs<platform::MovieClip>("mc") : nullptr;
    if (!mc) return;
    const uint32_t color = isCapacityFull ? FULL_COLOR : TEXT_COLOR;
    const auto paint = [&mc, color](const char* name, const std::string& value) {
        auto field = mc->getChildAs<platform::TextField>(name);
        if (!field) return;
        auto format = field->defaultTextFormat();
        format.color = color;
        field->setDefaultTextFormat(format);
        if (!value.empty()) field->setText(value);
    };
    paint("countText", std::to_string(totalCount()));
    paint("separateText", "/");
    paint("capacityText", std::to_string(main && main->pro ? main->pro->totalSheepCapacity() : 0));
}

void SheepMoveListPop::tapExecuteButton() {
    if (shouldClose() || !canExecute()) return;
    RewardRoad::playSE("BUTTON");
    isExecuted = true;
    if (tapMoveButtonCallback) tapMoveButtonCallback(sheepNoList);
    close();
}

void SheepMoveListPop::tapCancelButton() {
    if (shouldClose()) return;
    RewardRoad::playSE("CANCEL");
    isExecuted = false;
    close();
}

void SheepMoveListPop::dispose() {
    tapMoveButtonCallback = nullptr;
    for (const auto& row : contents) row->dispose();
    contents.clear();
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    BasePopUp::dispose();
}

}  // namespace tovinka::scenes::Common::SheepMoveListPop
