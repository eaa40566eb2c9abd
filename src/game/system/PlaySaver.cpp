#include "system/PlaySaver.h"

#include "Main.h"
#include "Pro.h"
#include "platform/core/Log.h"
#include "platform/time/LocalDate.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

namespace tovinka::system {

PlaySaver::PlaySaver(Main& main) : main_(main) {
    timer_ = platform::TimerQueue::instance().startRepeating(INTERVAL_MS, [this] { savePoint(); });
}

PlaySaver::~PlaySaver() {
    platform::TimerQueue::instance().cancel(timer_);
}

bool PlaySaver::scenePlays() const {
    const SceneController* scenes = main_.sceneController.get();
    return main_.chudanFlg == 0 && scenes && scenes->currentScene() && scenes->isStarted() && !scenes->isBusy();
}

bool PlaySaver::savePoint() {
    if (!scenePlays() || !main_.pro || !main_.so) return false;
    main_.pro->putSaveData();
    if (!main_.so->hasUnsavedChanges()) {
        platform::Log::write("PlaySaver: nothing changed since the last save");
        return false;
    }
    // The app time a suspend stamps, but not the suspend time itself: the player has not left, and the
    // idle bonus of the next scene start counts away time from that stamp.
    main_.so->data["lastAppData"] = SaveValue(static_cast<double>(platform::LocalDate::nowMs() / 1000));
    platform::Log::write("PlaySaver: the minute's save");
    main_.pro->saveData();
    return true;
}

}  // namespace tovinka::system
