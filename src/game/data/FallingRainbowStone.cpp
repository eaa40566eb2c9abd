/*
 * Remembers whether a stone lies here even with no view attached, so a view that comes later can
 * be brought to the same state.
 */
#include "data/FallingRainbowStone.h"

#include "data/IFRainbowStoneView.h"

namespace tovinka::data {

FallingRainbowStone::FallingRainbowStone(uint32_t areaNo, uint32_t placeId, double x, double y)
    : areaNo(areaNo), placeId(placeId), x(x), y(y) {}

void FallingRainbowStone::appear() {
    appearing = true;
    if (view_) view_->appear();
}

void FallingRainbowStone::disappear() {
    appearing = false;
    if (view_) view_->disappear();
}

void FallingRainbowStone::playLoop() {
    if (view_) view_->playLoop();
}

void FallingRainbowStone::setView(IFRainbowStoneView* view) {
    view_ = view;
    if (!view_) return;
    view_->setPosition(x, y);
    // With no stone here, a new view gets its position and nothing more.
    if (appearing) view_->appear();
}

}  // namespace tovinka::data
