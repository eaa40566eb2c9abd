// The game server side of the save transfer: issues save keys and ids, keeps uploaded saves until
// they are withdrawn, received and confirmed, or expired. One SQLite file holds the pending transfers
// and a folder beside it their save texts. `--help` gives the options and limits.
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "transfer_server/BoundedHttpServer.h"
#include "transfer_server/RequestLog.h"
#include "transfer_server/ServerSettings.h"
#include "transfer_server/TransferHandler.h"
#include "transfer_server/TransferService.h"
#include "transfer_server/TransferStore.h"

using namespace tovinka::transfer;

int main(int argc, char** argv) {
    if (ServerSettings::asksForHelp(argc, argv)) {
        std::cout << ServerSettings::kUsage;
        return 0;
    }
    const auto settings = ServerSettings::parse(argc, argv);
    if (!settings) {
        std::cerr << ServerSettings::kUsage;
        return 2;
    }
    // SIGINT and SIGTERM are taken by a thread of their own, which stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TransferStore store;
    std::string error;
    if (!store.open(settings->db, error)) {
        std::cerr << "tovinka-transfer-server: cannot open " << settings->db << ": " << error << "\n";
        return 1;
    }
    RequestLog log;
    if (!settings->log.empty() && !log.open(settings->log, settings->logLimitBytes)) {
        std::cerr << "tovinka-transfer-server: cannot open the log " << settings->log << "\n";
        return 1;
    }
    TransferService service(store, settings->ttlSeconds);
    TransferHandler handler(*settings, service, store, log);

    const ConnectionLimits limits{std::chrono::milliseconds(settings->headMs),
                                  std::chrono::milliseconds(settings->requestMs), settings->minBytesPerSecond,
                                  std::chrono::milliseconds(settings->rateWindowMs),
                                  std::chrono::milliseconds(settings->idleMs)};
    BoundedHttpServer server(limits, settings->maxConnections);
    server.set_payload_max_length(settings->maxBodyBytes);
    // A body declared above the limit is refused before any of it is read, and its connection closed.
    const uint64_t maxBody = settings->maxBodyBytes;
    server.set_pre_routing_handler([maxBody](const httplib::Request& request, httplib::Response& response) {
        if (!request.has_header("Content-Length")) return httplib::Server::HandlerResponse::Unhandled;
        const std::string declared = request.get_header_value("Content-Length");
        char* end = nullptr;
        const unsigned long long length = std::strtoull(declared.c_str(), &end, 10);
        if (!declared.empty() && *end == '\0' && length <= maxBody)
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 413;
        response.set_header("Connection", "close");
        response.set_content(TransferService::refusal("too_large"), "application/x-www-form-urlencoded");
        return httplib::Server::HandlerResponse::Handled;
    });
    // The body is read through a content reader: httplib's own form parsing stops at 8 KB, far below a
    // save's Base64 text, and would hold it whole.
    server.Post(R"(/ikou_ver2/[a-z_]+\.php)",
                [&](const httplib::Request& request, httplib::Response& response,
                    const httplib::ContentReader& reader) { handler.handle(request, response, reader); });

    int port = settings->port;
    if (port == 0) {
        port = server.bind_to_any_port(settings->host);
    } else if (!server.bind_to_port(settings->host, port)) {
        port = -1;
    }
    if (port < 0) {
        std::cerr << "tovinka-transfer-server: cannot listen on " << settings->host << "\n";
        return 1;
    }
    std::cout << "listening on http://" << settings->host << ":" << port << std::endl;

    std::atomic<bool> stopping{false};
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        stopping = true;
        server.halt();
    });
    const bool listened = server.listen_after_bind();
    // A listen that failed by itself leaves the stopper waiting for a signal.
    if (!stopping) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    if (!listened && !stopping) {
        std::cerr << "tovinka-transfer-server: the server stopped on an error\n";
        return 1;
    }
    return 0;
}
