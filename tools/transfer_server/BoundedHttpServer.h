#pragma once

#include <httplib.h>

#include "ConnectionStream.h"
#include "OpenConnections.h"

namespace tovinka::transfer {

// httplib's server with each connection served on its own thread through a ConnectionStream, one
// request per connection, and a bounded number of connections.
class BoundedHttpServer : public httplib::Server {
public:
    BoundedHttpServer(const ConnectionLimits& limits, size_t maxConnections);
    // Stops listening and cuts the connections being served.
    void halt();

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
    OpenConnections connections_;
};

}  // namespace tovinka::transfer
