#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/net/EnetTransport.h"
#include "platform/net/RoomService.h"
#include "platform/net/UserVerifier.h"

namespace sk {

class CloudSessionVerifier;
class World;

// A room service inside the game program, listening on ENet so that other
// game processes can join. Pumped from one thread: either by a world's frame
// (Attach) or by whoever owns it (Pump).
class EmbeddedRoomService {
public:
    // Session tokens are checked by the cloud (in process or over HTTP).
    static std::unique_ptr<EmbeddedRoomService> Start(
        std::unique_ptr<CloudSessionVerifier> sessions, const std::string& listenAddress,
        Log* log = nullptr);
    static std::unique_ptr<EmbeddedRoomService> Start(std::shared_ptr<UserVerifier> verifier,
                                                      const std::string& listenAddress,
                                                      Log* log = nullptr);
    ~EmbeddedRoomService();
    EmbeddedRoomService(const EmbeddedRoomService&) = delete;
    EmbeddedRoomService& operator=(const EmbeddedRoomService&) = delete;

    // Moves packets and runs the service once.
    void Pump();
    // Pumps at the start of each of the world's frames until Detach or destruction.
    void Attach(World& world);
    void Detach();

    std::uint16_t port() const { return transport_.boundPort(); }
    std::string address() const { return "127.0.0.1:" + std::to_string(port()); }
    RoomService& service() { return service_; }

private:
    EmbeddedRoomService(std::shared_ptr<UserVerifier> verifier, Log* log);

    EnetTransport transport_;
    RoomService service_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    World* world_ = nullptr;
    int hook_ = 0;
};

}  // namespace sk
