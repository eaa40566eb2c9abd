#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace tovinka {

// What the screens remember between visits: the capture game's info mode, the chosen field track, the
// capture area, its page and the upgrade list's tab last selected, and where the farm camera stood.
class ScreenMemory {
    friend class ProSavedKeys;

public:
    uint32_t uiCaptureGameInfoMode() const { return uiCaptureGameInfoMode_; }
    void rememberCaptureGameInfoMode(uint32_t mode) { uiCaptureGameInfoMode_ = mode; }
    const std::string& selectedBGM() const { return selectedBGM_; }
    void selectBGM(std::string name) { selectedBGM_ = std::move(name); }
    int32_t lastSelectedCaptureAreaNo() const { return lastSelectedCaptureAreaNo_; }
    void rememberCaptureArea(int32_t areaNo) { lastSelectedCaptureAreaNo_ = areaNo; }
    int32_t lastSelectedCaptureAreaPageIndex() const { return lastSelectedCaptureAreaPageIndex_; }
    void rememberCaptureAreaPage(int32_t index) { lastSelectedCaptureAreaPageIndex_ = index; }
    int32_t lastSelectedFactoryPopTabIndex() const { return lastSelectedFactoryPopTabIndex_; }
    void rememberFactoryPopTab(int32_t index) { lastSelectedFactoryPopTabIndex_ = index; }
    double draggableX() const { return draggableX_; }
    double draggableY() const { return draggableY_; }
    double draggableScale() const { return draggableScale_; }
    void rememberFarmCamera(double x, double y, double scale) {
        draggableX_ = x;
        draggableY_ = y;
        draggableScale_ = scale;
    }

private:
    uint32_t uiCaptureGameInfoMode_ = 1;
    std::string selectedBGM_ = "BGM_3";
    int32_t lastSelectedCaptureAreaNo_ = 1;
    int32_t lastSelectedCaptureAreaPageIndex_ = 0;
    int32_t lastSelectedFactoryPopTabIndex_ = 0;
    double draggableX_ = -1100;
    double draggableY_ = 3380;
    double draggableScale_ = 1;
};

}  // namespace tovinka
