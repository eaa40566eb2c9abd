/*
 * Keeps the factory area's level and passes it to a front and a back clip while a view is
 * attached. setClips draws nothing itself, so update has to follow it.
 */
#include "data/FactoryArea.h"

#include "Pro.h"
#include "data/FieldManager.h"
#include "data/IFFactoryAreaClip.h"
#include "data/IFFieldView.h"

namespace tovinka::data {

FactoryArea::FactoryArea(FieldManager& manager) : manager(&manager) {}

void FactoryArea::initialize() {
    level = manager->pro().currentFactoryAreaLevel();
}

void FactoryArea::update(uint32_t newLevel) {
    // Zero keeps the stored level, so update(0) just refreshes the clips.
    if (newLevel != 0) level = newLevel;
    if (!hasClip) return;
    if (mcFront) mcFront->update(level);
    if (mcBack) mcBack->update(level);
}

void FactoryArea::setClips(IFFieldView& field) {
    hasClip = true;
    mcFront = field.factoryAreaFront();
    mcBack = field.factoryAreaBack();
}

void FactoryArea::removeClips() {
    hasClip = false;
    mcFront = nullptr;
    mcBack = nullptr;
}

void FactoryArea::dispose() {
    removeClips();
    BaseClass::dispose();
}

}  // namespace tovinka::data
