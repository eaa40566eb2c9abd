#pragma once

#include <cstddef>
#include <list>
#include <mutex>

#include "ConnectionStream.h"

namespace tovinka::transfer {

// The connections being served, so that their number stays bounded and a stop can end them all.
class OpenConnections {
public:
    explicit OpenConnections(size_t limit) : limit_(limit) {}

    // Takes a new connection in. At the limit the oldest connection still sending its head is cut to
    // make room; false (the new one must be closed) when every open connection is past its head.
    bool admit(ConnectionStream& stream);
    void leave(ConnectionStream& stream);
    // Cuts every open connection, and every one admitted later.
    void cutAll();

private:
    size_t limit_;
    std::mutex mutex_;
    std::list<ConnectionStream*> open_;
    bool stopping_ = false;
};

}  // namespace tovinka::transfer
