#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sk {

// The cloudserver command line:
//   cloudserver [--port N] [--db PATH] [--bind ADDRESS] [--threads N]
//               [--max-connections N] [--request-timeout SECONDS]
//               [--hash-memory-mib N] [--hash-ops N]
//   cloudserver admin --db PATH COMMAND ARGS...
struct CloudServerOptions {
    static constexpr int kDefaultPort = 7780;

    bool admin = false;
    bool help = false;
    int port = kDefaultPort;  // 0: any free port, named in the start-up log line
    std::string database = "cloud.db";
    std::string bindAddress = "127.0.0.1";
    int threads = 64;
    int maxConnections = 32;  // per peer address
    int requestTimeoutSeconds = 5;
    std::size_t hashMemoryMiB = 19;
    unsigned long long hashOps = 2;
    std::vector<std::string> adminArgs;  // the operator command and its arguments

    // nullopt with `error` set when the command line is wrong.
    static std::optional<CloudServerOptions> Parse(const std::vector<std::string>& args,
                                                   std::string& error);
    static const char* Usage();
};

}  // namespace sk
