/*
 * Draws the ball from a sheep list and supplies the geometry for hit tests. The constructor lays
 * out the probe ring once, while update picks frame, pictures and merge radius together from the
 * number of sheep shown.
 */
#include "scenes/MixRoom/SheepBall.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "data/Master/SheepMaster.h"
#include "platform/art/ArtLibrary.h"

namespace tovinka::scenes::MixRoom {

SheepBall::SheepBall(const data::Master::SheepMaster& sheepKinds) : sheepKinds(sheepKinds) {
    platform::ArtLibrary::instance().buildInto(*this, "MixRoom_SheepBall");
    mc = getChildAs<platform::MovieClip>("mc");
    hitTestPoints.reserve(POINT_NUM);
    for (int i = 0; i < POINT_NUM; ++i) {
        // Forty points stand 9 degrees apart, relative to the ball's own origin.
        const double angle = 2 * std::numbers::pi * i / POINT_NUM;
        hitTestPoints.push_back({EDGE_RADIUS * std::cos(angle), EDGE_RADIUS * std::sin(angle)});
    }
}

void SheepBall::update(const std::vector<data::SheepData>& sheepList) {
    if (sheepList.empty()) return;
    // Ten sheep show the first seven and use frame 7 with radius 60.
    const size_t n = std::min(sheepList.size(), MAX_PICTURES);
    gotoAndStop(static_cast<int>(n));
    if (mc) mc->gotoAndStop(static_cast<int>(n));
    for (size_t k = 1; k <= n && mc; ++k) {
        if (auto sheep = mc->getChildAs<platform::MovieClip>("sheep" + std::to_string(k))) {
            sheep->gotoAndStop(sheepKinds.variety(sheepList[k - 1].no));
        }
    }
    hitTestRadius = HIT_TEST_RADIUS_LIST[n - 1];
}

void SheepBall::rotate(double movedX) {
    if (movedX == 0 || !mc) return;
    // Only the inner picture turns, so the probe points keep their places.
    mc->setRotation(mc->rotation() + movedX);
}

}  // namespace tovinka::scenes::MixRoom
