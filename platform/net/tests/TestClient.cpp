/*
 * Runs a room service and clients that speak raw messages to it in one process. Sends go straight
 * onto a connection; the fixture's Pump steps the network, accepts connections, updates the
 * service and then drains each client into its received list and its copy of the room list.
 * Connect, CreateRoom and JoinRoom pump before returning, while a test that calls Send itself must
 * also pump.
 */
#include "platform/net/tests/TestClient.h"

namespace sk::testing {

std::optional<std::string> FakeVerifier::Verify(std::string_view token) {
    // A bare "tok:" is refused, so a verified user name is never empty; "tok:amy" yields "amy".
    if (token.rfind("tok:", 0) == 0 && token.size() > 4) {
        return std::string(token.substr(4));
    }
    return std::nullopt;
}

TestClient::TestClient(std::shared_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

void TestClient::Send(const Message& message) {
    // The list is emptied on sending, without waiting for an answer, so later changes are not
    // applied on top of rooms from before the leave.
    if (std::holds_alternative<LeaveLobbyRequest>(message)) {
        roomList.Clear();
    }
    Channel ch = std::holds_alternative<StateUpdateRequest>(message) ? Channel::Sequenced
                                                                     : Channel::Reliable;
    connection_->Send(ch, MessageCodec::Encode(message));
}

void TestClient::SendRaw(std::vector<std::uint8_t> bytes, Channel channel) {
    connection_->Send(channel, std::move(bytes));
}

void TestClient::Drain() {
    while (auto packet = connection_->Receive()) {
        auto result = MessageCodec::Decode(packet->bytes);
        if (auto* m = std::get_if<Message>(&result)) {
            if (auto* joined = std::get_if<JoinedRoomEvent>(m)) {
                actor = joined->localActor;
                roomList.Clear();
            } else if (auto* list = std::get_if<RoomListEvent>(m)) {
                roomList.Replace(*list);
            } else if (auto* change = std::get_if<RoomListChangedEvent>(m)) {
                // A refused change is counted but still lands in received_ below.
                listChangesRefused +=
                    roomList.Apply(*change) == LobbyRoomList::Outcome::Applied ? 0 : 1;
            }
            // Moved last, because the branches above read through pointers into this message.
            received_.push_back(std::move(*m));
        } else {
            ++undecodable;
        }
    }
}

std::vector<MessageKind> TestClient::Kinds() const {
    std::vector<MessageKind> out;
    for (const auto& m : received_) {
        out.push_back(KindOf(m));
    }
    return out;
}

ServiceFixture::ServiceFixture(RoomServiceConfig config, LinkConditions conditions)
    : network(std::make_shared<LoopbackNetwork>(7, conditions)),
      service(std::make_unique<RoomService>(std::move(config), std::make_shared<FakeVerifier>(),
                                            &log)) {
    network->Listen("room");
}

TestClient& ServiceFixture::Open(const std::string& fromAddress) {
    auto connection =
        fromAddress.empty() ? network->Connect("room") : network->ConnectFrom("room", fromAddress);
    // Each client is its own heap object, so references handed out earlier stay valid when the
    // vector grows.
    clients_.push_back(std::make_unique<TestClient>(std::move(connection)));
    return *clients_.back();
}

TestClient& ServiceFixture::Connect(const std::string& user, const std::string& nickname,
                                    const std::string& version) {
    TestClient& c = Open();
    c.Send(ConnectRequest{version, "tok:" + user, nickname.empty() ? user : nickname});
    Pump();
    return c;
}

void ServiceFixture::Pump(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        // The service runs after the network step and clients read last. Time carries over between
        // calls; the default four rounds add 0.2.
        network->Step();
        service->AcceptFrom(*network);
        time += 0.05;
        service->Update(time);
        for (auto& c : clients_) {
            c->Drain();
        }
    }
}

TestClient& ServiceFixture::CreateRoom(const std::string& user, const std::string& room,
                                       RoomOptions options) {
    TestClient& c = Connect(user);
    c.Send(CreateRoomRequest{room, "", std::move(options)});
    Pump();
    return c;
}

TestClient& ServiceFixture::JoinRoom(const std::string& user, const std::string& room,
                                     const std::string& password) {
    TestClient& c = Connect(user);
    c.Send(JoinRoomRequest{room, password});
    Pump();
    return c;
}

// Drops received messages only; actor, the room lists and the counters keep their values.
void ServiceFixture::ClearAll() {
    for (auto& c : clients_) {
        c->Clear();
    }
}

}  // namespace sk::testing
