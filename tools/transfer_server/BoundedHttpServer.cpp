/*
 * Gives every accepted socket a ConnectionStream and serves one request on it if connections_
 * admits it; a refused one is closed unanswered. The head limits end in httplib's callback after
 * the head, and halt() stops accepting before it cuts what is still open.
 */
#include "BoundedHttpServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include "ConnectionThreads.h"

namespace tovinka::transfer {

BoundedHttpServer::BoundedHttpServer(const ConnectionLimits& limits, size_t maxConnections)
    : limits_(limits), connections_(maxConnections) {
    new_task_queue = [] { return new ConnectionThreads; };
}

void BoundedHttpServer::halt() {
    stop();
    connections_.cutAll();
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
    ConnectionStream stream(sock, limits_);
    bool served = false;
    if (connections_.admit(stream)) {
        bool closed = false;
        served = process_request(stream, true, closed, [&](httplib::Request&) { stream.endHead(); });
        // Leaves before the close below, since the system may give a closed socket's number to a
        // new connection.
        connections_.leave(stream);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace tovinka::transfer
