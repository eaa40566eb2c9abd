#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tovinka::lib {

// A first-in, first-out list with optional de-duplication. Entries are equal when operator== says
// so: the same object for pointers, the same value for values. The entries live in a ring that keeps
// its room, so a steady stream through the queue allocates nothing.
template <typename T>
class Queue {
public:
    // Appends obj; with allowDuplicates false only when no equal entry is queued.
    void enqueue(const T& obj, bool allowDuplicates = true) {
        if (!allowDuplicates && contains(obj)) return;
        if (size == ring.size()) grow();
        ring[(head + size) % ring.size()] = obj;
        ++size;
    }

    // Removes and returns the oldest entry; an empty queue gives a value-initialised T (null).
    T dequeue() {
        if (size == 0) return T{};
        T front = std::move(ring[head]);
        ring[head] = T{};
        head = (head + 1) % ring.size();
        --size;
        return front;
    }

    // The number of entries.
    uint32_t count() const { return static_cast<uint32_t>(size); }

    // Removes the oldest entry equal to obj, or with all every such entry; the others keep their order.
    void remove(const T& obj, bool all = false) {
        // A copy, since obj may refer to an entry of this queue.
        const T value = obj;
        size_t kept = 0;
        bool removed = false;
        for (size_t k = 0; k < size; ++k) {
            if (at(k) == value && (all || !removed)) {
                removed = true;
                continue;
            }
            if (kept != k) at(kept) = std::move(at(k));
            ++kept;
        }
        for (size_t k = kept; k < size; ++k) at(k) = T{};
        size = kept;
    }

    // Takes room for n entries at once: a queue whose most entries are known never grows while it runs.
    void reserve(size_t n) {
        if (n > ring.size()) moveTo(n);
    }

    // Empties the queue.
    void removeAll() {
        for (size_t k = 0; k < size; ++k) at(k) = T{};
        head = 0;
        size = 0;
    }

private:
    T& at(size_t k) { return ring[(head + k) % ring.size()]; }
    bool contains(const T& obj) {
        for (size_t k = 0; k < size; ++k) {
            if (at(k) == obj) return true;
        }
        return false;
    }
    void grow() { moveTo(ring.empty() ? 8 : ring.size() * 2); }
    void moveTo(size_t room) {
        std::vector<T> larger(room);
        for (size_t k = 0; k < size; ++k) larger[k] = std::move(at(k));
        ring = std::move(larger);
        head = 0;
    }

    std::vector<T> ring;
    size_t head = 0;
    size_t size = 0;
};

}  // namespace tovinka::lib
