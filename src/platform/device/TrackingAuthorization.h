#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tovinka::platform {

// The operating system's tracking-authorisation and advertising-id service, simulated. The status
// and the question's answer, the advertising id, a failing fetch and the question's delay are knobs
// (words of --tracking and of the script's `tracking`). The question is a system dialog: the app is
// deactivated while it shows and activated again after the answer. An answered question is kept in
// the storage folder, as the system keeps it for the app.
class TrackingAuthorization {
public:
    enum class Status { NotDetermined, Authorized, Denied, Restricted };
    // What a completed id fetch reports.
    struct Completion {
        std::string id;
        bool limitAdTracking = false;
    };
    using StatusListener = std::function<void(Status)>;
    using CompletionListener = std::function<void(const Completion&)>;
    using ErrorListener = std::function<void(const std::string& message)>;

    static constexpr const char* VERSION = "1.0.0";
    // The id a device reports without the --tracking id knob, when tracking is allowed.
    static constexpr const char* DEFAULT_ID = "5E2D7A11-3C4B-4F6A-9D8E-1B2C3D4E5F60";
    static constexpr const char* ZERO_ID = "00000000-0000-0000-0000-000000000000";

    // The service of the process.
    static TrackingAuthorization& instance();

    // Applies one knob: "status=S", "answer=S" (S: not-determined, authorized, denied, restricted),
    // "id=TEXT" (empty allowed), "error" (fetches fail), "delay=MS" (the question's answer),
    // "twice" (the answer is reported twice), "unsupported". False, with `error`, for anything else.
    bool configure(const std::string& word, std::string& error);
    // The knobs' words, for usage texts.
    static std::string wordList();
    // Back to the defaults (tests).
    void reset();

    // Whether the device has the service: iOS and Android do, unless switched off.
    bool isSupported() const;
    // The current status: the knob, else an answer given earlier, else not determined on iOS and
    // authorised (no question needed) elsewhere.
    Status status() const;
    // Shows the question. After the delay the answer becomes the status and reaches `listener`, between
    // a system deactivate and activate. A request while the question shows is ignored with a log line.
    void requestAuthorization(StatusListener listener);
    // Fetches the advertising id; the completion or the error arrives between frames. On iOS the id is
    // all zeros unless the status is authorised.
    void fetchAdvertisingId(CompletionListener completed, ErrorListener failed);
    // Whether the question shows now.
    bool isAsking() const { return asking_; }

    // Where a window shows the question as a card: called with the answer step, which the card runs
    // with the player's choice. Null (headless) answers with the knob after the delay.
    using QuestionPresenter = std::function<void(std::function<void(Status)> answer)>;
    void setQuestionPresenter(QuestionPresenter presenter) { presenter_ = std::move(presenter); }

    static const char* toString(Status status);
    static std::optional<Status> statusNamed(const std::string& word);

private:
    TrackingAuthorization() = default;
    void answer(Status status, const StatusListener& listener);
    std::optional<Status> storedAnswer() const;
    void storeAnswer(Status status) const;

    std::optional<Status> status_;
    Status answer_ = Status::Authorized;
    std::optional<std::string> id_;
    bool failFetch_ = false;
    bool twice_ = false;
    bool unsupported_ = false;
    int64_t delayMs_ = 1500;
    bool asking_ = false;
    QuestionPresenter presenter_;
};

}  // namespace tovinka::platform
