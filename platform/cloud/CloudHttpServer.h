#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/base/Log.h"
#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudRequestHandler.h"
#include "platform/cloud/CloudServiceCore.h"

namespace httplib {
class Server;
}

namespace sk {

struct CloudHttpServerSettings {
    std::string bindAddress = "127.0.0.1";
    int port = 0;  // 0: any free port (see CloudHttpServer::port())
    int threads = 8;
    int readTimeoutSeconds = 10;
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

private:
    void Route();

    CloudRequestHandler handler_;
    Log* log_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> listenEnded_{false};
};

}  // namespace sk
