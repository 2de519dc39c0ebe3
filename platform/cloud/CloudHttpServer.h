#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/base/Log.h"
#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudRequestHandler.h"
#include "platform/cloud/CloudServiceCore.h"

namespace sk::detail {
class GuardedHttpServer;
}

namespace sk {

struct CloudHttpServerSettings {
    std::string bindAddress = "127.0.0.1";
    int port = 0;  // 0: any free port (see CloudHttpServer::port())
    // Workers: each serves one connection at a time, so a few slow peers leave the rest free.
    int threads = 64;
    int readTimeoutSeconds = 10;
    // Time to receive one whole request, headers and body.
    int requestTimeoutSeconds = 5;
    // Connections of one address served at once.
    int maxConnectionsPerAddress = 32;
};

// The cloud services over HTTP: POST /v1/<call name> with a JSON body and the session token as
// "Authorization: Bearer <token>"; GET /v1/health. Replies are JSON; a failure carries its code
// and message. Listens on a thread of its own.
class CloudHttpServer {
public:
    explicit CloudHttpServer(std::shared_ptr<CloudServiceCore> core, Log* log = nullptr);
    ~CloudHttpServer();
    CloudHttpServer(const CloudHttpServer&) = delete;
    CloudHttpServer& operator=(const CloudHttpServer&) = delete;

    // Binds and starts listening; returns once the port is bound.
    CloudStatus Start(const CloudHttpServerSettings& settings = {});
    void Stop();
    int port() const { return port_; }
    bool running() const;
    // Connections being served now.
    int openConnections() const;

private:
    void Route();

    CloudRequestHandler handler_;
    Log* log_;
    std::unique_ptr<detail::GuardedHttpServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> listenEnded_{false};
};

}  // namespace sk
