/*
 * Works out what the sheep in the mix room would become and draws it on the parts the room hands
 * over. The numbers are kept between calls: countSheep and reckonExp refresh them from the lists
 * and from Pro, and the draw methods mostly read what was stored. Call both after a change to the
 * lists and before drawing, or the button, meter and icon show the former state.
 */
#include "scenes/MixRoom/MixForecast.h"

#include <utility>

#include "Pro.h"
#include "data/Master/Master.h"
#include "data/Master/SheepMaster.h"
#include "platform/display/MovieClip.h"
#include "scenes/MixRoom/MixLists.h"
#include "scenes/MixRoom/SheepRankMeter.h"

namespace tovinka::scenes::MixRoom {

using platform::MovieClip;

MixForecast::MixForecast(const Pro& pro, const data::Master::Master& master, Parts parts)
    : pro(pro), master(master), parts(std::move(parts)) {}

uint32_t MixForecast::countSheep() {
    totalSheepCount = parts.lists ? parts.lists->totalSheepCount() : 0;
    return totalSheepCount;
}

double MixForecast::reckonExp() {
    // Without lists or rules the last result stands. Past this point master.sheep must be loaded,
    // as it is dereferenced unchecked.
    if (!parts.lists || !parts.rules) return totalExp;
    baseExp = parts.lists->baseExp(*master.sheep);
    totalExp = MixRules::totalExp(baseExp, pro.captures().mixRollCount());
    resultSheepNo = parts.rules->resultSheepNo(totalExp, limits());
    return totalExp;
}

void MixForecast::drawRankMeter() {
    if (parts.rankMeter) parts.rankMeter->update(totalExp);
    if (!parts.rules) return;
    // Relies on resultSheepNo, baseExp and totalExp coming from the same reckonExp call.
    remainingRollCount = parts.rules->remainingRolls(resultSheepNo, baseExp, totalExp, limits());
    parts.setText("rollCountText", std::to_string(pro.captures().mixRollCount()));
    parts.setText("remainingRollCountText", std::to_string(remainingRollCount));
}

void MixForecast::drawSheepCounter() {
    // Leaves the cage out, whereas totalSheepCount includes it, so the two numbers may differ.
    parts.setText("sheepCounter", std::to_string(parts.lists ? parts.lists->mixSheepCount() : 0));
}

void MixForecast::drawMixButton() {
    // Caged sheep count as well: one in the ball and one in the cage are enough.
    const bool can = totalSheepCount >= 2;
    if (parts.mixButton) {
        parts.mixButton->gotoAndStop(can ? "off" : "disable");
        parts.mixButton->setMouseEnabled(can);
    }
    if (parts.canNotMixLabel) parts.canNotMixLabel->setVisible(!can);
}

void MixForecast::drawResultSheep() {
    auto mc = parts.resultSheepIcon ? parts.resultSheepIcon->getChildAs<MovieClip>("mc") : nullptr;
    if (!mc) return;
    if (totalSheepCount < 2) {
        mc->gotoAndStop("hidden");
        return;
    }
    const auto& sheep = *master.sheep;
    // A kind stays "secret" until at least one of it has been captured.
    const std::string label = pro.capturedTotalSheepCountBy(resultSheepNo) >= 1 ? sheep.variety(resultSheepNo) : "secret";
    auto icon = mc->getChildAs<MovieClip>("sheepIcon");
    // The same kind already on show is left alone, or every redraw would restart the "show"
    // animation.
    if (mc->currentLabel() == "show" && icon && icon->currentLabel() == label) return;
    mc->gotoAndStop("hidden");
    if (icon) icon->gotoAndStop(label);
    if (auto rank = mc->getChildAs<MovieClip>("rankIcon")) rank->gotoAndStop(sheep.rank(resultSheepNo));
    mc->gotoAndPlay("show");
}

MixRules::Limits MixForecast::limits() const {
    MixRules::Limits out;
    out.expansion = pro.progress().isFinished(Tutorial::Expansion1);
    out.godReleased = pro.progress().has(Moment::GodSheepReleased);
    return out;
}

}  // namespace tovinka::scenes::MixRoom
