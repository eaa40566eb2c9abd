/*
 * Drives the art of one machine tab. The constructor looks up the nested clips once and keeps
 * them; the later calls only move frames, texts and the gauge on what was found. A part that was
 * not found stays null, and each call tests for null first, so the rest of the tab keeps working
 * on partial art.
 */
#include "scenes/Gacha/GachaTab.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "scenes/Common/RewardText.h"
#include "utilities/Utils.h"

namespace tovinka::scenes::Gacha {

using platform::MovieClip;

GachaTab::GachaTab(std::shared_ptr<MovieClip> clip, const std::string& owner) : clip_(std::move(clip)) {
    if (!clip_) {
        platform::Log::write(owner + ": a machine tab is missing from the art");
        return;
    }
    const std::string where = owner + " " + clip_->name();
    countText_ = Common::RewardText::field(part(clip_, "counterFrame", where).get(), "countText", where);
    // Looked up directly instead of through part, so a tab without a timer frame logs nothing here
    // and keeps a null time text and gauge.
    if (auto timerFrame = clip_->getChildAs<MovieClip>("timerFrame")) {
        timeText_ = Common::RewardText::field(timerFrame.get(), "timeText", where);
        gaugeMask_ = part(part(timerFrame, "gauge", where), "gaugeMask", where);
    }
    veradi_ = part(clip_, "veradi", where);
    capsule_ = part(veradi_, "capsule", where);
    item_ = part(capsule_, "item", where);
    itemNum_ = part(item_, "num", where);
    itemNumInner_ = part(itemNum_, "num", where);
}

std::shared_ptr<MovieClip> GachaTab::part(const std::shared_ptr<MovieClip>& holder, const std::string& name,
                                          const std::string& owner) const {
    // A null holder returns quietly, so a missing "veradi" logs one line instead of five.
    if (!holder) return nullptr;
    auto found = holder->getChildAs<MovieClip>(name);
    if (!found) platform::Log::write(owner + ": no " + name + " in " + holder->name());
    return found;
}

void GachaTab::show(bool ok, bool selected) {
    if (clip_) clip_->gotoAndStop(std::string(ok ? "ok" : "ng") + (selected ? "_down" : "_up"));
}

void GachaTab::showLock() {
    if (clip_) clip_->gotoAndStop("lock");
}

void GachaTab::setCount(uint32_t count) {
    if (countText_) countText_->setText(std::to_string(count));
}

void GachaTab::setTimer(uint32_t remainingSec, uint32_t intervalSec, bool running) {
    if (timeText_) timeText_->setText(utilities::Utils::sec2HMS(running ? remainingSec : 0, ":", false));
    if (!gaugeMask_ || intervalSec == 0) return;
    // The cap keeps the width from going negative when more time remains than the interval. With
    // 30 of 120 seconds left, left is 0.25 and the width 79.5.
    const double left = std::min(1.0, static_cast<double>(remainingSec) / intervalSec);
    gaugeMask_->setWidth(GAUGE_WIDTH * (1 - left));
}

void GachaTab::playCapsule(const std::string& item, int32_t count, bool showsCount) {
    if (veradi_) veradi_->gotoAndPlay("start");
    if (capsule_) capsule_->gotoAndPlay("start");
    if (item_) item_->gotoAndStop(item);
    if (!itemNum_) return;
    itemNum_->setVisible(showsCount);
    if (!showsCount) return;
    if (itemNumInner_) itemNumInner_->gotoAndStop(count);
    // Half the extra width is taken off x: a width of 67.5 gives 3 - 20 / 2 = -7.
    itemNum_->setX(NUM_CENTRE_X - (itemNum_->width() - NUM_BASE_WIDTH) / 2);
}

}  // namespace tovinka::scenes::Gacha
