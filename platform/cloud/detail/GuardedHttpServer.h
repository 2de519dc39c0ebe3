#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace sk::detail {

struct ConnectionLimits {
    // Whole time allowed to receive one request, headers and body, from its first byte on.
    std::chrono::milliseconds requestTimeout{5000};
    // Connections served at once for one peer address; more are answered 503 and closed.
    int maxPerAddress = 32;
};

// cpp-httplib's server with two guards its own loop lacks: a deadline for receiving each whole
// request (a peer trickling a byte a second is cut off instead of holding a worker), and a cap
// on the connections of one address. Everything else (routing, keep-alive, limits) is the
// library's.
class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(ConnectionLimits limits) : limits_(limits) {}

    void SetIdleTimeouts(int keepAliveSeconds, int readSeconds, int writeSeconds);
    // Connections being served now (for tests).
    int OpenConnections() const;

private:
    bool process_and_close_socket(socket_t sock) override;
    bool Admit(const std::string& address);
    void Release(const std::string& address);

    ConnectionLimits limits_;
    int keepAliveSeconds_ = 2;
    int readSeconds_ = 10;
    int writeSeconds_ = 10;
    mutable std::mutex mutex_;
    std::map<std::string, int> perAddress_;
    int open_ = 0;
};

}  // namespace sk::detail
