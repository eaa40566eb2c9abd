/*
 * Answers tracking requests and advertising-id fetches from knobs, a kept answer and a default.
 * status() takes the first of status_, the stored word and Authorized. Only when that gives
 * NotDetermined does requestAuthorization() raise asking_, deactivate the app and hand a step to
 * the presenter or a timer. The step ends in answer(), which keeps the choice, tells the listener
 * and activates the app again.
 */
#include "platform/device/TrackingAuthorization.h"

#include <charconv>
#include <fstream>

#include "platform/core/EventQueue.h"
#include "platform/core/Log.h"
#include "platform/core/TimerQueue.h"
#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "platform/lifecycle/Lifecycle.h"

namespace tovinka::platform {

namespace {

constexpr const char* kAnswerFile = "tracking-authorization.txt";

bool isPhone() {
    const auto kind = Device::instance().kind();
    return kind == Device::Kind::Ios || kind == Device::Kind::Android;
}

}  // namespace

TrackingAuthorization& TrackingAuthorization::instance() {
    static TrackingAuthorization service;
    return service;
}

const char* TrackingAuthorization::toString(Status status) {
    switch (status) {
        case Status::NotDetermined:
            return "not-determined";
        case Status::Authorized:
            return "authorized";
        case Status::Denied:
            return "denied";
        case Status::Restricted:
            return "restricted";
    }
    return "not-determined";
}

// The inverse of toString(), whose words serve both the knobs and the kept file, so changing a
// word also makes answers already on disk unreadable. A new status must join this list or its word
// is refused.
std::optional<TrackingAuthorization::Status> TrackingAuthorization::statusNamed(const std::string& word) {
    for (Status s : {Status::NotDetermined, Status::Authorized, Status::Denied, Status::Restricted}) {
        if (word == toString(s)) return s;
    }
    return std::nullopt;
}

std::string TrackingAuthorization::wordList() {
    return "status=S, answer=S (S: not-determined, authorized, denied, restricted), id=TEXT, error, delay=MS, "
           "twice, unsupported";
}

bool TrackingAuthorization::configure(const std::string& word, std::string& error) {
    const size_t eq = word.find('=');
    // Without '=' eq is npos and substr takes the whole word as the key; hasValue then tells "id"
    // (refused) from "id=" (an empty id).
    const std::string key = word.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
    const bool hasValue = eq != std::string::npos;
    if ((key == "status" || key == "answer") && hasValue) {
        auto s = statusNamed(value);
        // The question has to decide something, so not-determined is accepted as a status but not
        // as an answer.
        if (!s || (key == "answer" && *s == Status::NotDetermined)) {
            error = "tracking " + key + " \"" + value + "\" is not one of the statuses";
            return false;
        }
        if (key == "status") {
            status_ = *s;
        } else {
            answer_ = *s;
        }
        return true;
    }
    if (key == "id" && hasValue) {
        id_ = value;
        return true;
    }
    if (key == "delay" && hasValue) {
        int64_t ms = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
        // The whole value must be consumed: "15ms" stops at the m and is refused, as are an empty
        // value and "-5".
        if (ec != std::errc() || ptr != value.data() + value.size() || ms < 0) {
            error = "tracking delay \"" + value + "\" is not a number of milliseconds";
            return false;
        }
        delayMs_ = ms;
        return true;
    }
    if (!hasValue && (key == "error" || key == "twice" || key == "unsupported")) {
        (key == "error" ? failFetch_ : key == "twice" ? twice_ : unsupported_) = true;
        return true;
    }
    error = "unknown tracking word \"" + word + "\" (known: " + wordList() + ")";
    return false;
}

bool TrackingAuthorization::check(const std::string& word, std::string& error) {
    // Runs the real parser on a throwaway object, so this accepts exactly what configure() accepts
    // and leaves the process's service unchanged.
    TrackingAuthorization scratch;
    return scratch.configure(word, error);
}

// Drops the presenter and an open question along with the knobs. The kept file stays, so status()
// can still return an earlier answer.
void TrackingAuthorization::reset() {
    *this = TrackingAuthorization();
}

bool TrackingAuthorization::isSupported() const {
    return !unsupported_ && isPhone();
}

TrackingAuthorization::Status TrackingAuthorization::status() const {
    if (status_) return *status_;
    if (auto stored = storedAnswer()) return *stored;
    // Decided by default, so that a new game's title asks for consent on every device; the first
    // launch's question is the knob status=not-determined.
    return Status::Authorized;
}

std::optional<TrackingAuthorization::Status> TrackingAuthorization::storedAnswer() const {
    std::ifstream in(Files::instance().storagePath(kAnswerFile));
    std::string word;
    if (!in || !(in >> word)) return std::nullopt;
    auto s = statusNamed(word);
    if (!s) Log::write("TrackingAuthorization: the kept answer \"" + word + "\" is unreadable; it is ignored");
    return s;
}

void TrackingAuthorization::storeAnswer(Status status) const {
    std::ofstream out(Files::instance().storagePath(kAnswerFile), std::ios::trunc);
    out << toString(status) << "\n";
    if (!out) Log::warning("TrackingAuthorization: cannot keep the answer in the storage folder");
}

void TrackingAuthorization::requestAuthorization(StatusListener listener) {
    if (asking_) {
        Log::write("TrackingAuthorization: the question already shows; the request is ignored");
        return;
    }
    if (status() != Status::NotDetermined) {
        // The system asks once; later requests answer the kept status without a dialog.
        const Status kept = status();
        EventQueue::instance().post([listener, kept] {
            if (listener) listener(kept);
        });
        return;
    }
    // Raised before the presenter gets the step, because answer() ignores a step that runs while
    // asking_ is false, and a presenter may run it at once.
    asking_ = true;
    Log::write("TrackingAuthorization: the system asks whether the app may track");
    Lifecycle::instance().requestDeactivate();
    auto step = [this, listener](Status chosen) { answer(chosen, listener); };
    if (presenter_) {
        presenter_(step);
        return;
    }
    // Copied now, so an answer knob changed during the delay affects a later question and not this
    // one.
    const Status chosen = answer_;
    TimerQueue::instance().startOneShot(delayMs_, [step, chosen] { step(chosen); });
}

void TrackingAuthorization::answer(Status chosen, const StatusListener& listener) {
    if (!asking_) return;
    // Lowered first, so a step run twice is stored and reported once, and a listener that requests
    // again is not turned away as if the question still showed.
    asking_ = false;
    status_ = chosen;
    storeAnswer(chosen);
    Log::write(std::string("TrackingAuthorization: answered ") + toString(chosen));
    if (listener) {
        listener(chosen);
        if (twice_) listener(chosen);
    }
    Lifecycle::instance().requestActivate();
}

void TrackingAuthorization::fetchAdvertisingId(CompletionListener completed, ErrorListener failed) {
    const bool fail = failFetch_;
    Completion result;
    const bool ios = Device::instance().kind() == Device::Kind::Ios;
    // Only iOS ties the id to the status: a denied Android device still gets DEFAULT_ID. The id
    // knob replaces the id but not the flag, so iOS with status=denied and id=ABC reports ABC with
    // limitAdTracking true.
    const bool allowed = !ios || status() == Status::Authorized;
    result.id = id_ ? *id_ : allowed ? DEFAULT_ID : ZERO_ID;
    result.limitAdTracking = !allowed;
    const bool phone = isSupported();
    EventQueue::instance().post([completed, failed, fail, phone, result] {
        if (fail || !phone) {
            if (failed) failed(phone ? "the advertising id is unavailable" : "no advertising id on this device");
            return;
        }
        if (completed) completed(result);
    });
}

}  // namespace tovinka::platform
