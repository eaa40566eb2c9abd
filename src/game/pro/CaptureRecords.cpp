/*
 * Books caught sheep by kind, turns capture experience into levels and tracks opened areas. The
 * count rows are kept sorted, highest kind first and one per kind; placeOf and holds depend on
 * that, so a new row must go in exactly where placeOf points. The experience for a level comes
 * from the master through nextLevelExp, and when it gives no usable number the threshold already
 * held stays in force. Invalid experience and unknown area numbers are logged and change nothing.
 */
#include "pro/CaptureRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/DebugManager.h"
#include "data/Master/Master.h"
#include "platform/core/Log.h"
#include "pro/Wallet.h"
#include "system/SaveValue.h"

namespace tovinka {

using data::Master::CaptureMaster;

namespace {

void log(const std::string& text) {
    platform::Log::write("Pro." + text);
}

void warn(const std::string& text) {
    platform::Log::warning("Pro <WARNING> " + text);
}

// The counts stand highest kind first: the kind's row, or the place where it belongs.
template <typename Counts>
auto placeOf(Counts& counts, uint32_t no) {
    // The comparison is reversed for the descending order. With kinds 9, 5, 2, a search for 5 and
    // a search for 7 both end at the row of 5, so holds must tell a match from an insertion point.
    return std::lower_bound(
        counts.begin(), counts.end(), no,
        [](const CaptureRecords::CapturedCount& row, uint32_t kind) { return row.no > kind; });
}

template <typename Counts, typename Place>
bool holds(const Counts& counts, Place place, uint32_t no) {
    return place != counts.end() && place->no == no;
}

}  // namespace

bool CaptureRecords::addCapturedSheepCount(uint32_t no, uint32_t count) {
    // The overall total grows for known and new kinds alike.
    totalCaptured_ += count;
    const auto place = placeOf(counts_, no);
    if (holds(counts_, place, no)) {
        place->count += count;
        return false;
    }
    counts_.insert(place, {no, count});
    return true;
}

// Replaces the count instead of adding to it and leaves the overall total alone, which has its own
// setter.
void CaptureRecords::putCapturedCount(CapturedCount row) {
    const auto place = placeOf(counts_, row.no);
    if (holds(counts_, place, row.no)) {
        place->count = row.count;
        return;
    }
    counts_.insert(place, row);
}

uint32_t CaptureRecords::capturedTotalSheepCountBy(uint32_t sheepNo) const {
    const auto place = placeOf(counts_, sheepNo);
    return holds(counts_, place, sheepNo) ? place->count : 0;
}

uint32_t CaptureRecords::capturedTopSheepNo() const {
    // The descending order puts the highest kind in front; with no rows the answer is 1.
    return counts_.empty() ? 1 : counts_.front().no;
}

uint32_t CaptureRecords::totalSheepCapturedVarietyCount() const {
    const auto rows = static_cast<uint32_t>(counts_.size());
    // Kind 0 is not counted as a variety. Its count being above 0 proves that its row exists, so
    // the subtraction cannot wrap.
    return capturedTotalSheepCountBy(0) > 0 ? rows - 1 : rows;
}

double CaptureRecords::nextLevelExp(uint32_t level) const {
    // NaN stands for "no threshold known"; callers test with std::isfinite before storing the
    // result.
    return master_ && master_->capture ? master_->capture->nextLevelExp(level)
                                       : std::numeric_limits<double>::quiet_NaN();
}

bool CaptureRecords::addCaptureExp(double exp, data::DebugManager* debug) {
    if (level_ >= CaptureMaster::MAX_CAPTURE_LEVEL) return false;
    if (!Wallet::isValidAmount(exp)) {
        warn("addCaptureExp: " + system::SaveValue::numberText(exp) +
             " is not a valid experience; nothing changes");
        return false;
    }
    exp_ += exp;
    bool raised = false;
    // One grant can raise several levels, and the remainder carries over. At level 1 with 0 of
    // 999, adding 1200 gives level 2 with 201 left, which is then compared with the threshold of
    // level 2.
    while (exp_ >= nextExp_) {
        ++level_;
        exp_ -= nextExp_;
        raised = true;
        if (debug) debug->addLogForCaptureLevelUp(level_);
        if (level_ >= CaptureMaster::MAX_CAPTURE_LEVEL) {
            // At the highest level the surplus is dropped, and later calls return false at the
            // top.
            exp_ = 0;
            break;
        }
        const double next = nextLevelExp(level_);
        if (std::isfinite(next) && next > 0) {
            // Only a positive threshold is taken over, so each further pass really takes
            // experience away.
            nextExp_ = next;
        } else {
            log("addCaptureExp: no experience for capture level " + std::to_string(level_) + "; " +
                system::SaveValue::numberText(nextExp_) + " is kept");
        }
    }
    return raised;
}

void CaptureRecords::setCaptureLevel(uint32_t level) {
    // The threshold is not reloaded here; refreshNextExp does that for the new level.
    level_ = std::clamp<uint32_t>(level, 1, CaptureMaster::MAX_CAPTURE_LEVEL);
}

void CaptureRecords::setCaptureExp(double exp) {
    if (!Wallet::isValidAmount(exp)) {
        warn("setCaptureExp: " + system::SaveValue::numberText(exp) +
             " is not a valid experience; nothing changes");
        return;
    }
    exp_ = exp;
}

void CaptureRecords::setCaptureNextExp(double exp) {
    if (!std::isfinite(exp) || exp <= 0) {
        warn("setCaptureNextExp: " + system::SaveValue::numberText(exp) +
             " is not a valid experience; nothing changes");
        return;
    }
    nextExp_ = exp;
}

void CaptureRecords::refreshNextExp() {
    const double next = nextLevelExp(level_);
    if (std::isfinite(next) && next > 0) {
        // A missing threshold is logged only below the highest level, since nothing more can be
        // earned there.
        nextExp_ = next;
    } else if (level_ < CaptureMaster::MAX_CAPTURE_LEVEL) {
        log("initialize: no experience for capture level " + std::to_string(level_) + "; " +
            system::SaveValue::numberText(nextExp_) + " is used");
    }
}

void CaptureRecords::addUnlockedCaptureArea(uint32_t captureAreaNo) {
    const size_t areas = CaptureMaster::table.size();
    if (captureAreaNo < 1 || captureAreaNo > areas) {
        log("addUnlockedCaptureArea: no capture area " + std::to_string(captureAreaNo));
        return;
    }
    // The insertion keeps the area numbers ascending and free of duplicates; opening an area twice
    // has no effect.
    const auto it = std::lower_bound(unlockedAreas_.begin(), unlockedAreas_.end(), captureAreaNo);
    if (it != unlockedAreas_.end() && *it == captureAreaNo) return;
    unlockedAreas_.insert(it, captureAreaNo);
}

bool CaptureRecords::isUnlockedCaptureArea(uint32_t captureAreaNo) const {
    return std::find(unlockedAreas_.begin(), unlockedAreas_.end(), captureAreaNo) != unlockedAreas_.end();
}

bool CaptureRecords::isCompleteCaptureArea(uint32_t captureAreaNo) const {
    if (!master_ || !master_->capture) return false;
    const auto& kinds = master_->capture->popSheepNoList(captureAreaNo);
    // std::all_of is true for an empty list, so an area without kinds would otherwise count as
    // complete.
    if (kinds.empty()) return false;
    return std::all_of(kinds.begin(), kinds.end(),
                       [this](uint32_t no) { return capturedTotalSheepCountBy(no) > 0; });
}

}  // namespace tovinka
