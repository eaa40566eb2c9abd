/*
 * Turns requests about the app's state into listener calls that run later from the event queue,
 * and ends or fails the process through replaceable hooks. Termination signals take the same
 * route: the handler records a number, pollTerminationSignal() sees it and calls requestExit(),
 * which posts a deactivate and then an exit. Manifest texts are read from the install folder at
 * each call and are not cached.
 */
#include "platform/lifecycle/Lifecycle.h"

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace tovinka::platform {

Lifecycle& Lifecycle::instance() {
    static Lifecycle lifecycle;
    return lifecycle;
}

Lifecycle::ListenerId Lifecycle::addListener(Event event, std::function<void()> listener) {
    ListenerId id = nextId_++;
    listeners_.push_back({id, event, std::move(listener)});
    return id;
}

void Lifecycle::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Lifecycle::requestDeactivate() {
    deliverLater(Event::Deactivate);
}

void Lifecycle::requestActivate() {
    deliverLater(Event::Activate);
}

void Lifecycle::requestExit() {
    deliverLater(Event::Deactivate);
    deliverLater(Event::Exit);
}

namespace {
// The handler does no more than store the number, because logging, allocating or posting to a
// queue is not allowed inside a signal handler.
volatile std::sig_atomic_t terminationSignal = 0;
void onTerminationSignal(int number) {
    terminationSignal = number;
}
}  // namespace

void Lifecycle::catchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaction(number, &action, nullptr);
    // A closed terminal may leave stderr a pipe without a reader: a log line must not end the game
    // before its exit save.
    signal(SIGPIPE, SIG_IGN);
}

void Lifecycle::pollTerminationSignal() {
    // The stored number is not cleared, so exitSignalled_ is what keeps later frames, and a second
    // Ctrl+C, from asking for another exit.
    if (!terminationSignal || exitSignalled_) return;
    exitSignalled_ = true;
    Log::write(std::string("Lifecycle: a termination signal asks the app to end (SIG") +
               sigabbrev_np(terminationSignal) + ")");
    requestExit();
}

// The listeners are looked up at delivery and not at the request, so one added in between is still
// called.
void Lifecycle::deliverLater(Event event) {
    EventQueue::instance().post([this, event] {
        // A copy: listeners may add or remove listeners while being called.
        auto listeners = listeners_;
        for (const auto& listener : listeners) {
            // The check runs against the live list: a listener that an earlier callback of this
            // round removed is skipped, and one added during the round waits for the next event.
            bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                          [&](const Listener& l) { return l.id == listener.id; });
            if (listener.event == event && stillThere && listener.callback) listener.callback();
        }
    });
}

void Lifecycle::setKeepAwake(bool keepAwake) {
    keepAwake_ = keepAwake;
}

void Lifecycle::setAmbientAudio(bool ambient) {
    ambientAudio_ = ambient;
}

std::string Lifecycle::manifestText(const char* key) const {
    auto& files = Files::instance();
    std::string path = files.installPath("manifest.json");
    auto bytes = files.readBytes(path);
    if (!bytes.ok()) return "";
    // The last argument turns exceptions off, so malformed JSON gives a discarded value, which the
    // next condition tests.
    auto manifest = nlohmann::json::parse(bytes.value->begin(), bytes.value->end(), nullptr, false);
    // The order matters: indexing anything but an object by key could throw, and indexing a
    // missing key would insert a null.
    if (manifest.is_discarded() || !manifest.is_object() || !manifest.contains(key) ||
        !manifest[key].is_string()) {
        Log::write(std::string("Lifecycle: ") + path + " holds no text \"" + key + "\"");
        return "";
    }
    return manifest[key].get<std::string>();
}

std::string Lifecycle::appVersion() const {
    return manifestText("versionNumber");
}

std::string Lifecycle::manifestNamespace() const {
    return manifestText("namespace");
}

// Without a hook std::exit does not return; with one, control comes back to the caller if the hook
// returns.
void Lifecycle::terminate(int code) {
    Log::write("Lifecycle: the process ends with code " + std::to_string(code));
    if (terminateHook_) {
        terminateHook_(code);
    } else {
        std::exit(code);
    }
}

void Lifecycle::terminateLater(int code) {
    Log::write("Lifecycle: the process is asked to end with code " + std::to_string(code));
    EventQueue::instance().post([this, code] { terminate(code); });
}

void Lifecycle::setTerminateHook(std::function<void(int)> hook) {
    terminateHook_ = std::move(hook);
}

// Does not end the process itself, so callers must expect it to return.
void Lifecycle::fail(const std::string& reason, bool shownByGame) {
    Log::write("Lifecycle: the program cannot go on: " + reason);
    if (failureHook_) failureHook_(reason, shownByGame);
}

void Lifecycle::setFailureHook(FailureHook hook) {
    failureHook_ = std::move(hook);
}

}  // namespace tovinka::platform
