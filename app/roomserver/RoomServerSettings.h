#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/EnetTransport.h"
#include "platform/net/Messages.h"
#include "platform/net/RoomService.h"

namespace sk {

// A room the operator sets up at start (it may carry the read-only keys).
struct OperatorRoom {
    std::string name;
    std::string appVersion;
    RoomOptions options;
};

// Everything the room server is told at start: a config file (JSON, or
// key=value lines) first, then the command-line flags over it.
struct RoomServerSettings {
    std::string bind = "127.0.0.1";
    std::uint16_t port = 5055;
    // How session tokens are checked: "cloud" asks the cloud server at
    // `cloud` ("host:port"; by default a cloudserver started with its own
    // defaults on this machine); "dev" trusts tokens of the form
    // "dev:<user id>" (local testing only); "none" refuses every client.
    std::string verifier = "cloud";
    std::string cloud = "127.0.0.1:7780";
    // At most kMaxClients clients: one ENet host holds 4095 peers.
    static constexpr std::size_t kMaxClients = 4000;
    RoomServiceConfig service = [] {
        RoomServiceConfig config;
        config.maxClients = kMaxClients;
        return config;
    }();
    // Its peer count follows service.maxClients (Parse sets it), with a few
    // spare slots in which clients over the limit hear why they are refused.
    EnetLimits enet;
    static constexpr std::size_t kRefusalPeers = 64;
    std::vector<OperatorRoom> rooms;
    bool help = false;

    // Parses the arguments (argv[0] excluded). On failure returns the reason.
    static std::optional<std::string> Parse(const std::vector<std::string>& args,
                                            RoomServerSettings& out);
    // Reads a config file's text into `out`; JSON when it starts with '{'.
    static std::optional<std::string> ParseConfigText(const std::string& text,
                                                      RoomServerSettings& out);
    static const char* Usage();
};

}  // namespace sk
