#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/net/LobbyRoomList.h"
#include "platform/net/LoopbackNetwork.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/Messages.h"
#include "platform/net/RoomService.h"
#include "platform/net/UserVerifier.h"

namespace sk {
// Readable values in test failures.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.ToDebugString();
}
}  // namespace sk

namespace sk::testing {

// Tokens "tok:<user>" belong to <user>; anything else is refused.
class FakeVerifier : public UserVerifier {
public:
    std::optional<std::string> Verify(std::string_view token) override;
};

// A client that speaks raw messages over a connection and keeps what it got.
class TestClient {
public:
    explicit TestClient(std::shared_ptr<Connection> connection);

    void Send(const Message& message);
    void SendRaw(std::vector<std::uint8_t> bytes, Channel channel = Channel::Reliable);
    // Reads every packet that has arrived.
    void Drain();

    std::vector<Message>& received() { return received_; }
    void Clear() { received_.clear(); }
    std::vector<MessageKind> Kinds() const;

    // Every received message of type T, in arrival order.
    template <class T>
    std::vector<T> All() const {
        std::vector<T> out;
        for (const auto& m : received_) {
            if (const T* t = std::get_if<T>(&m)) {
                out.push_back(*t);
            }
        }
        return out;
    }
    template <class T>
    std::optional<T> Last() const {
        auto all = All<T>();
        if (all.empty()) {
            return std::nullopt;
        }
        return all.back();
    }

    // Lists and list changes received (whole or not).
    std::size_t ListMessages() const {
        return All<RoomListEvent>().size() + All<RoomListChangedEvent>().size();
    }

    Connection& connection() { return *connection_; }
    std::int32_t actor = 0;
    std::size_t undecodable = 0;
    // The room list as a lobby client holds it: the last whole list with the
    // changes since applied; and changes that did not apply.
    LobbyRoomList roomList;
    std::size_t listChangesRefused = 0;

private:
    std::shared_ptr<Connection> connection_;
    std::vector<Message> received_;
};

// A service on an in-process network, and helpers to step both.
class ServiceFixture {
public:
    explicit ServiceFixture(RoomServiceConfig config = {}, LinkConditions conditions = {});

    // Opens a connection (the fixture keeps the client); not yet sent Connect.
    TestClient& Open(const std::string& fromAddress = "");
    // Opens and connects as `user`.
    TestClient& Connect(const std::string& user, const std::string& nickname = "",
                        const std::string& version = "v1");
    // Steps network and service `rounds` times (0.05 s of service time each)
    // and lets every tracked client read.
    void Pump(int rounds = 4);

    // Connects `user` and creates (or joins) `room`; the client's actor is set.
    TestClient& CreateRoom(const std::string& user, const std::string& room,
                           RoomOptions options = {});
    TestClient& JoinRoom(const std::string& user, const std::string& room,
                         const std::string& password = "");
    void ClearAll();

    Log log;
    std::shared_ptr<LoopbackNetwork> network;
    std::unique_ptr<RoomService> service;
    double time = 0;

private:
    std::vector<std::unique_ptr<TestClient>> clients_;
};

}  // namespace sk::testing
