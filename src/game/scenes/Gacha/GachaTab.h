#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tovinka::platform {
class MovieClip;
class TextField;
}  // namespace tovinka::platform

namespace tovinka::scenes::Gacha {

// One machine's tab of the capsule popup: its state frame, its counter, the normal machine's refill
// timer and gauge, and the capsule that drops and opens on it.
class GachaTab {
public:
    // Full width of the refill gauge, reached when the refill is due.
    static constexpr double GAUGE_WIDTH = 106;
    // The placement of the item count: centred on this x for a count of this width.
    static constexpr double NUM_CENTRE_X = 3;
    static constexpr double NUM_BASE_WIDTH = 47.5;

    // A tab without art; every operation does nothing.
    GachaTab() = default;
    // Looks the parts up once; a missing part is logged under owner and skipped from then on.
    GachaTab(std::shared_ptr<platform::MovieClip> clip, const std::string& owner);

    // "ok" with a pull or ticket in hand, else "ng"; "down" for the selected machine, else "up".
    void show(bool ok, bool selected);
    // The golden machine before the capsule tutorial.
    void showLock();
    void setCount(uint32_t count);
    // The refill countdown as minutes and seconds and the gauge filled by the time passed.
    void setTimer(uint32_t remainingSec, uint32_t intervalSec, bool running);
    // Drops a capsule holding the item; a count shows for everything but landmarks.
    void playCapsule(const std::string& item, int32_t count, bool showsCount);

    const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }
    const std::shared_ptr<platform::MovieClip>& capsule() const { return capsule_; }
    const std::shared_ptr<platform::MovieClip>& item() const { return item_; }
    platform::TextField* countText() const { return countText_; }
    platform::TextField* timeText() const { return timeText_; }
    const std::shared_ptr<platform::MovieClip>& gaugeMask() const { return gaugeMask_; }

private:
    std::shared_ptr<platform::MovieClip> part(const std::shared_ptr<platform::MovieClip>& holder,
                                              const std::string& name, const std::string& owner) const;

    std::shared_ptr<platform::MovieClip> clip_;
    platform::TextField* countText_ = nullptr;
    platform::TextField* timeText_ = nullptr;
    std::shared_ptr<platform::MovieClip> gaugeMask_;
    std::shared_ptr<platform::MovieClip> veradi_;
    std::shared_ptr<platform::MovieClip> capsule_;
    std::shared_ptr<platform::MovieClip> item_;
    std::shared_ptr<platform::MovieClip> itemNum_;
    std::shared_ptr<platform::MovieClip> itemNumInner_;
};

}  // namespace tovinka::scenes::Gacha
