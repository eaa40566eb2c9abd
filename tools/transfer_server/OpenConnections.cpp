#include "OpenConnections.h"

#include <algorithm>

namespace tovinka::transfer {

bool OpenConnections::admit(ConnectionStream& stream) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return false;
    if (open_.size() >= limit_) {
        // The list is in the order of admission: the first one in its head is the oldest.
        const auto oldest = std::find_if(open_.begin(), open_.end(),
                                         [](const ConnectionStream* open) { return open->inHead(); });
        if (oldest == open_.end()) return false;
        (*oldest)->cut();
        open_.erase(oldest);
    }
    open_.push_back(&stream);
    return true;
}

void OpenConnections::leave(ConnectionStream& stream) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_.remove(&stream);
}

void OpenConnections::cutAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    for (auto* open : open_) open->cut();
}

}  // namespace tovinka::transfer
