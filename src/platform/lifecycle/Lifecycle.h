#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tovinka::platform {

// The application's lifecycle as the device reports it: activate, deactivate and exit notifications
// (delivered between frames), the keep-awake and ambient-audio settings, the app's manifest, and the
// end of the process.
class Lifecycle {
public:
    enum class Event { Activate, Deactivate, Exit };
    using ListenerId = uint64_t;

    // The one lifecycle of the process.
    static Lifecycle& instance();

    // Calls `listener` for every later notification of that kind, in registration order.
    ListenerId addListener(Event event, std::function<void()> listener);
    // Removes a listener; unknown ids are ignored.
    void removeListener(ListenerId id);

    // The app lost the foreground (window focus lost, script "suspend"); delivered between frames.
    void requestDeactivate();
    // The app came back (window focus gained, script "resume"); delivered between frames.
    void requestActivate();
    // The app is asked to end (window closed, display lost, script "quit", a termination signal); delivered
    // between frames. A phone always sends an app to the background before it ends it, so a deactivate
    // (which saves) comes first.
    void requestExit();
    // From now on SIGTERM, SIGINT, SIGHUP (the terminal closed) and SIGQUIT ask the app to end as closing
    // the window does.
    static void catchTerminationSignals();
    // Turns a termination signal that arrived since the last call into requestExit(); once per frame.
    void pollTerminationSignal();

    // Keeps the screen from locking while set (recorded; the desktop has no auto-lock).
    void setKeepAwake(bool keepAwake);
    // Whether keep-awake is set.
    bool keepAwake() const { return keepAwake_; }
    // Mixes with other apps' audio and obeys the silent switch while set (recorded).
    void setAmbientAudio(bool ambient);
    // Whether the ambient audio mode is set.
    bool ambientAudio() const { return ambientAudio_; }

    // The "versionNumber" of manifest.json in the install folder; empty (and a log line) when unreadable.
    std::string appVersion() const;
    // The "namespace" of manifest.json in the install folder; empty (and a log line) when unreadable.
    std::string manifestNamespace() const;

    // Ends the process with the exit code (through the terminate hook).
    void terminate(int code);
    // Asks to end the process with the exit code once the running step has returned: between frames.
    void terminateLater(int code);
    // Replaces how the process ends (the backends flush their output; tests record the code); null restores
    // std::exit.
    void setTerminateHook(std::function<void(int)> hook);
    // The program cannot go on (a start-up file is missing): the runner ends a headless run with the
    // reason, or shows it in the window unless the game already shows it on a panel of its own. Without a
    // failure hook only the log hears of it.
    void fail(const std::string& reason, bool shownByGame = false);
    // Replaces what a failure does; null leaves failures to the log.
    using FailureHook = std::function<void(const std::string& reason, bool shownByGame)>;
    void setFailureHook(FailureHook hook);

private:
    struct Listener {
        ListenerId id;
        Event event;
        std::function<void()> callback;
    };
    void deliverLater(Event event);
    std::string manifestText(const char* key) const;

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    bool keepAwake_ = false;
    bool ambientAudio_ = false;
    bool exitSignalled_ = false;
    std::function<void(int)> terminateHook_;
    FailureHook failureHook_;
};

}  // namespace tovinka::platform
