#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Event.h"

namespace tovinka::platform {

// Identifies one registered listener; 0 is never used.
using ListenerId = std::uint64_t;

// Holds typed listeners and sends events to them; display objects route events along their ancestors.
// Listeners may add or remove listeners, children or their own object while they run: each dispatch
// works on a snapshot, skips listeners removed meanwhile and keeps the object alive until it ends.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    // A listener of any event type.
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // Registers a listener; capture listeners run while an event travels down to a descendant target.
    ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false);
    // Removes one listener; unknown ids are ignored.
    void removeEventListener(ListenerId id);
    // Removes every listener of the type.
    void removeEventListeners(const std::string& type);
    // Removes every listener.
    void removeAllEventListeners();
    // Whether a listener of the type is registered on this object.
    bool hasEventListener(const std::string& type) const;
    // Whether any listener is registered on this object.
    bool hasAnyEventListener() const { return !listeners_.empty(); }
    // Sends the event: capture listeners of the ancestors, the target's, then (if it bubbles) the
    // ancestors' listeners. Returns false when propagation was stopped.
    bool dispatchEvent(Event& event);

    // Sends ENTER_FRAME to every object holding an ENTER_FRAME listener, in registration order.
    static void broadcastEnterFrame();
    // How many objects hold an ENTER_FRAME listener (tests).
    static size_t enterFrameListenerCount();

protected:
    // An ancestor on an event's path; `hold` keeps it alive when it is owned by a shared pointer.
    struct PathEntry {
        EventDispatcher* dispatcher;
        std::shared_ptr<EventDispatcher> hold;
    };
    // The ancestors of this object, nearest first (display objects override).
    virtual void collectAncestors(std::vector<PathEntry>& out) const {}
    // The next object up an event's path, or null (display objects override).
    virtual const EventDispatcher* eventParent() const { return nullptr; }
    // Called before each listener of a pointer event runs with this object as current target.
    virtual void prepareForListener(Event& event) {}

private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener listener;
        bool useCapture;
        bool removed = false;
    };
    void invoke(Event& event, bool capture);
    // Whether an ancestor holds a capture listener of the type: only then does an event that does not
    // bubble need its path.
    bool ancestorCaptures(const std::string& type) const;
    // The listeners each running dispatch calls, one snapshot above the other for nested dispatches, on
    // one stack that stops allocating once it has grown.
    static std::vector<std::shared_ptr<Entry>>& invoking();
    void updateEnterFrameRegistration();

    std::vector<std::shared_ptr<Entry>> listeners_;
    std::ptrdiff_t enterFrameSlot_ = -1;
};

}  // namespace tovinka::platform
