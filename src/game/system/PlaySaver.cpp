#include "system/PlaySaver.h"

#include "Pro.h"
#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

namespace tovinka::system {

PlaySaver::PlaySaver(const SceneController& scenes, Pro& pro, MySqlLite& store,
                     std::function<bool()> isSuspended)
    : scenes_(scenes), pro_(pro), store_(store), isSuspended_(std::move(isSuspended)) {
    timer_ = platform::TimerQueue::instance().startRepeating(INTERVAL_MS, [this] { savePoint(); });
}

PlaySaver::~PlaySaver() {
    platform::TimerQueue::instance().cancel(timer_);
}

bool PlaySaver::scenePlays() const {
    return !isSuspended_() && scenes_.currentScene() && scenes_.isStarted() && !scenes_.isBusy();
}

bool PlaySaver::savePoint() {
    if (!scenePlays()) return false;
    pro_.putSaveData();
    if (!store_.hasUnsavedChanges()) {
        platform::Log::write("PlaySaver: nothing changed since the last save");
        return false;
    }
    // The app time a suspend stamps, but not the suspend time itself: the player has not left, and the
    // idle bonus of the next scene start counts away time from that stamp.
    store_.data["lastAppData"] = SaveValue(static_cast<double>(platform::LocalDate::nowMs() / 1000));
    platform::Log::write("PlaySaver: the minute's save");
    pro_.saveData();
    return true;
}

}  // namespace tovinka::system
