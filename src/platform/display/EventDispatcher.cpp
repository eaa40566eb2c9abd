/*
 * Keeps each object's listeners and sends events through them: capture listeners of the ancestors
 * from the farthest down, then the target's own, then the ancestors again from the nearest up if
 * the event bubbles. Each step goes through invoke, which copies the matching entries onto one
 * shared stack before calling them, so listeners can change the lists meanwhile. Two process-wide
 * states must stay in step with the lists: the count of capture listeners and the registry of
 * objects that get ENTER_FRAME broadcasts. Code that adds or drops a listener has to update both.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

namespace tovinka::platform {
namespace {

// Objects with ENTER_FRAME listeners, in registration order. Slots of objects that stopped listening
// are nulled and compacted once no broadcast runs, so a broadcast never shifts under itself.
struct EnterFrameRegistry {
    std::vector<EventDispatcher*> slots;
    int broadcasting = 0;
    bool hasHoles = false;
};

EnterFrameRegistry& registry() {
    static EnterFrameRegistry r;
    return r;
}

ListenerId nextListenerId() {
    static ListenerId id = 0;
    return ++id;
}

// Capture listeners are rare; without any, non-bubbling events skip collecting the ancestors.
int& captureListenerCount() {
    static int count = 0;
    return count;
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    for (const auto& e : listeners_) {
        if (e->useCapture) --captureListenerCount();
    }
    // The registry holds a bare pointer, so the slot is nulled here; erasing it would shift the
    // indices that other objects keep in enterFrameSlot_.
    if (enterFrameSlot_ >= 0) {
        registry().slots[enterFrameSlot_] = nullptr;
        registry().hasHoles = true;
    }
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture) {
    if (!listener) return 0;
    ListenerId id = nextListenerId();
    listeners_.push_back(std::make_shared<Entry>(Entry{id, type, std::move(listener), useCapture}));
    if (useCapture) ++captureListenerCount();
    if (type == Event::ENTER_FRAME) updateEnterFrameRegistration();
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e->id == id; });
    if (it == listeners_.end()) return;
    // This copy keeps the entry alive after the erase, and the flag tells snapshots still running
    // in invoke to skip it.
    auto entry = *it;
    entry->removed = true;
    if (entry->useCapture) --captureListenerCount();
    listeners_.erase(it);
    if (entry->type == Event::ENTER_FRAME) updateEnterFrameRegistration();
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(listeners_, [&type](const auto& e) {
        if (e->type != type) return false;
        e->removed = true;
        if (e->useCapture) --captureListenerCount();
        return true;
    });
    if (type == Event::ENTER_FRAME) updateEnterFrameRegistration();
}

void EventDispatcher::removeAllEventListeners() {
    for (const auto& e : listeners_) {
        e->removed = true;
        if (e->useCapture) --captureListenerCount();
    }
    // The list must be empty before the registration is updated, since that looks for ENTER_FRAME
    // listeners in it.
    listeners_.clear();
    updateEnterFrameRegistration();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&type](const auto& e) { return e->type == type; });
}

// Brings the slot in line with the listeners and does nothing if they already agree. An object
// that stops listening and starts again gets a new slot at the end, so it loses its former place
// in the order.
void EventDispatcher::updateEnterFrameRegistration() {
    bool listening = hasEventListener(Event::ENTER_FRAME);
    auto& r = registry();
    if (listening && enterFrameSlot_ < 0) {
        enterFrameSlot_ = static_cast<std::ptrdiff_t>(r.slots.size());
        r.slots.push_back(this);
    } else if (!listening && enterFrameSlot_ >= 0) {
        r.slots[enterFrameSlot_] = nullptr;
        r.hasHoles = true;
        enterFrameSlot_ = -1;
    }
}

std::vector<std::shared_ptr<EventDispatcher::Entry>>& EventDispatcher::invoking() {
    static std::vector<std::shared_ptr<Entry>> stack;
    return stack;
}

void EventDispatcher::invoke(Event& event, bool capture) {
    auto& stack = invoking();
    const size_t first = stack.size();
    for (const auto& e : listeners_) {
        if (e->useCapture == capture && e->type == event.type()) stack.push_back(e);
    }
    // Nested dispatches push above this mark and trim back to it, so the loop covers this call's
    // entries alone.
    const size_t last = stack.size();
    // A listener that throws still leaves the snapshots below its own in place.
    struct Trim {
        std::vector<std::shared_ptr<Entry>>& stack;
        size_t first;
        ~Trim() { stack.resize(first); }
    } trim{stack, first};
    for (size_t i = first; i < last; ++i) {
        // The slot holds the entry: nested dispatches may move the slots, never the entry.
        Entry& e = *stack[i];
        if (event.stoppedImmediate_) break;
        if (e.removed) continue;
        event.currentTarget_ = this;
        prepareForListener(event);
        e.listener(event);
    }
}

bool EventDispatcher::ancestorCaptures(const std::string& type) const {
    for (const EventDispatcher* p = eventParent(); p; p = p->eventParent()) {
        for (const auto& e : p->listeners_) {
            if (e->useCapture && e->type == type) return true;
        }
    }
    return false;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // Null when no shared pointer owns the object; its owner must then keep it alive through the
    // dispatch.
    auto hold = weak_from_this().lock();
    event.target_ = this;
    event.stopped_ = event.stoppedImmediate_ = false;
    // The path is fixed before a listener runs, so moving objects in the tree meanwhile does not
    // change who gets this event.
    std::vector<PathEntry> path;
    if (event.bubbles() || (captureListenerCount() > 0 && ancestorCaptures(event.type())))
        collectAncestors(path);

    event.phase_ = Event::Phase::Capturing;
    for (auto it = path.rbegin(); it != path.rend() && !event.stopped_; ++it)
        it->dispatcher->invoke(event, true);
    if (!event.stopped_) {
        // Capture listeners on the target itself are passed over; they run for events sent to its
        // descendants.
        event.phase_ = Event::Phase::AtTarget;
        invoke(event, false);
    }
    if (event.bubbles()) {
        event.phase_ = Event::Phase::Bubbling;
        for (auto it = path.begin(); it != path.end() && !event.stopped_; ++it)
            it->dispatcher->invoke(event, false);
    }
    event.phase_ = Event::Phase::None;
    event.currentTarget_ = this;
    prepareForListener(event);
    return !event.stopped_;
}

void EventDispatcher::broadcastEnterFrame() {
    auto& r = registry();
    ++r.broadcasting;
    // Objects that register during the broadcast land past this count and wait for the next one.
    const size_t count = r.slots.size();
    for (size_t i = 0; i < count; ++i) {
        EventDispatcher* d = r.slots[i];
        if (!d) continue;
        auto hold = d->weak_from_this().lock();
        Event event(Event::ENTER_FRAME);
        d->dispatchEvent(event);
    }
    --r.broadcasting;
    // Only the outermost broadcast compacts, as an inner one would shift slots under the outer
    // loop. Slots A, null, C become A, C, and the enterFrameSlot_ of C goes from 2 to 1.
    if (r.broadcasting == 0 && r.hasHoles) {
        std::erase(r.slots, nullptr);
        for (size_t i = 0; i < r.slots.size(); ++i)
            r.slots[i]->enterFrameSlot_ = static_cast<std::ptrdiff_t>(i);
        r.hasHoles = false;
    }
}

size_t EventDispatcher::enterFrameListenerCount() {
    const auto& s = registry().slots;
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](auto* d) { return d != nullptr; }));
}

}  // namespace tovinka::platform
