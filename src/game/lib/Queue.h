#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>

namespace tovinka::lib {

// A first-in, first-out list with optional de-duplication. Entries are equal when operator== says
// so: the same object for pointers, the same value for values.
template <typename T>
class Queue {
public:
    // Appends obj; with allowDuplicates false only when no equal entry is queued.
    void enqueue(const T& obj, bool allowDuplicates = true) {
        if (!allowDuplicates && std::find(queues.begin(), queues.end(), obj) != queues.end()) return;
        queues.push_back(obj);
    }

    // Removes and returns the oldest entry; an empty queue gives a value-initialised T (null).
    T dequeue() {
        if (queues.empty()) return T{};
        T front = std::move(queues.front());
        queues.pop_front();
        return front;
    }

    // The number of entries.
    uint32_t count() const { return static_cast<uint32_t>(queues.size()); }

    // Removes the oldest entry equal to obj, or with all every such entry.
    void remove(const T& obj, bool all = false) {
        // A copy, since obj may refer to an entry of this queue.
        const T value = obj;
        if (all) {
            queues.erase(std::remove(queues.begin(), queues.end(), value), queues.end());
            return;
        }
        auto it = std::find(queues.begin(), queues.end(), value);
        if (it != queues.end()) queues.erase(it);
    }

    // Empties the queue.
    void removeAll() { queues.clear(); }

private:
    std::deque<T> queues;
};

}  // namespace tovinka::lib
